#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then short fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh

JOBS=$(nproc)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy EGL_PLATFORM=surfaceless

echo "== build (release with debug info)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$JOBS"
echo "== tests"
ctest --test-dir build --output-on-failure -j "$JOBS"

echo "== build (address + undefined behaviour sanitizers)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAMBUREL_SANITIZE=ON \
  -DTAMBUREL_BUILD_BENCH=OFF -DTAMBUREL_BUILD_ASSETS=OFF -DTAMBUREL_ASSET_DIR="$PWD/build/assets" >/dev/null
cmake --build build-asan -j "$JOBS"
echo "== tests under sanitizers"
# The sanitizer build reads the assets of the normal build.
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j "$JOBS"

if [[ -x tests/fuzz/run_fuzzers.sh ]]; then
  echo "== fuzzing (short runs)"
  FUZZ_SECONDS="${FUZZ_SECONDS:-10}" tests/fuzz/run_fuzzers.sh
fi
