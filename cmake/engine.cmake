# The engine: everything under engine/ except the platform back ends, which
# are separate libraries so that logic tests link no window system.
tamburel_sources(ENGINE_SOURCES engine)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/platform/(desktop|android)/")
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/audio/sdl/")
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(engine SYSTEM PUBLIC ${STB_INCLUDE_DIR} ${JNI_INCLUDE_DIRS})
target_link_libraries(engine PUBLIC PkgConfig::EGL PkgConfig::GLES2 PkgConfig::PUGIXML
                      nlohmann_json::nlohmann_json ZLIB::ZLIB Threads::Threads ${CMAKE_DL_LIBS})

# Desktop: SDL2 window, input and SDL2_mixer sound.
tamburel_sources(DESKTOP_SOURCES engine/platform/desktop engine/audio/sdl)
tamburel_library(engine_desktop "${DESKTOP_SOURCES}" engine PkgConfig::SDL2 PkgConfig::SDL2_MIXER)
