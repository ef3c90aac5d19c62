#pragma once

#include <jni.h>

#include <cstdint>
#include <string>

#include "engine/platform/jni/jni_method_info.h"
#include "engine/platform/jni/local_ref.h"

namespace eng {

// The game's way into the Java side: the process's JavaVM, the calling
// thread's JNIEnv and class lookups that also work from the game's own
// thread. Nothing here leaves a Java exception pending or a local reference
// behind when it fails: a failed lookup is simply "not there".
class JniHelper {
 public:
  // The VM every call goes through (JNI_OnLoad on Android, the test's own VM
  // on desktop). Null forgets the VM and the cached class loader; Java calls
  // then go to the desktop stand-in.
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();

  // The calling thread's JNIEnv, attaching the thread to the VM if it is not
  // yet (it is detached again when the thread ends). Null without a VM or
  // when attaching fails.
  static JNIEnv* getEnv();

  // Caches the class loader that loaded `object`'s class (pass the host
  // activity). FindClass from a thread that was attached natively only sees
  // the system class loader, which does not know the app's classes. False
  // (old loader kept) when `object` is null or has no loader.
  static bool setClassLoaderFrom(jobject object);
  // Caches the calling thread's context class loader: on Android, JNI_OnLoad
  // runs on the app's main thread, whose context loader is the app's. False
  // (old loader kept) when there is none.
  static bool useContextClassLoader();
  // Forgets the cached loader; lookups go back to plain FindClass.
  static void clearClassLoader();
  static bool hasClassLoader();

  // Counts changes of the VM and of the cached loader: a class reference or
  // method id kept from an older generation may no longer be valid.
  static uint64_t lookupGeneration();

  // The class by its slash-separated path ("org/example/Host"), through
  // the cached class loader if there is one. Empty (no pending exception) when
  // the class is missing or there is no VM.
  static LocalRef<jclass> findClass(const char* className);

  // Looks up a static method by name and JNI signature on the calling thread.
  // On success `info` holds the env, the class (released with `info`) and the
  // method. False, `info` empty, no pending exception and no reference kept
  // when the class or the method is missing.
  static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                  const char* signature);

  // The Java string as UTF-8 text (modified UTF-8, as JNI gives it); "" for
  // null. Does not release `text`.
  static std::string jstringToString(JNIEnv* env, jstring text);

  // Clears a pending Java exception; true if there was one.
  static bool clearException(JNIEnv* env);
};

}  // namespace eng
