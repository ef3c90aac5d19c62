#!/usr/bin/env bash
# Screenshots of every screen and phase with several mixes of choices, taken
# by the headless runner, for looking at the art as a player sees it:
#
#   scripts/shots.sh [BUILD_DIR] [OUT_DIR]     # default build, BUILD_DIR/shots
#   ASSETS=DIR scripts/shots.sh ...           # another asset folder (default BUILD_DIR/assets)
#
# Each run is one runner script (kept beside its shots as NAME.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=${2:-$build/shots}
mkdir -p "$out"
out=$(realpath "$out")
assets=$(realpath "${ASSETS:-$build/assets}")

to_level() {  # the title, Play, the level select's page N, its picture
  printf 'wait 12\ntap 198 374\nwait 4.5\n'
  for ((i = 1; i < $1; i++)); do printf 'tap 700 408\nwait 1.2\n'; done
  printf 'tap 384 400\nwait 6\n'
}

# An item-page phase (hand, leg, hair): a thumbnail of each set on two pages,
# and the colour slider dragged to its middle and its far end (the bottom of
# the upright ones, which turn their left end to the top).
# item_mix NAME LEVEL CATEGORY_BUTTONS SLIDER_FROM SLIDER_MID SLIDER_END
item_mix() {
  local name=$1 level=$2 buttons=$3 from=$4 mid=$5 end=$6
  {
    to_level "$level"
    printf 'shot %s_start.png\n' "$name"
    local k=0
    for b in $buttons; do
      k=$((k + 1))
      printf 'tap %s\nwait 0.6\ntap 179 84\nwait 1\n' "${b/,/ }"
    done
    printf 'drag %s %s 1\nwait 1\nshot %s_mix1.png\n' "${from/,/ }" "${mid/,/ }" "$name"
    for b in $buttons; do printf 'tap %s\nwait 0.6\ntap 717 73\nwait 0.8\ntap 589 84\nwait 1\n' "${b/,/ }"; done
    printf 'drag %s %s 1\nwait 1\nshot %s_mix2.png\n' "${mid/,/ }" "${end/,/ }" "$name"
    for b in $buttons; do printf 'tap %s\nwait 0.6\ntap 717 73\nwait 0.8\ntap 384 130\nwait 1\n' "${b/,/ }"; done
    printf 'wait 1\nshot %s_mix3.png\ndump %s.json\n' "$name" "$name"
  } >"$out/$name.txt"
}

# A look phase (makeup, dress-up): the thumbnails of the open category tapped in turn.
look_mix() {
  local name=$1 level=$2
  {
    to_level "$level"
    printf 'shot %s_start.png\n' "$name"
    for t in "179 84" "384 130" "589 84"; do printf 'tap %s\nwait 1.2\nshot %s_%s.png\n' "$t" "$name" "${t%% *}"; done
    printf 'dump %s.json\n' "$name"
  } >"$out/$name.txt"
}

# The makeup bride with whole looks: the door opened, then for each mix the
# tools from the top (eyes, shadow, liner, blush, lips) each given a look
# (0 leaves it), its page turned to; a shot per mix, for the face's layers.
# look_mixes NAME MIX...   (a mix: five looks, comma-separated)
look_mixes() {
  local name=$1 n=0
  shift
  {
    to_level 4
    printf 'tap 165 587\nwait 2\n'
    for mix in "$@"; do
      n=$((n + 1))
      local tool=0
      for look in ${mix//,/ }; do
        tool=$((tool + 1))
        ((look)) || continue
        printf 'tap 105 %s\nwait 2\n' $((979 - 130 * tool))
        for ((p = 1; p < (look + 2) / 3; p++)); do printf 'tap 716 38\nwait 2\n'; done
        case $((look % 3)) in 1) printf 'tap 169 74\n' ;; 2) printf 'tap 384 120\n' ;; 0) printf 'tap 599 74\n' ;; esac
        printf 'wait 1.2\n'
      done
      printf 'wait 1\nshot %s_%s.png\n' "$name" "$n"
    done
  } >"$out/$name.txt"
}

{
  printf 'wait 3\nshot loading.png\nwait 9\nshot title.png\ntap 198 374\nwait 4.5\nshot level_1.png\n'
  for i in 2 3 4 5 6; do printf 'tap 700 408\nwait 1.2\nshot level_%s.png\n' "$i"; done
} >"$out/menus.txt"
item_mix hand 1 "306,317 462,317" 168,937 368,937 568,937
printf '%s\nshot legcare.png\n' "$(to_level 2)" >"$out/legcare.txt"
item_mix leg 3 "79,427 79,578" 737,770 737,570 737,370
look_mix makeup 4
look_mixes makeup_looks 4,1,9,3,2 6,3,4,5,6 9,8,7,8,1
item_mix hair 5 "68,266 68,388 68,518" 737,770 737,570 737,370
look_mix dressup 6

cd "$out"
ls ./*.txt | xargs -P 4 -I{} sh -c '"$0" --headless --assets "$1" --script "{}" >"{}.log" 2>&1' \
  "$build/tamburel" "$assets"
echo "$(ls ./*.png | wc -l) shots in $out"
