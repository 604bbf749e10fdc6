#!/usr/bin/env bash
# Installs what building and running need, builds the tool alone (the "app" preset,
# build-app/), and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" app
exec "$root/build-app/app/Project1"
