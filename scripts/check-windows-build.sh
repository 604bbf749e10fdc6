#!/usr/bin/env bash
# Builds the layers without Qt (platform, core, audio, the demo game generator) for
# Windows with the MinGW-w64 cross compiler (the "windows" preset), warnings as
# errors, so that their Windows branches keep compiling on a Linux machine, without
# Qt for Windows. They link the audio libraries for Windows, built and cached on the
# first run (scripts/build-audio-windows.sh). scripts/test-windows.sh builds and runs
# everything.
#   scripts/check-windows-build.sh [BUILD_DIR]   (default: build-win beside the sources)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-win}
compiler=x86_64-w64-mingw32-g++-posix

if ! command -v "$compiler" >/dev/null; then
  echo "check-windows-build: $compiler not found; scripts/install-deps.sh test installs it" >&2
  exit 1
fi

ZMC_AUDIO_WINDOWS_PREFIX=$("$root/scripts/build-audio-windows.sh" | tail -n 1)
export ZMC_AUDIO_WINDOWS_PREFIX

cd "$root"
cmake --preset windows -B "$build" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DZMC_BUILD_GUI=OFF -DZMC_BUILD_TESTS=OFF
cmake --build "$build" --parallel "${ZMC_BUILD_JOBS:-$(nproc)}" --target platform core audio demo_game make-demo-game
