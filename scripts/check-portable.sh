#!/usr/bin/env bash
# Compiles the runtime, the core services and the game folders with emscripten (Debian's em++),
# which keeps them inside the C++ subset the browser build will need. Skipped when em++ is missing
# (apt-get install emscripten to run it).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v em++ >/dev/null; then
  echo "em++ not installed: portable build check skipped"
  exit 0
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
for src in $(git ls-files 'engine/*.cpp' 'core/*.cpp' 'battle/*.cpp' 'selection/*.cpp' 'results/*.cpp' \
             'menus/*.cpp' 'training/*.cpp'); do
  em++ -std=c++20 -Wall -Wextra -Wpedantic -Werror -I. -DKV_SOURCE_DIR='"/assets"' -c "$src" \
    -o "$out/$(echo "$src" | tr / _).o" || { echo "not portable: $src"; status=1; }
done
exit $status
