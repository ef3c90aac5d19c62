#!/usr/bin/env bash
# Frame cost of every screen and phase, in callgrind instructions with one
# llvmpipe thread (LP_NUM_THREADS=0): each scene's first and a settled frame,
# the engine's own share, the fill limit of the same run, draw calls, quads,
# heap allocations, and the longest frames of the runs. Writes
# BUILD/bench_scenes/table.md. Slow (minutes): not part of scripts/test.sh.
#
#   scripts/bench_scenes.sh [BUILD_DIR]      (default: build)
#   BENCH_JOBS=N runs N runs at once (default 4)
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

bench="$build/tamburel_scene_frames"
# What a device reads: the shipped folder (recompressed images, nothing unread).
assets="$build/shipped_assets"
[[ -d $assets ]] || assets="$build/assets"
one_run() {
  local dir=$1
  "$bench" --assets "$assets" --script "$dir/script.txt" --frames-out "$dir/frames.tsv" >"$dir/native.log" 2>&1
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
ls -d "$out"/run_* | xargs -P "$jobs" -I{} bash -c 'one_run {}'
python3 bench/scenes/scene_table.py "$out" "$assets" | tee "$out/table.md"
