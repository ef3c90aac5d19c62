# The browser build (scripts/web.sh): the game compiled by emscripten to
# WebAssembly, drawn with WebGL 1, with the generated assets packed beside it.
# Output in this build folder: tamburel.js, tamburel.wasm, tamburel.data and
# index.html with icon.svg (the page that loads them).
# The html5 callbacks and GL calls come from emscripten's own libraries.
engine_layer(web FOLDERS platform/web LINKS engine_platform)

# The download holds the native build's shipped assets (cmake/assets.cmake
# stages them: only what the game reads, PNGs recompressed); their stamp
# changes only when that folder did.
set(TAMBUREL_WEB_ASSET_DIR ${TAMBUREL_SHIPPED_ASSET_DIR})
set(TAMBUREL_WEB_ASSET_STAMP ${TAMBUREL_SHIPPED_ASSET_DIR}.changed)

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

# The page and its icon beside the build's output.
foreach(file index.html icon.svg)
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()
