#!/usr/bin/env bash
# Configures and builds through a preset of CMakePresets.json: "default" (build/),
# "app" (build-app/, the tool alone), "asan" (build-asan/, sanitizers on) or
# "windows" (build-windows/, cross build: use scripts/build-windows.sh).
#   scripts/build.sh [PRESET]
set -euo pipefail
preset=${1:-default}
cd "$(dirname "$0")/.."
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
