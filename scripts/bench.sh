#!/usr/bin/env bash
# Installs what is missing, builds the tool and its benchmarks, and prints one table
# of medians and ratios from interleaved runs against plain Qt equivalents, under a
# virtual X server with an icon theme installed, as on a desktop; and the audio layer
# against mpg123 -t and against its latency budget, on a PulseAudio of its own.
#   scripts/bench.sh [PAIRS]     (interleaved pairs per row, default 15)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build  # the default preset's folder
pairs=${1:-15}

"$root/scripts/install-deps.sh" bench
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" --target Project1 bare_window startup_bench work_bench audio_bench

rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c '
  "$1/bench/startup_bench" "$1/app/Project1" "$1/bench/bare_window" "$2" &&
  QT_QPA_PLATFORM=xcb "$1/bench/work_bench" "$2" &&
  "$1/bench/audio_bench" "$2"' bench "$build" "$pairs" >"$rows"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

echo
echo "$(date -u +%Y-%m-%d), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(nproc) cores;" \
  "load average before $load_before, after $load_after"
echo
awk -F'\t' '
  BEGIN {
    print "| Benchmark | Ours | Reference | Ratio | Goal | Ratio in pairs, middle half | Pairs |"
    print "|---|---:|---:|---:|---:|---:|---:|"
  }
  {
    goal = $6 > 0 ? sprintf("<= %.2f%s", $6, $5 > $6 ? " MISSED" : "") : "-"
    printf "| %s | %s %s | %s %s | %.2f | %s | %.2f - %.2f | %d |\n", $1, $2, $4, $3, $4, $5, goal, $7, $8, $9
  }' "$rows"
