#!/usr/bin/env bash
# Pictures every window of the real program, in English and German, on a virtual X
# server, and fails when a window shows a caption cut off or one control on another.
# The pictures of docs/SCREENS.md come from here: run it again after changing a window.
#   scripts/screenshots.sh [OUT_DIR [PROGRAM]]
#   (defaults: docs/screenshots, and ui/screenshots/ui_screenshots of the build in $BUILD_DIR or build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/screenshots}
program=${2:-${BUILD_DIR:-$root/build}/ui/screenshots/ui_screenshots}

for tool in xvfb-run xauth; do
  if ! command -v "$tool" >/dev/null; then
    echo "screenshots: $tool not found; scripts/install-deps.sh test installs it" >&2
    exit 1
  fi
done

mkdir -p "$out"

# A classic 96 dpi screen, so the pictures show the windows at their designed size.
ZMC_SCREENSHOT_DIR=$out QT_QPA_PLATFORM=xcb \
  xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -dpi 96 -nolisten tcp" "$program"
