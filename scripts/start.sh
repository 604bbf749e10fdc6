#!/usr/bin/env bash
# Installs what building and running need, builds the tool alone (the "app" preset,
# build-app/), and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" app
program=$root/build-app/app/Project1
# Without a display Qt stops with advice to reinstall, which misleads: say what is
# missing instead. A platform named by hand (offscreen, vnc) needs no display.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "start: the tool is built ($program), but no display was found to show it on." >&2
  echo "start: run it in a desktop session, or try it headless on a virtual X server:" >&2
  echo "  xvfb-run $program   (Debian package xvfb)" >&2
  exit 1
fi
exec "$program"
