#!/usr/bin/env bash
# Builds the game and starts it in a desktop window (under Xvfb when there is
# no display). Extra arguments go to the game, e.g. --headless --script FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMBUREL_BUILD_TESTS=OFF \
  -DTAMBUREL_BUILD_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)" --target tamburel assets
if [[ -z "${DISPLAY:-}" && " $* " != *" --headless "* ]]; then
  exec xvfb-run -a -s "-screen 0 1024x1280x24" build/tamburel "$@"
fi
exec build/tamburel "$@"
