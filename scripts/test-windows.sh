#!/usr/bin/env bash
# Builds the Windows program and its test programs (scripts/build-windows.sh) and
# runs every test program under Wine through CTest (the "windows" test preset), the
# window tests on Qt's offscreen platform. Wine keeps its prefix in build-windows/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build-windows.sh"

# Wine turns file names into Windows names through the locale's character set; with
# no locale set (as in many containers) that is ASCII, and names such as "über.mus"
# cannot be made at all. C.UTF-8 is in every Debian system.
export LC_ALL=C.UTF-8
export WINEPREFIX=$root/build-windows/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The first start makes the prefix; done here, it costs no test its time-out. The
# server then stays up between test programs, which keeps each start short. Its
# output goes nowhere: CTest would wait for the pipes it inherited.
# A server still up for this prefix (from wineboot or an earlier run) refuses a
# second one, which is as good.
wineserver -p >/dev/null 2>&1 || true
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

cd "$root"
# Wine now and then fails to start a test program at all: it ends within 20 ms and
# prints nothing; or, more rarely, a program whose tests all passed never ends. A
# failed test therefore runs once more; failing twice fails the run. The longest test
# takes about 12 s under Wine, so the windows preset's time-out is 120 s, not the
# 300 s of the Linux runs: a program that hangs at its end costs two minutes.
ctest --preset windows -j "$(nproc)" --repeat until-pass:2
