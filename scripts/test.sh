#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the formatting check, the checks
# of global names and save keys in the game folders, the suite in a normal build, the suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the browser build played in chromium
# (tests/web/) when chromium is installed (KV_CHROMIUM names another one).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

echo "== formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== shared globals named only through core/globals_names.h"
scripts/check-global-names.sh

echo "== save keys named only through core/save_keys.h"
scripts/check-save-keys.sh

echo "== every class has a name of its own"
scripts/check-class-names.sh

echo "== portable build check"
scripts/check-portable.sh

echo "== build and test"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build/release
(cd build/release && ctest --output-on-failure -j"$jobs" --timeout 300)

echo "== build and test under sanitizers"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_BENCH=OFF >/dev/null
ninja -C build/sanitize korvane_tests
(cd build/sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs" --timeout 600)

echo "== the game in a real browser"
chromium_path="${KV_CHROMIUM:-$(command -v chromium || true)}"
if [ -x "$chromium_path" ]; then
  bash scripts/web.sh build
  NODE_PATH="/usr/share/nodejs" ninja -C build/web-cmake korvane_web_bench # the frame-rate page
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  KV_CHROMIUM="$chromium_path" node tests/web/run.mjs
  KV_CHROMIUM="$chromium_path" node tests/web/drawn_like_the_desktop.mjs # against the desktop's screenshots
else
  echo "no chromium: the browser tests do not run (scripts/install-deps.sh test installs it)"
fi
