# The browser build's libraries. Emscripten brings GL ES 2 (WebGL) and the C
# and C++ libraries; the header-only libraries (stb, nlohmann-json) are
# Debian's, seen through a folder of links so that the rest of /usr/include
# stays out of the way of emscripten's own system headers. There is no
# pugixml or zlib here: the particle layer uses its web readers instead.
set(TAMBUREL_WEB_INCLUDES ${CMAKE_BINARY_DIR}/web-includes)
file(MAKE_DIRECTORY ${TAMBUREL_WEB_INCLUDES})
foreach(dir nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/install_deps.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${TAMBUREL_WEB_INCLUDES}/${dir} SYMBOLIC)
endforeach()
set(STB_INCLUDE_DIR ${TAMBUREL_WEB_INCLUDES}/stb)

# No FreeType or libjpeg either: the render layer reads fonts and JPEGs with
# stb_truetype and stb_image instead.
foreach(target PkgConfig::GLES2 PkgConfig::PUGIXML ZLIB::ZLIB Threads::Threads nlohmann_json::nlohmann_json)
  add_library(${target} INTERFACE IMPORTED)
  # Native builds see these headers in /usr/include whatever they link.
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${TAMBUREL_WEB_INCLUDES})
endforeach()
set(TAMBUREL_PARTICLE_READERS web)
set(TAMBUREL_RENDER_READERS web)
set(TAMBUREL_HAVE_JNI OFF)
