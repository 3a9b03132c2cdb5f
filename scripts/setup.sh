#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test. Idempotent; run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  libwxgtk3.2-dev libgtk-3-dev libjsoncpp-dev libcairo2-dev libcurl4-openssl-dev ca-certificates openssl
  fonts-urw-base35 fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 xz-utils xvfb xauth x11-utils imagemagick poppler-utils gdal-bin chromium
  # GTK themes draw their icons from SVG files; without this loader message boxes lose them
  # (it is only a recommendation of GTK, and recommendations are not installed here).
  librsvg2-common
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages (${missing[*]}); run this script as root" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
