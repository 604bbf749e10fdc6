#!/usr/bin/env bash
# Installs what building the package needs, builds the tool alone (the "app" preset,
# build-app/, as scripts/start.sh does) and makes the Debian package from it.
# Prints the package's path last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" package
"$root/scripts/build.sh" app
cd "$root/build-app"
cpack -G DEB >/dev/null
ls "$PWD"/*.deb
