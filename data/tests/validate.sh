#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo as the freedesktop tools read them:
# any error or warning fails; hints and notes pass.
#   validate.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
desktop=$1
metainfo=$2

report=$(desktop-file-validate "$desktop" 2>&1) || { echo "$report" >&2; exit 1; }
if grep -E ': (error|warning): ' <<<"$report" >&2; then
  exit 1
fi
# No network here: the screenshot's address is checked for its form only.
appstreamcli validate --no-net --no-color "$metainfo"
