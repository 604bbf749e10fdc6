#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless, through a preset
# of CMakePresets.json: "default" (build/) or "asan" (build-asan/, sanitizers on).
#   scripts/test.sh [PRESET]
set -euo pipefail
preset=${1:-default}
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
"$root/scripts/build.sh" "$preset"
cd "$root"
ctest --preset "$preset" -j "$(nproc)"
