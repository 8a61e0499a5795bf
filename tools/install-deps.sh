#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with. Safe to run again:
# the package lists are refreshed only when something is missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ make pkg-config git lld
  libsdl2-dev libpng-dev libsndfile1-dev libadplug-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libavcodec-dev libavutil-dev
  xvfb xauth x11-apps xdotool sox imagemagick
  python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
