#pragma once

#include <jni.h>

#include "engine/platform/jni/local_ref_guard.h"

namespace eng {

// A looked-up static Java method, ready to call on `env` (the calling
// thread's). Holds its class as a guarded local reference, released with it.
struct StaticMethod {
  JNIEnv* env = nullptr;
  LocalRefGuard<jclass> cls;
  jmethodID id = nullptr;
  explicit operator bool() const { return id != nullptr; }
};

// Looks a static method up by class path, name and JNI signature, through
// the class-loader cache. Empty, with no pending exception and no reference
// kept, when the class or the method is missing.
StaticMethod lookupStaticMethod(const char* className, const char* method, const char* signature);

}  // namespace eng
