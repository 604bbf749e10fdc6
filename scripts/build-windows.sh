#!/usr/bin/env bash
# Builds the Windows program Project1.exe (one self-contained executable: static
# run time and Qt, icon and version information) and the Windows builds of the test
# programs, with MinGW-w64 and a static Qt made from Debian's own Qt source. The
# first run builds that Qt (scripts/build-qt-windows.sh, about 30 minutes of two
# cores) and caches it outside the work tree; later runs reuse it.
#   scripts/build-windows.sh        (into build-windows/, or $BUILD_DIR)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-windows}

"$root/scripts/install-deps.sh" windows
qt=$("$root/scripts/build-qt-windows.sh" | tail -n 1)

# The test programs run under Wine; a cross-built Qt takes its tools (moc, rcc)
# from Debian's Qt.
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s \
  -DZMC_QT_PREFIX="$qt" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DZMC_BUILD_TESTS=ON \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/lib/wine/wine64
cmake --build "$build" --parallel "${ZMC_BUILD_JOBS:-$(nproc)}"
echo "$build/app/Project1.exe"
