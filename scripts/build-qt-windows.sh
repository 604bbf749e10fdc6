#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows (Core, Gui, Widgets, Test) with MinGW-w64,
# from the source of the very Qt that Debian ships for the Linux build. Debian has
# no Qt for Windows, but its archive carries the source of its own Qt.
#
# The result is cached outside the work tree, keyed by the Qt version and this
# script's configure line, so later runs reuse it. Prints the Qt prefix last; its
# progress goes to standard error.
#   scripts/build-qt-windows.sh            (cache: $ZMC_QT_WINDOWS_CACHE or ~/.cache/zorvan3-music-changer)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib/debian-source.sh"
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
mkdir -p "$work"
echo "static Qt for Windows: fetching Debian's source of Qt $qt_version" >&2
debian_source_prepare "$work"
debian_source_fetch "$work" qt6-base "$qt_version" "$work/src/qtbase"

echo "static Qt for Windows: building it, some 40 minutes on two idle cores" >&2
mkdir -p "$work/build"
cd "$work/build"
run_logged "$work/configure.log" "static Qt" \
  "$work/src/qtbase/configure" -prefix "$prefix" "${configure_options[@]}" \
  -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
run_logged "$work/build.log" "static Qt" cmake --build . --parallel "$(nproc)"
cmake --install . >/dev/null
touch "$prefix/.complete"
cd "$cache"
rm -rf "$work"
echo "$prefix"
