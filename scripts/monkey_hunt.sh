#!/usr/bin/env bash
# A long hunt for crashes, sanitizer reports and leaks: several monkeys at once
# under the sanitizer build, logic only (no GL), each with its own seed. Every
# EVERY seconds it samples each run's resident memory beside the monkey lines
# it has played, so growth shows; at the end it fails on any crash, report,
# leak or non-zero exit.
#
#   scripts/monkey_hunt.sh                         # 4 seeds x 250,000 moves
#   SEEDS="1 2 3 4 5 6" MOVES=500000 scripts/monkey_hunt.sh
#
# Needs build-asan/ (scripts/test.sh makes it) and build/assets. Writes
# OUT/<seed>.jsonl (the events; their "monkey" lines replay a run as a script
# with the same --seed), OUT/<seed>.log (stderr) and OUT/memory.tsv.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build-asan}
ASSETS=${ASSETS:-$PWD/build/assets}
MOVES=${MOVES:-250000}
SEEDS=${SEEDS:-"101 202 303 404"}
EVERY=${EVERY:-15}
OUT=${OUT:-$BUILD/hunt}
[[ -x $BUILD/tamburel ]] || { echo "no $BUILD/tamburel: build it first (scripts/test.sh)" >&2; exit 2; }
[[ -d $ASSETS ]] || { echo "no asset folder $ASSETS" >&2; exit 2; }
mkdir -p "$OUT"
rm -f "$OUT"/*.jsonl "$OUT"/*.log

# As the test command runs the monkey (scripts/test.sh says why).
export ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export SDL_AUDIODRIVER=dummy

declare -A PID
for seed in $SEEDS; do
  "$BUILD/tamburel" --headless --no-gl --assets "$ASSETS" --monkey "$MOVES" --seed "$seed" \
    --events "$OUT/$seed.jsonl" >/dev/null 2>"$OUT/$seed.log" &
  PID[$seed]=$!
done
echo "hunting: seeds $SEEDS, $MOVES moves each, memory every $EVERY s into $OUT/memory.tsv"

START=$SECONDS
printf 'seconds\tseed\tmonkey_lines\tresident_kb\n' >"$OUT/memory.tsv"
alive=1
while ((alive)); do
  sleep "$EVERY"
  alive=0
  for seed in $SEEDS; do
    pid=${PID[$seed]}
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [[ -n $rss ]] || continue
    alive=1
    lines=$(grep -c '"type":"monkey"' "$OUT/$seed.jsonl" || true)
    printf '%d\t%s\t%d\t%d\n' $((SECONDS - START)) "$seed" "$lines" "$rss" >>"$OUT/memory.tsv"
  done
done

failed=0
for seed in $SEEDS; do
  code=0
  wait "${PID[$seed]}" || code=$?
  reports=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:|still alive \(a leak\)' "$OUT/$seed.log" || true)
  lines=$(grep -c '"type":"monkey"' "$OUT/$seed.jsonl" || true)
  scenes=$(grep -c '"type":"scene"' "$OUT/$seed.jsonl" || true)
  # Resident memory: the first sample after a minute (the sanitizers' own
  # bookkeeping settles by then), the last and the largest.
  mem=$(awk -v s="$seed" '$2 == s && $1 >= 60 {if (!first) first = $4; last = $4; if ($4 > max) max = $4}
        END {printf "%d %d %d", first, last, max}' "$OUT/memory.tsv")
  read -r first last max <<<"$mem"
  echo "seed $seed: exit $code, $lines monkey lines, $scenes scene changes, $reports reports;" \
    "resident KB after 1 min $first, at the end $last, at most $max"
  if ((code != 0 || reports != 0)); then
    failed=1
    tail -30 "$OUT/$seed.log" >&2
  fi
done
echo "hunt: $((SECONDS - START)) s"
exit $failed
