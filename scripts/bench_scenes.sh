#!/usr/bin/env bash
# Frame cost of every screen and phase, in callgrind instructions with one
# llvmpipe thread (LP_NUM_THREADS=0): each scene's first and a settled frame,
# the engine's own share, the fill limit of the same run, draw calls, quads,
# heap allocations, and the longest frames of the runs; then the frames that
# take touches (an item tap, a hue drag, a stroke, the exit popup: each with
# its touch handler), the screens with a cold shader cache, and the heap peak
# per scene. Writes BUILD/bench_scenes/table.md. Slow (minutes): not part of
# scripts/test.sh.
#
#   scripts/bench_scenes.sh [BUILD_DIR]      (default: build)
#   BENCH_JOBS=N runs N runs at once (default 4)
#   BENCH_RUNS="touch_hand stage" plays only the runs named (default all)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${BENCH_JOBS:-4}
command -v valgrind >/dev/null || { echo "valgrind is missing: scripts/install_deps.sh installs it" >&2; exit 1; }
cmake --build "$build" -j 4 --target tamburel_scene_frames tamburel shipped_assets >/dev/null 2>&1 ||
  cmake --build "$build" -j 4 --target tamburel_scene_frames tamburel
out="$build/bench_scenes"
rm -rf "$out"
mkdir -p "$out"
export LP_NUM_THREADS=0

# Title screen, play, level select (its pages), a level's picture.
prefix=$'wait 12\ntap 198 374\nwait 4.5\n'
write_run() {  # NAME SCENES LEVEL [X Y of the tap on the level select: its picture]
  local dir="$out/run_$1"
  mkdir -p "$dir"
  echo "$2" >"$dir/scenes"
  {
    printf '%s' "$prefix"
    for ((i = 1; i < $3; i++)); do printf 'tap 700 408\nwait 1.2\n'; done
    printf 'tap %s\nwait 5\n' "${4:-384 400}"
  } >"$dir/script.txt"
}
# Touches in a phase: each line of GESTURES is "label|script lines" (\n between
# them); the gestures file names them in order for the table.
touch_run() {  # NAME LEVEL GESTURES
  write_run "$1" "" "$2"
  local dir="$out/run_$1" label lines
  while IFS='|' read -r label lines; do
    [ -n "$label" ] || continue
    echo "$label" >>"$dir/gestures"
    printf '%b\n' "$lines" >>"$dir/script.txt"
  done <<<"$3"
}
# A stroke: the tool taken from its slot, then across the leg a move a frame.
stroke_lines() {
  printf 'down 384 80\\nwait 0.017\\nmove 400 380\\n'
  for ((x = 412; x <= 620; x += 12)); do printf 'wait 0.017\\nmove %s 380\\n' "$x"; done
  printf 'wait 0.017\\nup 620 380\\nwait 1'
}
# One run per level; the game lists its activities, the level pages in order
# with their scenes, then the screens buttons open (level 0).
rows=$("$build/tamburel" --activities)
phases=$(awk -F'\t' '$1 > 0 {print $2}' <<<"$rows" | sort | tr '\n' ' ')
levels=$(awk -F'\t' '$1 > 0 {print $1}' <<<"$rows")
write_run 1_screens "loading_add Main_Screen LevelScreen $phases" 1
for n in $levels; do [ "$n" = 1 ] || write_run "level_$n" "$phases" "$n"; done
# The wedding stage, opened by its button on the level select (its row has no page).
stage=$(awk -F'\t' '$1 == 0 && $3 == "stage" {print $2}' <<<"$rows")
write_run stage "$stage" 1 "698 924"
# The screens again with no shader built before: a fresh cache for each pass.
write_run cold_screens "loading_add Main_Screen LevelScreen phase_1" 1
touch -- "$out/run_cold_screens/cold"
# The item-page phases (a category, an item, the hue slider, the exit popup),
# a look phase's items, and the leg-care stroke.
popup='exit popup|back\nwait 1.5'
touch_run touch_hand 1 "category tap|tap 306 317\nwait 1.2
item tap|tap 384 130\nwait 1
hue drag|drag 168 937 368 937 1\nwait 1
$popup"
touch_run touch_leg 3 "category tap|tap 79 427\nwait 1.2
item tap|tap 384 130\nwait 1
hue drag|drag 737 770 737 570 1\nwait 1
$popup"
touch_run touch_hair 5 "category tap|tap 68 266\nwait 1.2
item tap|tap 384 130\nwait 1
hue drag|drag 737 770 737 570 1\nwait 1"
touch_run touch_makeup 4 "item tap|tap 179 84\nwait 1.2
item tap|tap 384 130\nwait 1.2"
touch_run touch_dressup 6 "item tap|tap 179 84\nwait 1.2
item tap|tap 589 84\nwait 1.2"
touch_run touch_legcare 2 "stroke|$(stroke_lines)
$popup"

bench="$build/tamburel_scene_frames"
# What a device reads: the shipped folder (recompressed images, nothing unread).
assets="$build/shipped_assets"
[[ -d $assets ]] || assets="$build/assets"
one_run() {
  local dir=$1
  # A cold run builds every shader from nothing in both passes.
  if [[ -e $dir/cold ]]; then export MESA_SHADER_CACHE_DIR="$dir/shader_cache_native"; fi
  "$bench" --assets "$assets" --script "$dir/script.txt" --frames-out "$dir/frames.tsv" >"$dir/native.log" 2>&1
  if [[ -e $dir/cold ]]; then export MESA_SHADER_CACHE_DIR="$dir/shader_cache_counted"; fi
  local frames
  frames=$(python3 bench/scenes/scene_table.py --pick "$dir")
  # One dump per thread: the texture preloader decodes beside the main
  # thread during the loading screen, and only the main thread's work is the frame's.
  valgrind --tool=callgrind --instr-atstart=no --separate-threads=yes --callgrind-out-file="$dir/callgrind.out" \
    "$bench" --assets "$assets" --script "$dir/script.txt" --measure "$frames" >"$dir/callgrind.log" 2>&1
  echo "done $(basename "$dir")"
}
export -f one_run
export bench build assets
if [[ -n ${BENCH_RUNS:-} ]]; then
  for dir in "$out"/run_*; do [[ " $BENCH_RUNS " == *" ${dir##*/run_} "* ]] || rm -rf "$dir"; done
fi
ls -d "$out"/run_* | xargs -P "$jobs" -I{} bash -c 'one_run {}'
python3 bench/scenes/scene_table.py "$out" "$assets" | tee "$out/table.md"
