#!/usr/bin/env bash
# Installs the Debian packages that building, testing and the art tools need.
# Does nothing when they are all present; runs `apt-get update` once otherwise.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  liblua5.4-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format
  python3 librsvg2-bin sox lame
  xvfb xauth xdotool xfonts-base
  desktop-file-utils appstream man-db file
  clang libclang-rt-14-dev valgrind
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
