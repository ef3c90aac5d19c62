# The game, one static library per layer, built like the engine's
# (layer_library in CMakeLists.txt): a layer links only the layers below it
# and sees only their headers, so an include that runs upward fails to compile.
#
#   app < bridge, widgets < shell < phases/common < phases < screens < launch
#
# app: globals, settings, design scale; bridge: the Java host and ad service;
# widgets: the hue sprite, the tutorial hand; shell: what every screen and
# phase stands on (the screen layer, its effects, the settings panel, the way
# back to the menus); phases: each activity and their registry; screens: the
# menus; launch: the application object and the binaries' entry points.
set(GAME_ENGINE engine)
if(NOT EMSCRIPTEN AND NOT ANDROID)
  # The fallback render view is the headless one (game/app/render_view_factory.cpp);
  # the browser build and Android attach their own.
  list(APPEND GAME_ENGINE engine_headless)
endif()
function(game_layer name)
  layer_library(game_${name} game_${name} game ${ARGN})
endfunction()
game_layer(app FOLDERS app LINKS ${GAME_ENGINE})
game_layer(bridge FOLDERS bridge LINKS game_app)
game_layer(widgets FOLDERS widgets LINKS game_app)
game_layer(shell FOLDERS shell LINKS game_bridge game_widgets)
game_layer(phase_common FOLDERS phases/common LINKS game_shell)
# An activity is a file pair in phases/ or a folder of its own there.
file(GLOB activity_folders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/phases/*)
set(phase_folders phases)
foreach(folder ${activity_folders})
  get_filename_component(name ${folder} NAME)
  if(IS_DIRECTORY ${folder} AND NOT name STREQUAL "common")
    list(APPEND phase_folders phases/${name})
  endif()
endforeach()
game_layer(phases FOLDERS ${phase_folders} LINKS game_phase_common)
game_layer(screens FOLDERS screens LINKS game_phases)
game_layer(launch FOLDERS launch LINKS game_screens EXCLUDE "/main_(desktop|web|android)\\.cpp$")
# Android's entry points: the natives and sound the app's Java side binds to
# (in the app's shared library, cmake/android.cmake, and in the JVM tests).
if(TAMBUREL_HAVE_JNI)
  game_layer(android FOLDERS launch/android LINKS game_launch engine_android)
endif()

# What the binaries, tests and benchmarks link: the whole game.
add_library(game INTERFACE)
target_link_libraries(game INTERFACE game_launch)

if(NOT EMSCRIPTEN AND NOT ANDROID)
  add_executable(tamburel game/launch/main_desktop.cpp)
  target_link_libraries(tamburel PRIVATE game engine_desktop engine_headless engine_demo)
endif()
