#pragma once

#include <jni.h>

#include "engine/platform/jni/local_ref_guard.h"

namespace eng {

// The class loader that knows the app's classes, kept as a global reference.
// FindClass from a thread that was attached natively only sees the system
// class loader, which does not know them. A failure leaves no Java exception
// pending and no reference behind: a class that cannot be had is "not there".
class ClassLoaderCache {
 public:
  // Keeps the loader of `object`'s class (pass the host activity). False (the
  // old loader kept) when `object` is null or has no loader.
  static bool useLoaderOf(jobject object);
  // Keeps the calling thread's context class loader: on Android, JNI_OnLoad
  // runs on the app's main thread, whose context loader is the app's. False
  // (the old loader kept) when there is none.
  static bool useContextLoader();
  static void clear();  // lookups go back to plain FindClass
  static bool has();

  // The class by its slash-separated path ("org/example/Host"), through the
  // kept loader if there is one. Empty when the class is missing or there is no VM.
  static LocalRefGuard<jclass> findClass(const char* className);
};

}  // namespace eng
