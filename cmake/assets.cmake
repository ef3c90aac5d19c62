# Runtime assets: tools/assetgen renders the text sources in assets/ into
# TAMBUREL_ASSET_DIR (build/assets, the folder the runner reads by default). The
# generator keeps a stamp per output, so a rebuild redoes only what changed;
# the glob below tells the build when to call it at all.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

if(NOT TAMBUREL_ASSET_DIR)
  set(TAMBUREL_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
endif()
file(GLOB_RECURSE TAMBUREL_ASSET_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/*
  ${CMAKE_SOURCE_DIR}/tools/assetgen/*.py)
list(FILTER TAMBUREL_ASSET_SOURCES EXCLUDE REGEX "/__pycache__/")

set(TAMBUREL_ASSET_STAMP ${CMAKE_BINARY_DIR}/assets.done)
add_custom_command(
  OUTPUT ${TAMBUREL_ASSET_STAMP}
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/assetgen/build.py --out ${TAMBUREL_ASSET_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${TAMBUREL_ASSET_STAMP}
  DEPENDS ${TAMBUREL_ASSET_SOURCES}
  COMMENT "Generating runtime assets into ${TAMBUREL_ASSET_DIR}"
  USES_TERMINAL VERBATIM)
add_custom_target(assets ALL DEPENDS ${TAMBUREL_ASSET_STAMP})

# The tests and the runner read the generated folder, so they wait for it.
# Their targets are made after this file is read, hence the deferred call.
function(tamburel_assets_before_users)
  foreach(t tamburel tamburel_tests)
    if(TARGET ${t})
      add_dependencies(${t} assets)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL tamburel_assets_before_users)
