#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows (Core, Gui, Widgets, Test) with MinGW-w64,
# from the source of the very Qt that Debian ships for the Linux build. Debian has
# no Qt for Windows, but its archive carries the source of its own Qt.
#
# The result is cached outside the work tree, keyed by the Qt version and this
# script's configure line, so later runs reuse it. Prints the Qt prefix last.
#   scripts/build-qt-windows.sh            (cache: $ZMC_QT_WINDOWS_CACHE or ~/.cache/zorvan3-music-changer)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${ZMC_QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zorvan3-music-changer}

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
configure_options=(
  -release -static
  -platform linux-g++ -xplatform win32-g++ -qt-host-path /usr
  -nomake examples -nomake tests -no-opengl -no-dbus -no-icu -no-feature-vulkan
  -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent -no-feature-xml
  -qt-zlib -qt-pcre -qt-freetype -qt-harfbuzz -qt-libpng -qt-libjpeg
  # Debian's source leaves out the Windows tablet header for its licence.
  -no-feature-tabletevent
)
key=$(printf '%s\n' "$qt_version" "${configure_options[@]}" "$(cat "$root/cmake/mingw-w64.cmake")" |
  sha256sum | cut -c1-12)
prefix=$cache/qt-mingw-${qt_version%%+*}-$key

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources" "$work/src"

# Source entries from the machine's own Debian entries: no host is named here.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
       /debian-archive-keyring/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" \
    >"$work/apt/sources/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb [^#]*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$work/apt/sources/main.list" || true
fi
# As root, apt would hand the downloads to its sandbox user, who cannot write to
# this cache, and say so at every file.
apt_private=(
  -o APT::Sandbox::User=root
  -o Dir::Etc::SourceList=/dev/null
  -o Dir::Etc::SourceParts="$work/apt/sources"
  -o Dir::State::Lists="$work/apt/lists"
  -o Dir::Cache="$work/apt/cache"
)
apt-get "${apt_private[@]}" update -q >/dev/null
(cd "$work/src" && apt-get "${apt_private[@]}" source --download-only -q "qt6-base=$qt_version" >/dev/null)
# dpkg-source warns about Debian's own patch files; only a failure is worth showing.
(cd "$work/src" && dpkg-source --no-check -x ./*.dsc qtbase >"$work/unpack.log" 2>&1) ||
  { tail -40 "$work/unpack.log" >&2; exit 1; }

mkdir -p "$work/build"
cd "$work/build"
"$work/src/qtbase/configure" -prefix "$prefix" "${configure_options[@]}" \
  -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$work/configure.log" 2>&1 ||
  { tail -40 "$work/configure.log" >&2; exit 1; }
cmake --build . --parallel "$(nproc)" >"$work/build.log" 2>&1 || { tail -40 "$work/build.log" >&2; exit 1; }
cmake --install . >/dev/null
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
