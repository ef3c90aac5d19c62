find_package(benchmark REQUIRED)
tamburel_sources(BENCH_SOURCES bench)
# The per-scene frame counter is its own program (it has a main and runs under callgrind).
list(FILTER BENCH_SOURCES EXCLUDE REGEX "/bench/scenes/")
add_executable(tamburel_scene_frames bench/scenes/scene_frames.cpp)
target_link_libraries(tamburel_scene_frames PRIVATE game engine_headless)
if(BENCH_SOURCES)
  add_executable(tamburel_bench ${BENCH_SOURCES})
  target_include_directories(tamburel_bench PRIVATE ${CMAKE_SOURCE_DIR})
  # The PNG decode benchmark sets the game's reader against the other PNG libraries on the built assets.
  pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
  pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
  target_compile_definitions(tamburel_bench PRIVATE TAMBUREL_ASSET_DIR="${TAMBUREL_ASSET_DIR}"
                                                    TAMBUREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(tamburel_bench PRIVATE game engine_desktop engine_headless benchmark::benchmark benchmark::benchmark_main
                        PkgConfig::SPNG PkgConfig::LIBPNG)
endif()
if(TAMBUREL_BUILD_TESTS AND TARGET tamburel_scene_frames)
  add_test(NAME scene_frames_smoke
           COMMAND ${CMAKE_SOURCE_DIR}/bench/scenes/smoke_test.sh $<TARGET_FILE:tamburel_scene_frames>
                   ${TAMBUREL_ASSET_DIR})
endif()
