/*
 * Counts references and buffers by putting hooks into the VM's JNI function table. The install
 * step copies the original table to g_real and then swaps in the hooks; a hook opens a Call,
 * forwards to g_real and changes a counter only if it is the outermost hook on its thread. The
 * nesting depth is kept per thread, but the two counters are shared by the whole process.
 */
#include "tests/engine/platform/jni/jni_ref_ledger.h"

#include <jvmti.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace jni_test {

namespace {

JNINativeInterface_ g_real;  // the VM's own table, which the hooks call
bool g_installed = false;
// Hooks can run on several threads at once, hence the atomics. A difference between two readings
// describes one piece of code only while no other thread takes or frees references.
std::atomic<long> g_localRefs{0};
std::atomic<long> g_utfBuffers{0};
thread_local int t_depth = 0;  // > 0 while a hooked call is running

// Marks a hooked call; `outside` tells whether it came from native code
// rather than from a JDK native running under an earlier call into Java.
struct Call {
  // Initialised before the constructor body raises the depth, so it sees the state before this
  // call. A CallVoidMethodV from native code sees 0 and counts as outside; a FindClass made by a
  // JDK native beneath it sees 1 and does not.
  const bool outside = t_depth == 0;
  Call() { ++t_depth; }
  ~Call() { --t_depth; }
  template <typename R>
  R made(R ref) const {
    // A failed call returns null and has created no reference, so null is not counted.
    if (outside && ref) ++g_localRefs;
    return ref;
  }
};

jclass JNICALL FindClass(JNIEnv* env, const char* name) {
  Call c;
  return c.made(g_real.FindClass(env, name));
}
jclass JNICALL GetObjectClass(JNIEnv* env, jobject obj) {
  Call c;
  return c.made(g_real.GetObjectClass(env, obj));
}
jstring JNICALL NewStringUTF(JNIEnv* env, const char* utf) {
  Call c;
  return c.made(g_real.NewStringUTF(env, utf));
}
jobject JNICALL NewLocalRef(JNIEnv* env, jobject ref) {
  Call c;
  return c.made(g_real.NewLocalRef(env, ref));
}
jthrowable JNICALL ExceptionOccurred(JNIEnv* env) {
  Call c;
  return c.made(g_real.ExceptionOccurred(env));
}
// The variadic C++ wrappers in jni.h, such as NewObject and CallObjectMethod, forward to these V
// functions, so hooking the V form covers them.
jobject JNICALL NewObjectV(JNIEnv* env, jclass cls, jmethodID id, va_list args) {
  Call c;
  return c.made(g_real.NewObjectV(env, cls, id, args));
}
jobjectArray JNICALL NewObjectArray(JNIEnv* env, jsize n, jclass cls, jobject init) {
  Call c;
  return c.made(g_real.NewObjectArray(env, n, cls, init));
}
jobject JNICALL GetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize i) {
  Call c;
  return c.made(g_real.GetObjectArrayElement(env, array, i));
}
jobject JNICALL CallObjectMethodV(JNIEnv* env, jobject obj, jmethodID id, va_list args) {
  Call c;
  return c.made(g_real.CallObjectMethodV(env, obj, id, args));
}
jobject JNICALL CallStaticObjectMethodV(JNIEnv* env, jclass cls, jmethodID id, va_list args) {
  Call c;
  return c.made(g_real.CallStaticObjectMethodV(env, cls, id, args));
}
// Creates no reference itself, but must be hooked to raise the depth; otherwise references made by
// JDK natives under this call would be counted.
void JNICALL CallVoidMethodV(JNIEnv* env, jobject obj, jmethodID id, va_list args) {
  Call c;
  g_real.CallVoidMethodV(env, obj, id, args);
}
void JNICALL CallStaticVoidMethodV(JNIEnv* env, jclass cls, jmethodID id, va_list args) {
  Call c;
  g_real.CallStaticVoidMethodV(env, cls, id, args);
}
// Method lookups may initialise the class, which runs Java code.
jmethodID JNICALL GetMethodID(JNIEnv* env, jclass cls, const char* name, const char* sig) {
  Call c;
  return g_real.GetMethodID(env, cls, name, sig);
}
jmethodID JNICALL GetStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* sig) {
  Call c;
  return g_real.GetStaticMethodID(env, cls, name, sig);
}
void JNICALL DeleteLocalRef(JNIEnv* env, jobject ref) {
  Call c;
  // Mirrors made(): null was never counted, so deleting null must not lower the count.
  if (c.outside && ref) --g_localRefs;
  g_real.DeleteLocalRef(env, ref);
}
const char* JNICALL GetStringUTFChars(JNIEnv* env, jstring s, jboolean* isCopy) {
  Call c;
  const char* chars = g_real.GetStringUTFChars(env, s, isCopy);
  // Counted only when the VM handed out a buffer; null means that there is nothing to release.
  if (c.outside && chars) ++g_utfBuffers;
  return chars;
}
void JNICALL ReleaseStringUTFChars(JNIEnv* env, jstring s, const char* chars) {
  Call c;
  if (c.outside && chars) --g_utfBuffers;
  g_real.ReleaseStringUTFChars(env, s, chars);
}

}  // namespace

std::string JniRefLedger::install(JavaVM* vm) {
  // Installing twice would copy the hooks into g_real, and each hook would then call itself
  // without end.
  if (g_installed) return "";
  const char* toolOptions = std::getenv("JAVA_TOOL_OPTIONS");
  if (toolOptions && std::strstr(toolOptions, "-Xcheck:jni")) return "";
  jvmtiEnv* jvmti = nullptr;
  // Asking GetEnv for a JVMTI version yields a JVMTI environment instead of a JNIEnv.
  if (vm->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK || !jvmti) return "no JVMTI";
  jniNativeInterface* table = nullptr;
  if (jvmti->GetJNIFunctionTable(&table) != JVMTI_ERROR_NONE) return "GetJNIFunctionTable failed";
  // The table is a copy, so the changes below take effect only with SetJNIFunctionTable. The
  // originals must be saved before the entries are overwritten.
  g_real = *table;
  table->FindClass = FindClass;
  table->GetObjectClass = GetObjectClass;
  table->NewStringUTF = NewStringUTF;
  table->NewLocalRef = NewLocalRef;
  table->ExceptionOccurred = ExceptionOccurred;
  table->NewObjectV = NewObjectV;
  table->NewObjectArray = NewObjectArray;
  table->GetObjectArrayElement = GetObjectArrayElement;
  table->CallObjectMethodV = CallObjectMethodV;
  table->CallStaticObjectMethodV = CallStaticObjectMethodV;
  table->CallVoidMethodV = CallVoidMethodV;
  table->CallStaticVoidMethodV = CallStaticVoidMethodV;
  table->GetMethodID = GetMethodID;
  table->GetStaticMethodID = GetStaticMethodID;
  table->DeleteLocalRef = DeleteLocalRef;
  table->GetStringUTFChars = GetStringUTFChars;
  table->ReleaseStringUTFChars = ReleaseStringUTFChars;
  // The VM copies the table it is given, so ours can be freed at once. The result is checked after
  // that, so the memory is returned on failure too.
  const jvmtiError set = jvmti->SetJNIFunctionTable(table);
  jvmti->Deallocate(reinterpret_cast<unsigned char*>(table));
  if (set != JVMTI_ERROR_NONE) return "SetJNIFunctionTable failed";
  g_installed = true;
  return "";
}

bool JniRefLedger::active() { return g_installed; }
long JniRefLedger::localRefs() { return g_localRefs; }
long JniRefLedger::utfBuffers() { return g_utfBuffers; }

}  // namespace jni_test
