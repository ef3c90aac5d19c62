# The engine, one static library per layer. A layer links only the layers
# below it, and it sees their headers through include roots that hold only
# those layers' folders (links made here, under the build folder): an include
# that runs upward fails to compile ("No such file"), it does not merely link.
#
#   base < render, audio, store < scene < actions, scheduler, events
#        < director < ui, particles, skeleton < platform
#        < the backends (headless, desktop with SDL audio, jni) and the demo

# engine_layer(NAME FOLDERS dir... [LINKS target...] [SYSTEM_INCLUDES dir...])
# FOLDERS are below engine/; each folder's own files (not its subfolders)
# belong to the layer. Its headers are seen through build/layers/NAME.
function(engine_layer name)
  layer_library(engine_${name} ${name} engine ${ARGN})
endfunction()

engine_layer(base FOLDERS base LINKS Threads::Threads ${CMAKE_DL_LIBS})
if(ANDROID)
  target_link_libraries(engine_base PUBLIC ${ANDROID_LOG})  # the log goes to logcat
endif()
# Fonts and JPEGs come in two builds: FreeType and libjpeg-turbo (native), or
# stb_truetype and stb_image (web, which reads only the assets packed into it).
if(NOT TAMBUREL_RENDER_READERS)
  set(TAMBUREL_RENDER_READERS native)
endif()
if(TAMBUREL_RENDER_READERS STREQUAL native)
  set(TAMBUREL_RENDER_LIBS PkgConfig::FREETYPE PkgConfig::JPEG)
endif()
engine_layer(render FOLDERS render render/${TAMBUREL_RENDER_READERS}
  LINKS engine_base PkgConfig::GLES2 nlohmann_json::nlohmann_json ${TAMBUREL_RENDER_LIBS} SYSTEM_INCLUDES ${STB_INCLUDE_DIR})
if(TAMBUREL_PLAIN_DRAW)
  target_compile_definitions(engine_render PRIVATE ENG_PLAIN_DRAW)
endif()
if(TAMBUREL_RENDER_READERS STREQUAL web)
  target_compile_definitions(engine_render PRIVATE ENG_STB_JPEG)
endif()
engine_layer(audio FOLDERS audio LINKS engine_base)
engine_layer(store FOLDERS store LINKS engine_base nlohmann_json::nlohmann_json)
engine_layer(scene FOLDERS scene LINKS engine_render)
engine_layer(actions FOLDERS actions LINKS engine_scene)
engine_layer(scheduler FOLDERS scheduler LINKS engine_scene)
engine_layer(events FOLDERS events LINKS engine_scene)
engine_layer(director FOLDERS director LINKS engine_actions engine_scheduler engine_events)
engine_layer(ui FOLDERS ui LINKS engine_director)
# The plist reader and the inflater come in two builds: pugixml and zlib
# (native), or the browser's XML parser and stb's inflater (web).
if(NOT TAMBUREL_PARTICLE_READERS)
  set(TAMBUREL_PARTICLE_READERS native)
endif()
engine_layer(particles FOLDERS particles particles/${TAMBUREL_PARTICLE_READERS}
  LINKS engine_director PkgConfig::PUGIXML ZLIB::ZLIB)
engine_layer(skeleton FOLDERS skeleton LINKS engine_director nlohmann_json::nlohmann_json)
engine_layer(platform FOLDERS platform LINKS engine_director engine_particles engine_audio engine_store)

# Backends, each its own target (the browser's is in cmake/web.cmake).
# Android's: its natives, surface host and asset reader (built on Linux too,
# where the JVM tests drive them; the NDK-only calls compile there to nothing).
if(TAMBUREL_HAVE_JNI)
  if(ANDROID)
    engine_layer(jni FOLDERS platform/jni LINKS engine_platform)
  endif()
  engine_layer(android FOLDERS platform/android LINKS engine_platform engine_jni)
endif()
if(ANDROID)
  # Nothing of the desktop's backends: no SDL, no offscreen EGL.
elseif(NOT EMSCRIPTEN)
  engine_layer(headless FOLDERS platform/headless LINKS engine_ui engine_platform PkgConfig::EGL nlohmann_json::nlohmann_json)
  engine_layer(audio_sdl FOLDERS audio/sdl LINKS engine_audio PkgConfig::SDL2 PkgConfig::SDL2_MIXER)
  engine_layer(desktop FOLDERS platform/desktop LINKS engine_platform engine_audio_sdl PkgConfig::EGL PkgConfig::SDL2)
  if(TAMBUREL_HAVE_JNI)
    engine_layer(jni FOLDERS platform/jni LINKS engine_platform SYSTEM_INCLUDES ${JNI_INCLUDE_DIRS})
  endif()
  engine_layer(demo FOLDERS demo LINKS engine_ui engine_particles engine_skeleton engine_platform)
endif()

# What a game links: every layer up to the platform interfaces.
add_library(engine INTERFACE)
target_link_libraries(engine INTERFACE engine_ui engine_particles engine_skeleton engine_platform)
