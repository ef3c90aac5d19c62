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
  ${CMAKE_SOURCE_DIR}/tools/assetgen/*.py
  ${CMAKE_SOURCE_DIR}/engine/render/fill_cost.h)  # the cost model the meshes are cut by
list(FILTER TAMBUREL_ASSET_SOURCES EXCLUDE REGEX "/__pycache__/")

set(TAMBUREL_ASSET_STAMP ${CMAKE_BINARY_DIR}/assets.done)
add_custom_command(
  OUTPUT ${TAMBUREL_ASSET_STAMP}
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/assetgen/build.py --out ${TAMBUREL_ASSET_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${TAMBUREL_ASSET_STAMP}
  DEPENDS ${TAMBUREL_ASSET_SOURCES}
  COMMENT "Generating runtime assets into ${TAMBUREL_ASSET_DIR}"
  USES_TERMINAL VERBATIM)

# Then the atlas pages: tools/atlas packs the single images of each group of
# scenes (assets/atlas_groups.json) into pages with "atlases.json" beside
# them. The packer is a host tool of this build; it reruns only when the
# images, the groups, the catalogue or the packer change.
file(GLOB TAMBUREL_ATLAS_PACKER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/atlas/*.cpp)
add_executable(atlas_packer ${TAMBUREL_ATLAS_PACKER_SOURCES})
target_include_directories(atlas_packer PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(atlas_packer SYSTEM PRIVATE ${STB_INCLUDE_DIR})
target_link_libraries(atlas_packer PRIVATE nlohmann_json::nlohmann_json)

set(TAMBUREL_ATLAS_STAMP ${CMAKE_BINARY_DIR}/atlases.done)
add_custom_command(
  OUTPUT ${TAMBUREL_ATLAS_STAMP}
  COMMAND atlas_packer --groups ${CMAKE_SOURCE_DIR}/assets/atlas_groups.json
          --catalogue ${CMAKE_SOURCE_DIR}/assets/catalogue.json --assets ${TAMBUREL_ASSET_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${TAMBUREL_ATLAS_STAMP}
  DEPENDS ${TAMBUREL_ASSET_STAMP} atlas_packer
          ${CMAKE_SOURCE_DIR}/assets/atlas_groups.json ${CMAKE_SOURCE_DIR}/assets/catalogue.json
  COMMENT "Packing atlas pages into ${TAMBUREL_ASSET_DIR}"
  USES_TERMINAL VERBATIM)
add_custom_target(assets ALL DEPENDS ${TAMBUREL_ASSET_STAMP} ${TAMBUREL_ATLAS_STAMP})

# What ships (the browser's download, the Android app's assets): only the
# files the game reads, as the catalogue and the atlas index say, the PNGs
# recompressed losslessly. The script redoes only what changed; its stamp
# changes only when the staged folder did, so a package made from it reruns
# only then.
add_custom_target(shipped_assets ALL
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/atlas/ship_assets.py --assets ${TAMBUREL_ASSET_DIR}
          --catalogue ${CMAKE_SOURCE_DIR}/assets/catalogue.json
          --out ${TAMBUREL_SHIPPED_ASSET_DIR} --stamp ${TAMBUREL_SHIPPED_ASSET_DIR}.changed
  BYPRODUCTS ${TAMBUREL_SHIPPED_ASSET_DIR}.changed
  COMMENT "Staging the shipped assets into ${TAMBUREL_SHIPPED_ASSET_DIR}" VERBATIM)
add_dependencies(shipped_assets assets)

# The tests and the runner read the generated folder, so they wait for it.
# Their targets are made after this file is read, hence the deferred call.
function(tamburel_assets_before_users)
  foreach(t tamburel tamburel_tests)
    if(TARGET ${t})
      add_dependencies(${t} assets shipped_assets)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL tamburel_assets_before_users)
