#!/usr/bin/env bash
# The game in the browser. `web.sh build` installs what is missing (Debian's emscripten, nodejs,
# node-acorn), builds the page into build/web/ (index.html, korvane.js, korvane.wasm, korvane.data)
# and prints what the page weighs as a server sends it; `web.sh` (or `web.sh serve`) builds it and serves
# build/web/ on http://localhost:8080/ (another port with KV_WEB_PORT; KV_WEB_HOST=0.0.0.0 serves it
# to the local network too, for a phone).
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-serve}"
case "$what" in
  build|serve) ;;
  *) echo "usage: web.sh [build|serve]" >&2; exit 2 ;;
esac
scripts/install-deps.sh web
# emscripten's JS tools need Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_WEB_DIR="$PWD/build/web" >/dev/null
ninja -C build/web-cmake -j"${KV_JOBS:-6}" korvane_web

# The download: each file compressed as a server would send it (gzip -9; brotli too when installed).
report_size() {
  local total_gzip=0 total_brotli=0 f
  for f in build/web/*.wasm build/web/*.js build/web/*.data build/web/index.html; do
    total_gzip=$((total_gzip + $(gzip -9 -c "$f" | wc -c)))
    if command -v brotli >/dev/null; then
      total_brotli=$((total_brotli + $(brotli -c -q 11 "$f" | wc -c)))
    fi
  done
  local line
  line=$(awk -v g="$total_gzip" 'BEGIN { printf "download (page, wasm, js and data): %.1f MB with gzip -9", g / 1e6 }')
  if [ "$total_brotli" -gt 0 ]; then
    line+=$(awk -v b="$total_brotli" 'BEGIN { printf ", %.1f MB with brotli", b / 1e6 }')
  fi
  echo "$line"
}
# Measured again only when a file of the page changed (brotli at its best takes a few seconds).
figure=build/web-cmake/download.txt
if [ ! -f "$figure" ] || [ -n "$(find build/web -newer "$figure" -type f | head -1)" ]; then
  report_size >"$figure"
fi
cat "$figure"

[ "$what" = build ] && exit 0
port="${KV_WEB_PORT:-8080}"
host="${KV_WEB_HOST:-127.0.0.1}"
echo "Korvane: http://localhost:$port/"
exec python3 -m http.server "$port" --bind "$host" --directory build/web
