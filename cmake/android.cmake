# The app's native library, libtamburel.so, which the Android project
# (android/) builds through externalNativeBuild with this file's folder's
# top-level CMakeLists. Tests, benchmarks and the asset generator are off
# there (android/app/build.gradle); the assets are staged by
# scripts/stage_android_assets.sh.
add_library(tamburel SHARED game/launch/main_android.cpp)
target_link_libraries(tamburel PRIVATE game_android ${ANDROID_LOG} ${ANDROID_LIB})
# 16 KB pages (Android 15 devices): every LOAD segment aligned to 16 KB.
target_link_options(tamburel PRIVATE -Wl,-z,max-page-size=16384 -Wl,-z,common-page-size=16384)
