# The browser build (scripts/web.sh): the game compiled by emscripten to
# WebAssembly, drawn with WebGL 1, with the generated assets packed beside it.
# Output in this build folder: tamburel.js, tamburel.wasm, tamburel.data and
# index.html with icon.svg (the page that loads them).
# The html5 callbacks and GL calls come from emscripten's own libraries.
engine_layer(web FOLDERS platform/web LINKS engine_platform)

# The download holds a staged copy of the native build's assets, without the
# generator's stamps and the engine demo's files. Once the engine draws packed
# images from their atlas pages, it holds the pages instead of those images;
# until then, the single images without the pages.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TAMBUREL_WEB_ASSET_DIR ${CMAKE_BINARY_DIR}/web_assets)
set(TAMBUREL_WEB_ASSET_STAMP ${CMAKE_BINARY_DIR}/web_assets.changed)
set(TAMBUREL_WEB_ATLASES)
if(EXISTS ${CMAKE_SOURCE_DIR}/engine/render/sprite_frame_cache.h)
  set(TAMBUREL_WEB_ATLASES --atlases)
endif()
# Runs on every build; the stamp changes only when the staged folder did.
add_custom_target(web_assets
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/atlas/web_assets.py --assets ${TAMBUREL_ASSET_DIR}
          --out ${TAMBUREL_WEB_ASSET_DIR} --stamp ${TAMBUREL_WEB_ASSET_STAMP} ${TAMBUREL_WEB_ATLASES}
  BYPRODUCTS ${TAMBUREL_WEB_ASSET_STAMP}
  COMMENT "Staging the browser build's assets" VERBATIM)

set(TAMBUREL_WEB_AUDIO_LIBRARY ${CMAKE_SOURCE_DIR}/engine/platform/web/library_web_audio.js)
add_executable(tamburel game/launch/main_web.cpp)
target_link_libraries(tamburel PRIVATE game engine_web)
set_target_properties(tamburel PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${TAMBUREL_WEB_AUDIO_LIBRARY};${TAMBUREL_WEB_ASSET_STAMP}"
  # emscripten's JavaScript tools need Debian's node modules (acorn) when linking.
  RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
target_link_options(tamburel PRIVATE
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=[]
  "SHELL:--js-library ${TAMBUREL_WEB_AUDIO_LIBRARY}"
  "SHELL:--preload-file ${TAMBUREL_WEB_ASSET_DIR}@/assets")
add_dependencies(tamburel web_assets)

# The page and its icon beside the build's output.
foreach(file index.html icon.svg)
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()
