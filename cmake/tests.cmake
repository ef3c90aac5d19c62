find_package(GTest REQUIRED)
include(GoogleTest)
tamburel_sources(TEST_SOURCES tests)
list(FILTER TEST_SOURCES EXCLUDE REGEX "/tests/fuzz/")
# Tests that start a JVM (cmake/jni_tests.cmake) have a binary of their own.
list(FILTER TEST_SOURCES EXCLUDE REGEX "/tests/engine/platform/(jni|android)/|/tests/android/|_jvm_test\\.cpp$")
add_executable(tamburel_tests ${TEST_SOURCES})
# Tests see the whole tree (their own helpers in tests/support among it).
target_include_directories(tamburel_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(tamburel_tests PRIVATE game engine_desktop engine_headless engine_demo GTest::gtest GTest::gtest_main)
# The runner tests start build/tamburel and the packer tests the atlas packer:
# building the tests builds them.
add_dependencies(tamburel_tests tamburel)
if(TARGET atlas_packer)
  add_dependencies(tamburel_tests atlas_packer)
endif()
target_compile_definitions(tamburel_tests PRIVATE
  TAMBUREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TAMBUREL_BINARY_DIR="${CMAKE_BINARY_DIR}"
  TAMBUREL_ASSET_DIR="${TAMBUREL_ASSET_DIR}" TAMBUREL_SHIPPED_ASSET_DIR="${TAMBUREL_SHIPPED_ASSET_DIR}")
gtest_discover_tests(tamburel_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")

# The browser build's inflater (stb's), run here on the native inflater's cases.
add_executable(tamburel_web_inflater_tests tests/engine/particles/inflate_bytes_test.cpp
  engine/particles/web/inflate_bytes.cpp)
target_include_directories(tamburel_web_inflater_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(tamburel_web_inflater_tests PRIVATE engine_render ZLIB::ZLIB GTest::gtest GTest::gtest_main)
gtest_discover_tests(tamburel_web_inflater_tests TEST_PREFIX "web." DISCOVERY_TIMEOUT 60)

# The item pictures composed at their places: overlays that leave the picture
# they sit on, jewellery off its place, drawings cut at their canvas edge, a
# bride's eye openings with no eye white under them.
# Only where this build makes the assets (the sanitizer build reads the same).
if(TAMBUREL_BUILD_ASSETS)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME item_art_compositing
           COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/assetgen/items_preview.py
                   --assets ${TAMBUREL_ASSET_DIR} check)
  # Every item of a family where the game puts it (from the runner's dumps),
  # against what the scene draws over it: a pendant under the bottom panel.
  add_test(NAME items_not_hidden
           COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/assetgen/cover_check.py
                   --runner $<TARGET_FILE:tamburel> --assets ${TAMBUREL_ASSET_DIR})
endif()
