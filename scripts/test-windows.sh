#!/usr/bin/env bash
# Builds the Windows program and its test programs (scripts/build-windows.sh) and
# runs every test program under Wine through CTest, the window tests on Qt's
# offscreen platform. Wine keeps its prefix in the build folder.
#   scripts/test-windows.sh        (in build-windows/, or $BUILD_DIR)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-windows}
BUILD_DIR=$build "$root/scripts/build-windows.sh" >/dev/null

export WINEPREFIX=$build/wineprefix WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
# The first start makes the prefix; done here, it eats no test's time-out. The
# server then stays up between test programs, which keeps each start short. Its
# output goes nowhere: CTest would wait for the pipes it inherited.
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
wineserver -p >/dev/null 2>&1
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

cd "$build"
ctest --output-on-failure --timeout 300 -j "${ZMC_TEST_JOBS:-$(nproc)}"
