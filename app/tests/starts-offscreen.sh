#!/usr/bin/env bash
# starts-offscreen.sh COMMAND...
# Starts the program headless in an empty folder and checks that it is still
# running, waiting in its event loop, two seconds later. The command may put a
# launcher such as Wine before the program.
set -euo pipefail
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
QT_QPA_PLATFORM=offscreen "$@" &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && status=0 || status=$?
    echo "the program ended on its own (exit status $status)" >&2
    exit 1
fi
kill -TERM "$pid"
wait "$pid" || true
