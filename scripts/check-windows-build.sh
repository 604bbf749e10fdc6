#!/usr/bin/env bash
# Builds the layers without Qt (rtl, core, the demo game generator) for Windows with
# the MinGW-w64 cross compiler, warnings as errors, so that their Windows branches
# keep compiling on a Linux machine. Nothing is run: the tests need Linux.
#   scripts/check-windows-build.sh [BUILD_DIR]   (default: build-win beside the sources)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-win}
compiler=x86_64-w64-mingw32-g++-posix

if ! command -v "$compiler" >/dev/null; then
  echo "check-windows-build: $compiler not found; scripts/install-deps.sh installs it" >&2
  exit 1
fi

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS=-Werror \
  -DZMC_BUILD_GUI=OFF -DZMC_BUILD_TESTS=OFF
cmake --build "$build" --parallel "${ZMC_BUILD_JOBS:-$(nproc)}" --target rtl core demo_game make-demo-game
