#!/bin/sh
# Builds the parser fuzzers with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a while from its seed corpus.
#
#   tests/fuzz/run_fuzzers.sh [seconds-per-target]
#
# Seconds: the argument, else FUZZ_SECONDS, else 10. Output goes to
# FUZZ_BUILD_DIR (default <repo>/build-fuzz): binaries, the grown corpora
# (the seeds in tests/fuzz/corpus/ are never written to) and any crash
# artifacts. Exits non-zero when a target fails to build or finds a crash.
set -eu

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
SECONDS_EACH=${1:-${FUZZ_SECONDS:-10}}
OUT=${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}
CXX=${FUZZ_CXX:-clang++}
JOBS=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}

case $SECONDS_EACH in
  ''|*[!0-9]*) echo "run_fuzzers.sh: seconds must be a whole number, got '$SECONDS_EACH'" >&2; exit 2 ;;
esac
command -v "$CXX" >/dev/null 2>&1 || { echo "run_fuzzers.sh: $CXX not found" >&2; exit 2; }

CXXFLAGS="-std=c++20 -g -O1 -fno-omit-frame-pointer -Wall -Wextra -Wno-missing-field-initializers \
  -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -I$ROOT -I/usr/include/stb -I/usr/include/freetype2"
LDFLAGS="-fsanitize=fuzzer,address,undefined"

# What each target needs besides its own file; nothing here touches GL or the scene graph.
BASE="engine/base/log.cpp engine/base/random.cpp engine/base/file_utils.cpp engine/base/regular_file.cpp engine/base/text.cpp"
PARTICLES="engine/particles/plist_dict.cpp engine/particles/embedded_image.cpp engine/particles/particle_config.cpp \
  engine/particles/particle_simulation.cpp engine/particles/particle_quads.cpp \
  engine/particles/native/plist_xml_reader.cpp engine/particles/native/inflate_bytes.cpp"
SKELETON="engine/skeleton/atlas.cpp engine/skeleton/curve.cpp engine/skeleton/skeleton_data.cpp \
  engine/skeleton/skeleton_json_reader.cpp engine/skeleton/skeleton_pose.cpp"

mkdir -p "$OUT/obj"

# Compiles one source to an object under $OUT/obj unless it is up to date.
object() {
  src=$1
  obj="$OUT/obj/$(echo "$src" | tr '/' '_').o"
  extra=""
  # stb_image copies zero bytes from a null buffer for an empty PNG data
  # chunk: undefined on paper, harmless in fact, and not ours to change.
  if [ "$src" = engine/render/stb_impl.cpp ]; then extra="-fno-sanitize=nonnull-attribute"; fi
  if [ ! -f "$obj" ] || [ "$ROOT/$src" -nt "$obj" ] || [ "$0" -nt "$obj" ]; then
    # shellcheck disable=SC2086
    "$CXX" $CXXFLAGS $extra -c "$ROOT/$src" -o "$obj" || return 1
  fi
  echo "$obj"
}

# Headers change too; a fresh build is cheap enough to redo when one is newer.
for h in "$ROOT"/engine/*/*.h "$ROOT"/engine/platform/headless/*.h "$ROOT"/tests/fuzz/*.h; do
  if [ -d "$OUT/obj" ] && [ -n "$(find "$OUT/obj" -name '*.o' ! -newer "$h" 2>/dev/null | head -1)" ]; then
    rm -f "$OUT"/obj/*.o
    break
  fi
done

# build TARGET LIBS SOURCES...: LIBS is one word of linker flags ("-lz -lpugixml").
build() {
  target=$1
  libs=$2
  shift 2
  echo "== building $target"
  objs=""
  # Compile in parallel, then collect.
  pids=""
  for src in "tests/fuzz/${target}_fuzzer.cpp" "$@"; do
    ( object "$src" >/dev/null ) &
    pids="$pids $!"
    while [ "$(jobs -p | wc -l)" -ge "$JOBS" ]; do sleep 0.1; done
  done
  for p in $pids; do wait "$p" || return 1; done
  for src in "tests/fuzz/${target}_fuzzer.cpp" "$@"; do objs="$objs $(object "$src")"; done
  # shellcheck disable=SC2086
  "$CXX" $LDFLAGS $objs -o "$OUT/${target}_fuzzer" $libs
}

run() {
  target=$1
  corpus="$OUT/corpus/$target"
  artifacts="$OUT/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  cp "$ROOT/tests/fuzz/corpus/$target/"* "$corpus/" 2>/dev/null || true
  echo "== running $target for ${SECONDS_EACH}s"
  log="$OUT/$target.log"
  set +e
  dict=""
  if [ -f "$ROOT/tests/fuzz/$target.dict" ]; then dict="-dict=$ROOT/tests/fuzz/$target.dict"; fi
  # shellcheck disable=SC2086
  "$OUT/${target}_fuzzer" "$corpus" $dict -max_total_time="$SECONDS_EACH" \
    -max_len=16384 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  if [ -n "$runs" ] && [ -n "$secs" ] && [ "$secs" -gt 0 ]; then rate=$((runs / secs)); else rate="?"; fi
  if [ $rc -ne 0 ]; then
    echo "!! $target FAILED (exit $rc); log: $log; artifacts: $artifacts"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -20
    return 1
  fi
  echo "   $target: ${runs:-?} runs in ${secs:-?} s (${rate} exec/s), $cov, corpus $(ls "$corpus" | wc -l) files"
}

status=0
TARGETS=${FUZZ_TARGETS:-"particle_plist skeleton_json atlas font settings image script"}
build particle_plist "-lpugixml -lz" $BASE $PARTICLES || { echo "!! particle_plist did not build"; exit 1; }
build skeleton_json "" $BASE $SKELETON || { echo "!! skeleton_json did not build"; exit 1; }
build atlas "" $BASE $SKELETON || { echo "!! atlas did not build"; exit 1; }
build font "-lfreetype" $BASE engine/render/font.cpp engine/render/native/font_freetype.cpp || { echo "!! font did not build"; exit 1; }
build settings "" engine/store/settings_reader.cpp || { echo "!! settings did not build"; exit 1; }
build script "" engine/platform/headless/runner_script.cpp engine/base/text.cpp || { echo "!! script did not build"; exit 1; }
build image "-ljpeg" engine/render/image_decoder.cpp engine/render/native/jpeg_reader.cpp engine/render/stb_impl.cpp || { echo "!! image did not build"; exit 1; }
for t in $TARGETS; do
  run "$t" || status=1
done
exit $status
