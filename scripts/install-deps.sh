#!/usr/bin/env bash
# Installs the Debian 12 packages that a piece of work needs, and nothing more.
#   scripts/install-deps.sh          building and running the tool
#   scripts/install-deps.sh package  the same, and what building the Debian package needs
#   scripts/install-deps.sh test     all of it, and what every test needs
#   scripts/install-deps.sh windows  the run set, and what the Windows program and its tests need
#   scripts/install-deps.sh bench    the test set, and what the benchmarks need
# Each further set also brings the run set. Asks apt only when something is missing,
# so a prepared machine works offline.
set -euo pipefail

# Building and running the tool. A player who only wants the tool gets this list:
# keep it to what the build and the program cannot do without.
run_packages=(
  cmake ninja-build g++
  qt6-base-dev
  libxkbcommon-dev  # Qt's CMake files look for it and report it missing otherwise
  fonts-wine        # the faces the windows are laid out for, carried into the program
  qt6-wayland       # runs natively in a Wayland session as well as on X11
  libmpg123-dev     # decoding MP3 (libmpg123) and playing it (libout123)
  mpg123            # libout123's output modules (pulse, alsa): without them nothing sounds
  libtag1-dev       # ID3v2 tags
  zlib1g-dev        # their compressed frames, inflated within a bound
  libebur128-dev    # loudness and true peak
  libmp3lame-dev    # encoding converted songs, and the demo game maker's tunes, with LAME
  libavformat-dev libavcodec-dev libswresample-dev  # FFmpeg: reading the songs to convert
)

# Building the Debian package on top of the run set.
package_packages=(
  dpkg-dev file  # dpkg-shlibdeps and the ELF scan that reads the package's dependencies
)

# The Windows program and its tests on top of the run set: the MinGW-w64 cross
# compiler, dpkg-source for the source packages of Qt and the audio libraries (at
# the versions of the run set's -dev packages), what the audio libraries' builds
# need beyond that (TagLib: Debian's UTF-8 headers; LAME: make),
# GoogleTest's source to build for Windows, Wine to run the tests, and a virtual X
# server with the tools that drive the program on it and take its pictures
# (scripts/try-windows.sh).
windows_packages=(
  g++-mingw-w64-x86-64-posix dpkg-dev
  libutfcpp-dev make
  libgtest-dev
  wine wine64
  xvfb xdotool x11-utils x11-apps netpbm
)

# Everything the tests need on top of the run and package sets.
test_packages=(
  libgtest-dev
  ccache                           # compiles shared by the default, sanitizer and fuzz builds
  util-linux e2fsprogs             # tmpfs and loop mounts, immutable files
  g++-mingw-w64-x86-64-posix       # the Windows cross build, with the audio libraries
  libutfcpp-dev make               # built from Debian's source
  xvfb xauth                       # the screenshots, taken on a real X server
  x11-xserver-utils                # xrdb: a virtual X server with the Xft.dpi of a scaled desktop
  desktop-file-utils appstream     # the desktop entry and metainfo checks
  librsvg2-bin                     # the icon's PNG sizes, rendered again and compared
  clang-14 libclang-rt-14-dev      # the fuzz targets, built with Clang's libFuzzer
  clang-format                     # the formatting check
  sox                              # Ogg and FLAC files passed off as MP3
  ffmpeg                           # songs of every format to convert, and its own conversion timed
  pulseaudio pulseaudio-utils      # a sound server with a null sink to play to and record from
)

# The benchmarks on top of the test set: an X client that waits for the main window,
# the icon theme every desktop has, which the folder lists must cope with, and XFS,
# whose shared blocks BackUp is measured on.
bench_packages=(
  pkg-config libxcb1-dev
  adwaita-icon-theme
  xfsprogs
)

usage() {
  echo "usage: $0 [run|package|test|windows|bench]" >&2
  exit 2
}

wanted=("${run_packages[@]}")
case "${1:-run}" in
  run) ;;
  package) wanted+=("${package_packages[@]}") ;;
  test) wanted+=("${package_packages[@]}" "${test_packages[@]}") ;;
  windows) wanted+=("${windows_packages[@]}") ;;
  bench) wanted+=("${package_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
  *) usage ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps: these Debian packages are missing: ${missing[*]}" >&2
    echo "install-deps: this script needs root or sudo to install them; as root, run:" >&2
    echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi

# Other apt runs (an update in the background) hold the lock for a while: wait for it.
apt_options=(-q -o DPkg::Lock::Timeout=600)
"${sudo_cmd[@]}" apt-get "${apt_options[@]}" update
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get "${apt_options[@]}" install -y --no-install-recommends "${missing[@]}"
