#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, the browser build
# played in headless Chromium, then the build with AddressSanitizer and
# UndefinedBehaviorSanitizer, then short fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh

JOBS=$(nproc)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy EGL_PLATFORM=surfaceless

# Runs one build's tests (failing the script if any fails) and adds their count.
PASSED=0
run_ctest() {
  local log n
  log=$(mktemp)
  ctest --test-dir "$1" --output-on-failure -j "$JOBS" | tee "$log"
  n=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)
  PASSED=$((PASSED + ${n:-0}))
  rm -f "$log"
}

echo "== the engine knows nothing of the game"
# No game, ad or host-method names in engine/, and no design size but the
# one an application (the demo is one) sets.
if grep -rniE 'tamburel|perivo|banner|admob|interstitial|appactivity|popup1|launchMarket|moreApps' engine ||
  grep -rnE '768 ?(x|,) ?1024' engine --exclude-dir=demo; then
  echo "engine/ names the game (lines above)" >&2
  exit 1
fi

echo "== build (release with debug info)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMBUREL_WERROR=ON -DTAMBUREL_REQUIRE_JNI=ON >/dev/null
cmake --build build -j "$JOBS"
echo "== tests"
run_ctest build

echo "== the browser build, played in headless Chromium"
WEB_START=$SECONDS
scripts/web.sh --build-only >/dev/null
tests/web/browser_test.py --web build-web --runner build/tamburel --out build-web/browser-test
WEB=1
echo "browser build and test: $((SECONDS - WEB_START)) s"

echo "== build (address + undefined behaviour sanitizers)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAMBUREL_SANITIZE=ON -DTAMBUREL_WERROR=ON -DTAMBUREL_REQUIRE_JNI=ON \
  -DTAMBUREL_BUILD_BENCH=OFF -DTAMBUREL_BUILD_ASSETS=OFF -DTAMBUREL_ASSET_DIR="$PWD/build/assets" \
  -DTAMBUREL_SHIPPED_ASSET_DIR="$PWD/build/shipped_assets" >/dev/null
cmake --build build-asan -j "$JOBS"
echo "== tests under sanitizers"
# The sanitizer build reads the assets of the normal build.
# intercept_tls_get_addr=0: this libasan (GCC 12) takes a dynamic TLS block
# that starts 16 bytes past a 4 KiB boundary for an old glibc's, reads its
# "bounds" from the ASan chunk header in front of it, and the leak check's
# tracer dies on SIGSEGV scanning them. libLLVM (the GL driver's) gets such a
# block on the main thread; where it lands moves with any allocation before it
# (paths, PIDs, load). Leaks are still found: glibc's dynamic linker makes
# those blocks, and the leak check counts its allocations as live and scans them.
LEAK_CHECK=detect_leaks=1:intercept_tls_get_addr=0
export ASAN_OPTIONS=$LEAK_CHECK
run_ctest build-asan
unset ASAN_OPTIONS

# Random play across every screen under the sanitizers: any report fails.
# Logic only (no GL): the software rasteriser would make it minutes per
# thousand events. About 25 s on one core.
MONKEY_EVENTS=${MONKEY_EVENTS:-20000}
MONKEY_SEED=${MONKEY_SEED:-2}
echo "== monkey under sanitizers ($MONKEY_EVENTS events, seed $MONKEY_SEED)"
if ! ASAN_OPTIONS=$LEAK_CHECK:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  build-asan/tamburel --headless --no-gl --monkey "$MONKEY_EVENTS" --seed "$MONKEY_SEED" --assets "$PWD/build/assets" \
  --events build-asan/monkey.jsonl >/dev/null 2>build-asan/monkey.log ||
  grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|still alive \(a leak\)" build-asan/monkey.log; then
  tail -40 build-asan/monkey.log >&2
  echo "monkey failed; its moves are the \"line\"s of build-asan/monkey.jsonl (they replay as a script)" >&2
  exit 1
fi
echo "   $(grep -c '"monkey"' build-asan/monkey.jsonl) moves, scenes: $(sed -n 's/.*"type":"scene","name":"\([^"]*\)".*/\1/p' build-asan/monkey.jsonl | sort -u | tr '\n' ' ')"
PASSED=$((PASSED + 1))

FUZZ=0
if [[ -x tests/fuzz/run_fuzzers.sh ]]; then
  echo "== fuzzing (short runs)"
  FUZZ_SECONDS="${FUZZ_SECONDS:-10}" tests/fuzz/run_fuzzers.sh
  FUZZ=$(ls tests/fuzz/*_fuzzer.cpp 2>/dev/null | wc -l)  # each target ran clean
fi

echo "tests: $((PASSED + FUZZ + WEB)) passed, 0 failed"
