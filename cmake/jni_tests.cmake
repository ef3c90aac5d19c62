# The JVM tests: the JNI backend (tests/engine/platform/jni/) and the game's
# bridges (tests/game/**/*_jvm_test.cpp) against a real VM. Only this binary
# links libjvm: on Android the VM is the app's, and on desktop the game talks
# to the recording host. Include after cmake/tests.cmake (needs GTest, JNI, Java).
if(NOT JAVA_JVM_LIBRARY OR NOT Java_JAVAC_EXECUTABLE)
  message(FATAL_ERROR "jni_tests need the JDK's libjvm and javac (openjdk-17-jdk-headless)")
endif()

# The Java side the tests call: compiled into the build folder, not put on the
# VM's class path (the tests load it through a class loader, as an app's
# classes are on Android).
file(GLOB_RECURSE JNI_TEST_JAVA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/engine/platform/jni/java/*.java)
set(JNI_TEST_CLASSES ${CMAKE_BINARY_DIR}/jni_test_classes)
add_custom_command(OUTPUT ${JNI_TEST_CLASSES}.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${JNI_TEST_CLASSES}
  COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror -d ${JNI_TEST_CLASSES} ${JNI_TEST_JAVA}
  COMMAND ${CMAKE_COMMAND} -E touch ${JNI_TEST_CLASSES}.stamp
  DEPENDS ${JNI_TEST_JAVA}
  COMMENT "Compiling the Java classes of the JNI tests"
  VERBATIM)
add_custom_target(jni_test_classes DEPENDS ${JNI_TEST_CLASSES}.stamp)

tamburel_sources(JNI_TEST_SOURCES tests/engine/platform/jni tests/engine/platform/android)
file(GLOB_RECURSE _tamburel_jvm_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/game/*_jvm_test.cpp)
list(APPEND JNI_TEST_SOURCES ${_tamburel_jvm_tests})
add_executable(jni_tests ${JNI_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/engine_test_environment.cpp)
target_include_directories(jni_tests PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(jni_tests jni_test_classes)
target_link_libraries(jni_tests PRIVATE game game_android engine_jni engine_headless ${JAVA_JVM_LIBRARY} GTest::gtest GTest::gtest_main)
target_compile_definitions(jni_tests PRIVATE TAMBUREL_JNI_TEST_CLASSES="${JNI_TEST_CLASSES}")
set(_tamburel_jni_env "")
if(TAMBUREL_SANITIZE)
  # The VM catches its own SIGSEGVs (null checks, safepoints) and keeps memory
  # the leak checker would report.
  set(_tamburel_jni_env "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0")
endif()
gtest_discover_tests(jni_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${_tamburel_jni_env}")
