#!/usr/bin/env bash
# Soak of the kill tests, not part of the test run: BackUp, Restore, Insert and
# Insert with conversion are each killed with SIGKILL at random points of their work, RUNS times, on tracks of
# TRACK_MIB MiB; after every kill the tracks and backup copies are checked. Prints
# what each kill test did and checked, and the totals.
#   scripts/soak.sh [RUNS] [TRACK_MIB]     (default: 180 kills each, tracks of 20 MiB,
#                                           songs of 200 s)
set -euo pipefail
runs=${1:-180}
track_mib=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" default >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT

status=0
ZMC_KILL_RUNS=$runs ZMC_KILL_TRACK_MIB=$track_mib \
  "$root/build/core/core_tests" --gtest_filter='KilledMidwayTest.*' >"$log" 2>&1 || status=$?
ZMC_KILL_RUNS=$runs ZMC_KILL_TRACK_MIB=$track_mib \
  "$root/build/audio/audio_tests" --gtest_filter='ConversionKilledMidwayTest.*' >>"$log" 2>&1 || status=$?

grep '^\[kills\]' "$log" || true
awk '/^\[kills\]/ { kills += $3; early += $5 }
     END { printf "soak: %d kills, %d of them before the work had ended\n", kills, early }' "$log"
if [ "$status" -ne 0 ]; then
  grep -E 'Failure|FAILED|Expected|Which is|killed after' "$log" | head -40
  echo "soak: FAILED" >&2
  exit "$status"
fi
echo "soak: every check passed"
