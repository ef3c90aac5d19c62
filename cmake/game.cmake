# The game's code as a library (tests link it), and the desktop binary.
tamburel_sources(GAME_SOURCES game)
list(FILTER GAME_SOURCES EXCLUDE REGEX "/game/app/main_(desktop|web|android)\\.cpp$")
# The Android entry points go into the app's shared library (and the JVM tests).
list(FILTER GAME_SOURCES EXCLUDE REGEX "/game/app/android/")
# The fallback render view is the headless one (game/app/render_view_factory.cpp);
# the browser build has none.
if(EMSCRIPTEN OR ANDROID)
  tamburel_library(game "${GAME_SOURCES}" engine)
else()
  tamburel_library(game "${GAME_SOURCES}" engine engine_headless)
endif()

if(NOT EMSCRIPTEN AND NOT ANDROID)
  add_executable(tamburel game/app/main_desktop.cpp)
  target_link_libraries(tamburel PRIVATE game engine_desktop engine_headless engine_demo)
endif()
