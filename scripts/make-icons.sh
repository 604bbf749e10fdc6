#!/usr/bin/env bash
# Renders the program icon's PNG sizes from its SVG, for desktops that want bitmaps.
# The PNGs are committed; run this after changing the SVG (a test compares them).
#   scripts/make-icons.sh [OUT_DIR]   (default: data/icons, beside the SVG)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
svg=$root/data/icons/zorvan3-music-changer.svg
out=${1:-$root/data/icons}

if ! command -v rsvg-convert >/dev/null; then
  echo "make-icons: rsvg-convert not found; scripts/install-deps.sh test installs it (librsvg2-bin)" >&2
  exit 1
fi

for size in 16 32 48 64 128 256; do
  mkdir -p "$out/${size}x${size}"
  rsvg-convert --width "$size" --height "$size" --format png "$svg" >"$out/${size}x${size}/zorvan3-music-changer.png"
done
