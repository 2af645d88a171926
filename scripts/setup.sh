#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need. Quick when nothing is missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpugixml-dev nlohmann-json3-dev zlib1g-dev libtiff-dev libcairo2-dev libmp3lame-dev
  fonts-quicksand fonts-rocknroll fonts-dseg fonts-noto-color-emoji
  openjdk-17-jdk-headless libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth desktop-file-utils appstream
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi
