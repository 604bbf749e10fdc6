#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tool and its tests need.
# Asks apt only when something is missing, so a prepared machine works offline.
#   scripts/install-deps.sh [windows]
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libbenchmark-dev
  fonts-wine
  util-linux e2fsprogs
  g++-mingw-w64-x86-64-posix
)

# With "windows": what the Windows program and its tests need besides: the MinGW-w64
# cross compiler, dpkg-source for Qt's source package, and Wine to run the tests.
windows_packages=(
  g++-mingw-w64-x86-64-posix dpkg-dev
  wine wine64
)
if [ "${1:-}" = windows ]; then
  packages+=("${windows_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
