#!/usr/bin/env bash
# Compiles every source of the Android library (the engine and the game
# without the desktop, headless and browser backends; the render layer with
# its stb readers) for syntax, as the NDK's compiler sees them: clang with
# libc++ (the NDK's C++ library), __ANDROID__ defined, the NDK's headers from
# Debian's copies (android/asset_manager.h, android/log.h, the platform's own
# jni.h). There is no NDK here: the C library is glibc's and the target is
# the host's, so this catches what the sources get wrong (GCC-only code
# among them), not what bionic or a 32-bit ABI would.
# Usage: check_syntax.sh BUILD_DIR (for its layer include roots)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${1:?build folder}
[[ -d /usr/include/android/android ]] || { echo "android-platform-frameworks-native-headers missing" >&2; exit 1; }

includes=(-I. -I/usr/include/android -I/usr/include/android/nativehelper -I/usr/include/stb)
for root in "$BUILD"/layers/*/; do includes+=(-I"$root"); done
mapfile -t files < <(find engine game -name '*.cpp' | sort |
  grep -vE '^engine/(platform/(desktop|headless|web)|audio/sdl|particles/web|render/native|demo)/|^game/launch/main_(desktop|web)\.cpp$')

printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -I{} \
  clang++ -fsyntax-only -std=c++20 -stdlib=libc++ -D__ANDROID__ -DENG_STB_JPEG -include tests/android/syntax/bionic_macros.h \
  -Wall -Wextra -Wpedantic -Wno-missing-field-initializers -Werror "${includes[@]}" {}
echo "android syntax: ${#files[@]} sources"
