#!/usr/bin/env bash
# Installs what is missing, builds the libFuzzer targets with Clang (the "fuzz"
# preset, build-fuzz/), replays each one's seed corpus from fuzz/corpus and then
# runs each for a short while: ZMC_FUZZ_SECONDS, 30 seconds unless set.
#   scripts/fuzz.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
cd "$root"
cmake --preset fuzz -DZMC_FUZZ_SECONDS="${ZMC_FUZZ_SECONDS:-30}"
cmake --build --preset fuzz --parallel "$(nproc)"
ctest --preset fuzz -j "$(nproc)"
