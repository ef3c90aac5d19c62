#pragma once

#include <jni.h>

namespace eng {

// A looked-up static Java method, ready to call on `env` (the calling
// thread's). Owns the local reference to the class and releases it when it
// goes out of scope, so a caller cannot forget to.
struct JniMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;  // local reference, deleted by reset() or the destructor
  jmethodID methodID = nullptr;

  JniMethodInfo() = default;
  ~JniMethodInfo() { reset(); }
  JniMethodInfo(const JniMethodInfo&) = delete;
  JniMethodInfo& operator=(const JniMethodInfo&) = delete;

  void reset() {  // releases the class reference; the info is empty again
    if (env && classID) env->DeleteLocalRef(classID);
    env = nullptr;
    classID = nullptr;
    methodID = nullptr;
  }
};

}  // namespace eng
