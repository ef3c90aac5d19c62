#pragma once

#include <jni.h>

#include <cstdint>
#include <string>

namespace eng::jni {

// The process's JavaVM (JNI_OnLoad on Android, the test's own VM on the
// desktop). Null forgets the VM and the cached class loader.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's JNIEnv, attaching the thread to the VM if it is not
// yet (it is detached again when the thread ends). Null without a VM or
// when attaching fails.
JNIEnv* currentEnv();

// Counts changes of the VM and of the cached class loader: a class reference
// or method id kept from an older generation may no longer be valid.
uint64_t lookupGeneration();
void nextLookupGeneration();

// The Java string as UTF-8 text (modified UTF-8, as JNI gives it); "" for
// null. Does not release `text`.
std::string toString(JNIEnv* env, jstring text);

// What the app's JNI_OnLoad does first: keeps `vm`, sends the Java host
// calls through JNI and caches the app's class loader. Returns the JNI
// version to give back to the VM.
jint onLoad(JavaVM* vm);

// Clears a pending Java exception; true if there was one.
bool clearException(JNIEnv* env);

}  // namespace eng::jni
