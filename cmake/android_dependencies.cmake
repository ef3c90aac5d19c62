# The Android build's libraries (the NDK's toolchain file sets ANDROID). A
# studio's machine has the NDK and no Debian, so what the NDK lacks is
# fetched here, pinned to a release:
#   GL ES 2, EGL, zlib, the log and the asset manager: the NDK's own libraries
#   pugixml (the particle plists): built from its release source
#   nlohmann-json and stb (header-only): their release headers
# FreeType and libjpeg-turbo are not needed: the render layer reads fonts and
# JPEGs with stb_truetype and stb_image, as the browser build does, which is
# acceptable for the same reason: it reads only the assets signed into the
# app's own package.
include(FetchContent)
set(FETCHCONTENT_QUIET OFF)
# Every static library ends up in the app's shared one.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# The versions Debian ships, which the desktop build is tested with. Pinned by
# release (pugixml, nlohmann-json) and by commit (stb, which has no releases).
FetchContent_Declare(pugixml
  URL https://github.com/zeux/pugixml/releases/download/v1.13/pugixml-1.13.tar.gz
  DOWNLOAD_EXTRACT_TIMESTAMP TRUE)
FetchContent_Declare(nlohmann_json
  URL https://github.com/nlohmann/json/releases/download/v3.11.2/json.tar.xz
  DOWNLOAD_EXTRACT_TIMESTAMP TRUE)
FetchContent_Declare(stb
  GIT_REPOSITORY https://github.com/nothings/stb.git
  GIT_TAG 8b5f1f3)
set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(pugixml nlohmann_json)
FetchContent_Populate(stb)  # headers only: nothing to build
set(STB_INCLUDE_DIR ${stb_SOURCE_DIR})

find_library(ANDROID_GLES2 GLESv2 REQUIRED)
find_library(ANDROID_EGL EGL REQUIRED)
find_library(ANDROID_LOG log REQUIRED)
find_library(ANDROID_LIB android REQUIRED)
find_package(ZLIB REQUIRED)  # the NDK's sysroot has it
find_package(Threads REQUIRED)

# The names the engine's layers link, as on the desktop.
add_library(PkgConfig::GLES2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::GLES2 PROPERTIES INTERFACE_LINK_LIBRARIES "${ANDROID_GLES2};${ANDROID_EGL}")
add_library(PkgConfig::PUGIXML INTERFACE IMPORTED)
set_target_properties(PkgConfig::PUGIXML PROPERTIES INTERFACE_LINK_LIBRARIES pugixml::pugixml)
set(TAMBUREL_RENDER_READERS web)
set(TAMBUREL_HAVE_JNI ON)  # jni.h is the NDK's
