#!/usr/bin/env bash
# Builds the game for the browser into build-web/ and serves it on localhost:
#   scripts/web.sh                 build, then serve on http://127.0.0.1:8080/
#   scripts/web.sh --port N        another port
#   scripts/web.sh --build-only    build and stop (the test command does this)
# The assets are the native build's shipped ones (build/shipped_assets), made first if needed.
set -euo pipefail
cd "$(dirname "$0")/.."

PORT=8080
SERVE=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --port) PORT="$2"; shift 2 ;;
    --build-only) SERVE=0; shift ;;
    *) echo "usage: scripts/web.sh [--port N] [--build-only]" >&2; exit 2 ;;
  esac
done

scripts/install_deps.sh
JOBS=$(nproc)

echo "== assets (native build)"
if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j "$JOBS" --target shipped_assets

echo "== web build (emscripten)"
# emscripten's JavaScript tools need Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMBUREL_WERROR=ON -DTAMBUREL_BUILD_TESTS=OFF \
  -DTAMBUREL_BUILD_BENCH=OFF -DTAMBUREL_BUILD_ASSETS=OFF -DTAMBUREL_ASSET_DIR="$PWD/build/assets" \
  -DTAMBUREL_SHIPPED_ASSET_DIR="$PWD/build/shipped_assets" >/dev/null
cmake --build build-web -j "$JOBS"
ls -l build-web/index.html build-web/tamburel.js build-web/tamburel.wasm build-web/tamburel.data

if [[ $SERVE -eq 1 ]]; then
  echo "== open http://127.0.0.1:$PORT/ in a browser (Ctrl-C stops the server)"
  exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory build-web
fi
