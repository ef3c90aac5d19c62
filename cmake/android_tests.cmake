# What these machines can check of the Android build without the NDK
# (tests/android/): the Android sources for syntax, the JNI contract of the
# app's real Java classes on the desktop JVM, and the APK packed with
# Debian's Android tools. Include after cmake/jni_tests.cmake.

# The app's Java classes, compiled against stand-ins of the Android classes
# they use (there is no android.jar here), for Java 7: Debian's dex tool
# reads nothing newer.
file(GLOB_RECURSE ANDROID_STUB_JAVA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/android/stubs/*.java
  ${CMAKE_SOURCE_DIR}/tests/android/java/*.java)
file(GLOB_RECURSE ANDROID_APP_JAVA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/android/app/src/main/java/*.java)
set(ANDROID_STUB_CLASSES ${CMAKE_BINARY_DIR}/android_stub_classes)
set(ANDROID_APP_CLASSES ${CMAKE_BINARY_DIR}/android_app_classes)
add_custom_command(OUTPUT ${ANDROID_APP_CLASSES}.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ANDROID_STUB_CLASSES} ${ANDROID_APP_CLASSES}
  COMMAND ${Java_JAVAC_EXECUTABLE} --release 7 -Xlint:-options -encoding UTF-8 -d ${ANDROID_STUB_CLASSES} ${ANDROID_STUB_JAVA}
  COMMAND ${Java_JAVAC_EXECUTABLE} --release 7 -Xlint:all -Xlint:-options -Werror -encoding UTF-8
          -cp ${ANDROID_STUB_CLASSES} -d ${ANDROID_APP_CLASSES} ${ANDROID_APP_JAVA}
  COMMAND ${CMAKE_COMMAND} -E touch ${ANDROID_APP_CLASSES}.stamp
  DEPENDS ${ANDROID_STUB_JAVA} ${ANDROID_APP_JAVA}
  COMMENT "Compiling the Android app's Java classes against stand-ins"
  VERBATIM)
add_custom_target(android_java_classes ALL DEPENDS ${ANDROID_APP_CLASSES}.stamp)

add_executable(android_contract_tests tests/android/jni_contract_test.cpp)
target_include_directories(android_contract_tests PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(android_contract_tests android_java_classes)
target_link_libraries(android_contract_tests PRIVATE game game_android engine_jni engine_headless
  ${JAVA_JVM_LIBRARY} GTest::gtest GTest::gtest_main)
target_compile_definitions(android_contract_tests PRIVATE
  TAMBUREL_ANDROID_CLASSES="${ANDROID_APP_CLASSES}" TAMBUREL_ANDROID_STUBS="${ANDROID_STUB_CLASSES}")
set(_tamburel_android_env "")
if(TAMBUREL_SANITIZE)
  set(_tamburel_android_env "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0")
endif()
gtest_discover_tests(android_contract_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${_tamburel_android_env}")

# The script checks below do not change under the sanitizers: the normal build runs them.
if(TAMBUREL_SANITIZE)
  return()
endif()

# The sources as the NDK's clang sees them (seconds).
find_program(TAMBUREL_CLANGXX clang++)
if(TAMBUREL_CLANGXX AND EXISTS /usr/include/android/android/asset_manager.h)
  add_test(NAME android.syntax COMMAND ${CMAKE_SOURCE_DIR}/tests/android/check_syntax.sh ${CMAKE_BINARY_DIR})
elseif(TAMBUREL_REQUIRE_JNI)
  message(FATAL_ERROR "the Android checks need clang++ and android-platform-frameworks-native-headers")
endif()

# The APK packed from the staged assets and the compiled Java (no native
# library: there is no NDK here), then its contents checked. Needs the assets.
if(TAMBUREL_BUILD_ASSETS OR EXISTS ${TAMBUREL_ASSET_DIR}/atlases.json)
  add_test(NAME android.apk COMMAND ${CMAKE_SOURCE_DIR}/tests/android/pack_apk_test.sh
    --assets ${TAMBUREL_SHIPPED_ASSET_DIR} --classes ${ANDROID_APP_CLASSES} --out ${CMAKE_BINARY_DIR}/android_apk)
endif()

# The Android build's CMake logic, configured on the host (seconds).
add_test(NAME android.configure COMMAND ${CMAKE_SOURCE_DIR}/tests/android/configure_test.sh
  ${CMAKE_BINARY_DIR}/android_configure)
