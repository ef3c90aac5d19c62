#include "engine/platform/jni/jni_env.h"

#include "engine/platform/java_host.h"
#include "engine/platform/jni/class_loader_cache.h"
#include "engine/platform/jni/jni_java_host.h"

namespace eng::jni {

namespace {

JavaVM* g_vm = nullptr;
uint64_t g_generation = 1;

// Detaches a thread that currentEnv() attached when the thread ends, so that
// the VM does not keep a dead thread (and cannot shut down) because of us.
struct ThreadAttachment {
  JavaVM* vm = nullptr;
  ~ThreadAttachment() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local ThreadAttachment t_attachment;

// AttachCurrentThread's out parameter: JNIEnv** in the NDK's jni.h, void** in the JDK's.
template <typename R, typename Out, typename Args>
Out firstParameter(R (JavaVM::*)(Out, Args));
using AttachEnvOut = decltype(firstParameter(&JavaVM::AttachCurrentThread));

}  // namespace

void setJavaVM(JavaVM* vm) {
  if (vm == g_vm) return;
  ClassLoaderCache::clear();
  g_vm = vm;
  nextLookupGeneration();
}

JavaVM* javaVM() { return g_vm; }

uint64_t lookupGeneration() { return g_generation; }

void nextLookupGeneration() { ++g_generation; }

JNIEnv* currentEnv() {
  if (!g_vm) return nullptr;
  JNIEnv* env = nullptr;
  const jint status = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (status == JNI_OK) return env;
  if (status != JNI_EDETACHED) return nullptr;
  if (g_vm->AttachCurrentThread(reinterpret_cast<AttachEnvOut>(&env), nullptr) != JNI_OK) return nullptr;
  t_attachment.vm = g_vm;
  return env;
}

std::string toString(JNIEnv* env, jstring text) {
  if (!env || !text) return {};
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (!chars) {
    clearException(env);  // out of memory
    return {};
  }
  std::string out(chars);
  env->ReleaseStringUTFChars(text, chars);
  return out;
}

bool clearException(JNIEnv* env) {
  if (!env || !env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

jint onLoad(JavaVM* vm) {
  static JniJavaHost host;
  setJavaVM(vm);
  JavaHost::install(&host);
  // System.loadLibrary runs on the app's main thread; its context loader knows
  // the app's classes, which a thread attached from native code cannot find.
  ClassLoaderCache::useContextLoader();
  return JNI_VERSION_1_6;
}

}  // namespace eng::jni
