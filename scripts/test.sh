#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless, through a preset
# of CMakePresets.json: "default" (build/) or "asan" (build-asan/, sanitizers on).
#   scripts/test.sh [PRESET]
set -euo pipefail
preset=${1:-default}
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
# The Windows build check among the tests links the audio libraries for Windows:
# built here once and cached, the test only compiles.
"$root/scripts/build-audio-windows.sh" >/dev/null
"$root/scripts/build.sh" "$preset"
cd "$root"
ctest --preset "$preset" -j "$(nproc)"
