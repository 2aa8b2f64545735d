#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when any is missing.
# The tests build with clang 14 and its sanitizer runtime; the fuzz targets too (argument "fuzz").
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache mold pkg-config
  clang-14 libclang-rt-14-dev llvm-14
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsqlite3-dev libcurl4-openssl-dev libssl-dev openssl
  nlohmann-json3-dev libboost1.81-dev libplist-dev libicu-dev
  libminizip-dev zlib1g-dev unzip
  libpango1.0-dev libcairo2-dev libgdk-pixbuf-2.0-dev
  fonts-wqy-microhei fontconfig
  libcpp-httplib-dev libzbar-dev libqrencode-dev
  libwebkit2gtk-4.1-dev xvfb xauth
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev
  libsndfile1-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages: ${missing[*]} (run as root to install them)" >&2
  exit 1
fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
