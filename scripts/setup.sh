#!/usr/bin/env bash
# Installs the Debian packages the console needs to build, run and test.
set -euo pipefail
PACKAGES=(build-essential cmake qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          fonts-liberation2 fonts-wqy-microhei clang libclang-rt-14-dev)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
