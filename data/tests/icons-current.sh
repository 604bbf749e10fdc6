#!/usr/bin/env bash
# The committed PNG sizes of the icon are what its SVG renders to now.
#   icons-current.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
rendered=$(mktemp -d)
trap 'rm -rf "$rendered"' EXIT
"$source_dir/scripts/make-icons.sh" "$rendered"
for png in "$rendered"/*/*.png; do
  committed=$source_dir/data/icons/${png#"$rendered"/}
  if ! cmp -s "$png" "$committed"; then
    echo "${committed#"$source_dir"/} is not what the SVG renders to; run scripts/make-icons.sh" >&2
    exit 1
  fi
done
