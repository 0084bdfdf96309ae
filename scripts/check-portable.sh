#!/usr/bin/env bash
# Compiles the runtime, the sound synthesizer, the core services and the game folders with
# emscripten (Debian's em++), which keeps them inside the C++ subset the browser build will need.
# Fails when em++ is missing (scripts/install-deps.sh installs it). The files compile side by
# side, one per core.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v em++ >/dev/null; then
  echo "em++ not installed (apt-get install emscripten, or scripts/install-deps.sh): portable build check failed"
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export out
compile() {
  em++ -std=c++20 -Wall -Wextra -Wpedantic -Werror -I. -DKV_SOURCE_DIR='"/assets"' -c "$1" \
    -o "$out/$(echo "$1" | tr / _).o" || { echo "not portable: $1"; return 1; }
}
export -f compile
git ls-files 'engine/*.cpp' 'synth/*.cpp' 'core/*.cpp' 'battle/*.cpp' 'selection/*.cpp' 'results/*.cpp' \
  'menus/*.cpp' 'training/*.cpp' | xargs -P "$(nproc)" -I{} bash -c 'compile "$1"' _ {}
