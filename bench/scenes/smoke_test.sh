#!/usr/bin/env bash
# A short run of the per-scene frame counter without valgrind: the frame
# records come out whole and the table script finds its frames in them.
#   smoke_test.sh SCENE_FRAMES_BINARY ASSET_DIR
set -euo pipefail
bench=$1
assets=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run="$dir/run_smoke"
mkdir -p "$run"
printf 'wait 0.25\ntap 384 512\nwait 0.25\n' >"$run/script.txt"
echo loading_add >"$run/scenes"
echo "a tap" >"$run/gestures"
EGL_PLATFORM=surfaceless LP_NUM_THREADS=0 "$bench" --assets "$assets" --script "$run/script.txt" \
  --frames-out "$run/frames.tsv" --measure fill,1 >"$run/log" 2>&1 || { cat "$run/log"; exit 1; }
rows=$(($(wc -l <"$run/frames.tsv") - 1))
[[ $rows -eq 31 ]] || { echo "expected 31 frame records, got $rows" >&2; exit 1; }
# The frame before the tap is the settled one; the loading screen draws
# something; the two frames after it handled the tap's down and up.
awk -F'\t' 'NR > 1 && $2 != "loading_add" { bad = 1 } NR == 16 && ($8 != 1 || $5 < 1) { bad = 1 }
  NR > 1 && $9 != (NR == 17 || NR == 18) { bad = 1 } END { exit bad }' \
  "$run/frames.tsv" || { echo "unexpected frame records:" >&2; cat "$run/frames.tsv" >&2; exit 1; }
picked=$(python3 "$(dirname "$0")/scene_table.py" --pick "$run")
# The first and the settled frame, and the fill quad; the tap's frames, the
# three after them and the last; the longest frame (by wall time) may be any.
[[ ",$picked," == ",fill,1,"*",15,"* || ",$picked," == ",fill,1,15,"* ]] ||
  { echo "frames picked: $picked" >&2; exit 1; }
for f in 16 17 18 19 20 31; do
  [[ ",$picked," == *",$f,"* ]] || { echo "frames picked: $picked (no $f)" >&2; exit 1; }
done
python3 "$(dirname "$0")/scene_table.py" "$dir" >"$dir/table.md"
grep -q '| smoke | loading_add | settled | 15 |' "$dir/table.md" || { cat "$dir/table.md" >&2; exit 1; }
grep -q '| smoke | a tap | loading_add | 2 |' "$dir/table.md" || { cat "$dir/table.md" >&2; exit 1; }
# The loading screen's images are in texture memory by its settled frame, and the heap holds them.
awk -F'\t' 'NR == 1 && ($10 != "textureKB" || $11 != "heapKB") { bad = 1 } NR == 16 && ($10 < 1 || $11 < 1000) { bad = 1 }
  END { exit bad }' "$run/frames.tsv" ||
  { echo "no texture or heap memory in the frame records:" >&2; head -16 "$run/frames.tsv" >&2; exit 1; }
echo "scene frame counter: 1 passed, 0 failed"
