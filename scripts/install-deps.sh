#!/usr/bin/env bash
# Installs the Debian packages that are missing: `install-deps.sh play` what building and playing
# the game needs, `install-deps.sh` (or `test`) also what the tests, the benchmarks and the checks need,
# `install-deps.sh web` what the browser build needs (scripts/web.sh). The browser tests' npm comes
# with some builds of nodejs and is Debian's package otherwise.
set -euo pipefail
what="${1:-test}"
packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-dejavu-core fonts-dejavu-extra
)
case "$what" in
  play) ;;
  web) packages=(cmake ninja-build emscripten nodejs node-acorn python3 fonts-dejavu-core fonts-dejavu-extra brotli chromium) ;;
  test) packages+=(git googletest libgtest-dev libbenchmark-dev clang-format xvfb xauth emscripten chromium nodejs) ;;
  *) echo "usage: install-deps.sh [play|test|web]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ "$what" = test ] && ! command -v npm >/dev/null && missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
