#!/usr/bin/env bash
# Builds the game's assets on Linux (tools/assetgen and the atlas packer need
# Debian's tools) and stages what ships into the Android project's asset
# folder: the build's shipped folder (build/shipped_assets: only what the game
# reads, the pages recompressed), as the browser build packs it. A studio runs
# this once per change of the art, then builds the APK (README, "The game on
# Android").
#
#   scripts/stage_android_assets.sh [--assets DIR] [--out DIR]
#
# --assets: a shipped asset folder already built (default: build it in build/).
# --out: where to stage (default: android/app/src/main/assets; replaced whole).
set -euo pipefail
cd "$(dirname "$0")/.."
ASSETS=
OUT=android/app/src/main/assets
while [[ $# -gt 0 ]]; do
  case $1 in
    --assets) ASSETS=$2; shift 2 ;;
    --out) OUT=$2; shift 2 ;;
    *) echo "usage: $0 [--assets DIR] [--out DIR]" >&2; exit 2 ;;
  esac
done
if [[ -z $ASSETS ]]; then
  scripts/install_deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target shipped_assets
  ASSETS=build/shipped_assets
fi
[[ -f $ASSETS/atlases.json ]] || { echo "$ASSETS has no atlases.json: not a built asset folder" >&2; exit 1; }
# Replaced whole, so art that no longer ships does not linger in the APK.
rm -rf "$OUT"
mkdir -p "$OUT"
cp -a "$ASSETS"/. "$OUT"/
echo "staged $(find "$OUT" -type f | wc -l) files ($(du -sh "$OUT" | cut -f1)) into $OUT"
