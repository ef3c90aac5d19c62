#!/usr/bin/env bash
# Configures the Android build of the top-level CMakeLists (ANDROID set, as
# the NDK's toolchain file sets it) on the host, up to its build files: every
# target and library it names must resolve. The fetched libraries come from
# stand-ins over Debian's (no network here), and the NDK's own libraries are
# named by the host's libm. It checks the build's logic, not the NDK.
#   configure_test.sh OUT_DIR [--build]   (--build also compiles and links libtamburel.so for the host)
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT=${1:?out dir}
HOST_LIB=$(find /usr/lib /lib -name 'libm.so' 2>/dev/null | head -1)
rm -rf "$OUT"
cmake -S . -B "$OUT" -G Ninja -Wno-dev -DANDROID=ON \
  -DTAMBUREL_BUILD_TESTS=OFF -DTAMBUREL_BUILD_BENCH=OFF -DTAMBUREL_BUILD_ASSETS=OFF \
  -DFETCHCONTENT_SOURCE_DIR_PUGIXML="$PWD/tests/android/fetch_standins/pugixml" \
  -DFETCHCONTENT_SOURCE_DIR_NLOHMANN_JSON="$PWD/tests/android/fetch_standins/nlohmann_json" \
  -DFETCHCONTENT_SOURCE_DIR_STB=/usr/include/stb \
  -DANDROID_GLES2="$HOST_LIB" -DANDROID_EGL="$HOST_LIB" -DANDROID_LOG="$HOST_LIB" -DANDROID_LIB="$HOST_LIB" \
  -DCMAKE_CXX_FLAGS="-D__ANDROID__ -I/usr/include/android/nativehelper -I/usr/include/android -include $PWD/tests/android/syntax/bionic_macros.h" \
  >"$OUT.log" 2>&1 || { cat "$OUT.log" >&2; exit 1; }
ninja -C "$OUT" -t targets all | grep -q '^libtamburel.so:' || { echo "no libtamburel.so target" >&2; exit 1; }
if [[ ${2:-} == --build ]]; then
  cmake --build "$OUT" -j "$(nproc)"
  grep -q ' JNI_OnLoad$' <(nm -D --defined-only "$OUT/libtamburel.so") || { echo "JNI_OnLoad not exported" >&2; exit 1; }
  readelf -lW "$OUT/libtamburel.so" >"$OUT/segments.txt"
  awk '$1 == "LOAD" && $NF != "0x4000" {bad = 1} END {exit bad}' "$OUT/segments.txt" ||
    { echo "LOAD segments not 16 KB aligned" >&2; exit 1; }
fi
echo "android configure: ok"
