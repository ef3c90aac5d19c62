#pragma once

#include <jni.h>

#include <string>

namespace jni_test {

// Keeps count of the JNI local references and UTF-8 buffers that native code
// takes and gives back, by interposing the VM's JNI function table (JVMTI).
// Only calls made outside Java count: whatever Java code and the JDK's own
// natives do while a call into Java runs is freed when that call returns.
// Covers the functions the game's JNI code and these tests use.
class JniRefLedger {
 public:
  // Interposes the table once; "" on success, else what went wrong. Does
  // nothing under -Xcheck:jni (JAVA_TOOL_OPTIONS), whose checked table would
  // end up calling itself through ours; the checks then do the watching.
  static std::string install(JavaVM* vm);
  static bool active();      // installed and counting
  static long localRefs();   // local references created minus deleted
  static long utfBuffers();  // GetStringUTFChars minus ReleaseStringUTFChars
};

}  // namespace jni_test
