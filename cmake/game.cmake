# The game's code as a library (tests link it), and the desktop binary.
tamburel_sources(GAME_SOURCES game)
list(FILTER GAME_SOURCES EXCLUDE REGEX "/game/launch/main_(desktop|web)\\.cpp$")
# The fallback render view is the headless one (game/app/render_view_factory.cpp);
# the browser build has none.
if(EMSCRIPTEN)
  tamburel_library(game "${GAME_SOURCES}" engine)
else()
  tamburel_library(game "${GAME_SOURCES}" engine engine_headless)
endif()

if(NOT EMSCRIPTEN)
  add_executable(tamburel game/launch/main_desktop.cpp)
  target_link_libraries(tamburel PRIVATE game engine_desktop engine_headless engine_demo)
endif()
