#!/usr/bin/env bash
# Builds the Windows program Project1.exe (one self-contained executable: static
# run time and Qt, icon and version information) and the Windows builds of the test
# programs, through the "windows" preset: MinGW-w64, and a static Qt and static
# audio libraries made from Debian's own source. The first run builds them
# (scripts/build-qt-windows.sh, scripts/build-audio-windows.sh) and caches them
# outside the work tree; later runs reuse them. Prints the program's path.
#   scripts/build-windows.sh        (into build-windows/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh" windows
ZMC_QT_WINDOWS_PREFIX=$("$root/scripts/build-qt-windows.sh" | tail -n 1)
ZMC_AUDIO_WINDOWS_PREFIX=$("$root/scripts/build-audio-windows.sh" | tail -n 1)
export ZMC_QT_WINDOWS_PREFIX ZMC_AUDIO_WINDOWS_PREFIX

cd "$root"
cmake --preset windows >/dev/null
cmake --build --preset windows --parallel "${ZMC_BUILD_JOBS:-$(nproc)}"
echo "$root/build-windows/app/Project1.exe"
