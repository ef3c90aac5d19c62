#!/usr/bin/env bash
# Installs the Debian packages the build, the asset generator and the tests
# need, when any is missing. Runs apt-get as root, through sudo otherwise.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev python3
  # engine libraries
  libsdl2-dev libsdl2-mixer-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libstb-dev libfreetype-dev libjpeg62-turbo-dev libpugixml-dev nlohmann-json3-dev zlib1g-dev
  # JNI headers, and a JVM for the bridge tests
  openjdk-17-jdk-headless
  # the Android checks: the NDK's headers (Debian's copies) and libc++ for the
  # syntax check; aapt, dx (in the Gradle plugin package, with guava),
  # zipalign, apksigner and the framework resources to pack the APK
  android-platform-frameworks-native-headers android-liblog-dev android-libnativehelper-dev
  libc++-14-dev libc++abi-14-dev
  aapt zipalign apksigner android-framework-res libgradle-android-plugin-java libguava-java
  # tests and benchmarks (libspng and libpng: the PNG decode benchmark's rivals to stb_image)
  libgtest-dev libgmock-dev libbenchmark-dev libspng-dev libpng-dev xvfb xauth fonts-dejavu-core
  # scripts/bench_scenes.sh: instructions per frame, and the client-request header
  valgrind
  # the voice check: an offline recogniser listens to the built voices
  pocketsphinx pocketsphinx-en-us
  # the browser build and its test in headless Chromium
  emscripten node-acorn chromium
  # asset generator
  librsvg2-bin sox libsox-fmt-mp3 lame imagemagick flite fonts-leckerli-one
  # the shipped assets: PNG recompression, and a palette for most art
  advancecomp pngquant
)
if [[ -f "$(dirname "$0")/asset_packages.txt" ]]; then
  mapfile -t EXTRA < <(grep -v '^#' "$(dirname "$0")/asset_packages.txt" | tr ' ' '\n' | sed '/^$/d')
  PACKAGES+=("${EXTRA[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
SUDO=()
if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
