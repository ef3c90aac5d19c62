#include "engine/platform/jni/jni_helper.h"

#include <algorithm>

#include "engine/platform/jni/jni_java_host.h"

namespace eng {

namespace {

JavaVM* g_vm = nullptr;
jobject g_classLoader = nullptr;  // global reference
jmethodID g_loadClass = nullptr;  // ClassLoader.loadClass(String)
uint64_t g_generation = 1;

// Detaches a thread that getEnv() attached when the thread ends, so that the
// VM does not keep a dead thread (and cannot shut down) because of us.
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

// Replaces the cached loader by `loader` (a local reference, not taken over).
bool cacheClassLoader(JNIEnv* env, jobject loader) {
  if (!loader) return false;
  LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
  jmethodID loadClass =
      loaderClass ? env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;")
                  : nullptr;
  jobject global = loadClass ? env->NewGlobalRef(loader) : nullptr;
  if (!global) {
    JniHelper::clearException(env);
    return false;
  }
  if (g_classLoader) env->DeleteGlobalRef(g_classLoader);
  g_classLoader = global;
  g_loadClass = loadClass;
  ++g_generation;
  return true;
}

// Calls a no-argument method returning an object on `target`; empty on any failure.
LocalRef<jobject> callObjectGetter(JNIEnv* env, jobject target, const char* method, const char* signature) {
  LocalRef<jclass> cls(env, env->GetObjectClass(target));
  jmethodID id = cls ? env->GetMethodID(cls.get(), method, signature) : nullptr;
  if (!id) {
    JniHelper::clearException(env);
    return {};
  }
  LocalRef<jobject> result(env, env->CallObjectMethod(target, id));
  if (JniHelper::clearException(env)) return {};
  return result;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
  if (vm == g_vm) return;
  clearClassLoader();
  g_vm = vm;
  ++g_generation;
}

uint64_t JniHelper::lookupGeneration() { return g_generation; }

JavaVM* JniHelper::getJavaVM() { return g_vm; }

JNIEnv* JniHelper::getEnv() {
  if (!g_vm) return nullptr;
  JNIEnv* env = nullptr;
  const jint status = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (status == JNI_OK) return env;
  if (status != JNI_EDETACHED) return nullptr;
  if (g_vm->AttachCurrentThread(reinterpret_cast<AttachEnvOut>(&env), nullptr) != JNI_OK) return nullptr;
  t_attachment.vm = g_vm;
  return env;
}

bool JniHelper::setClassLoaderFrom(jobject object) {
  JNIEnv* env = getEnv();
  if (!env || !object) return false;
  LocalRef<jclass> cls(env, env->GetObjectClass(object));
  LocalRef<jobject> loader = callObjectGetter(env, cls.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
  return cacheClassLoader(env, loader.get());
}

bool JniHelper::useContextClassLoader() {
  JNIEnv* env = getEnv();
  if (!env) return false;
  LocalRef<jclass> threadClass(env, env->FindClass("java/lang/Thread"));
  jmethodID current = threadClass
                          ? env->GetStaticMethodID(threadClass.get(), "currentThread", "()Ljava/lang/Thread;")
                          : nullptr;
  if (!current) {
    clearException(env);
    return false;
  }
  LocalRef<jobject> thread(env, env->CallStaticObjectMethod(threadClass.get(), current));
  if (clearException(env) || !thread) return false;
  LocalRef<jobject> loader =
      callObjectGetter(env, thread.get(), "getContextClassLoader", "()Ljava/lang/ClassLoader;");
  return cacheClassLoader(env, loader.get());
}

void JniHelper::clearClassLoader() {
  if (g_classLoader) {
    if (JNIEnv* env = getEnv()) env->DeleteGlobalRef(g_classLoader);
  }
  if (g_classLoader) ++g_generation;
  g_classLoader = nullptr;
  g_loadClass = nullptr;
}

bool JniHelper::hasClassLoader() { return g_classLoader != nullptr; }

LocalRef<jclass> JniHelper::findClass(const char* className) {
  JNIEnv* env = getEnv();
  if (!env || !className) return {};
  if (!g_classLoader) {
    LocalRef<jclass> cls(env, env->FindClass(className));
    if (clearException(env)) return {};
    return cls;
  }
  // ClassLoader.loadClass takes the binary name: dots, not slashes.
  std::string binaryName(className);
  std::replace(binaryName.begin(), binaryName.end(), '/', '.');
  LocalRef<jstring> name(env, env->NewStringUTF(binaryName.c_str()));
  if (!name) {
    clearException(env);
    return {};
  }
  LocalRef<jclass> cls(env,
                       static_cast<jclass>(env->CallObjectMethod(g_classLoader, g_loadClass, name.get())));
  if (clearException(env)) return {};
  return cls;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
  info.reset();
  if (!methodName || !signature) return false;
  LocalRef<jclass> cls = findClass(className);
  if (!cls) return false;
  JNIEnv* env = getEnv();
  // Looking a method up initialises the class, which may throw as well.
  jmethodID method = env->GetStaticMethodID(cls.get(), methodName, signature);
  if (clearException(env) || !method) return false;
  info.env = env;
  info.classID = cls.release();
  info.methodID = method;
  return true;
}

std::string JniHelper::jstringToString(JNIEnv* env, jstring text) {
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

bool JniHelper::clearException(JNIEnv* env) {
  if (!env || !env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

}  // namespace eng

#ifdef __ANDROID__
// The Android library's entry point. It lives here rather than in a file of
// its own because the engine is a static library: an object file nothing
// refers to would be left out of the app's shared library, and the VM would
// never be set. (The desktop tests create their own VM and hand it over.)
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  static eng::JniJavaHost host;
  eng::JniHelper::setJavaVM(vm);
  eng::JavaHost::install(&host);
  // System.loadLibrary runs on the app's main thread; its context loader knows
  // the app's classes, which a thread attached from native code cannot find.
  eng::JniHelper::useContextClassLoader();
  return JNI_VERSION_1_6;
}
#endif  // __ANDROID__
