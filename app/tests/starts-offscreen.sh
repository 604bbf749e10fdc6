#!/usr/bin/env bash
# starts-offscreen.sh [--maps-none PATTERN] COMMAND...
# Starts the program headless in an empty folder and checks that it is still
# running, waiting in its event loop, two seconds later; with --maps-none, also that
# it has mapped no file whose path matches the extended regular expression PATTERN.
# The command may put a launcher such as Wine before the program.
set -euo pipefail
unwanted=
if [ "${1-}" = --maps-none ]; then
    unwanted=$2
    shift 2
fi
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
mapped=
if [ -n "$unwanted" ]; then
    mapped=$(awk 'NF >= 6 { print $6 }' "/proc/$pid/maps" | sort -u | grep -E "$unwanted" || true)
fi
kill -TERM "$pid"
wait "$pid" || true
if [ -n "$mapped" ]; then
    echo "the waiting program has mapped what it should load only when first needed:" >&2
    echo "$mapped" >&2
    exit 1
fi
