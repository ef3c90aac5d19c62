/*
 * Keeps one class loader and the id of its loadClass method for the whole process, and finds
 * classes through them. The two globals are set and cleared together, and each change advances the
 * lookup generation so that holders of older classes or method ids can tell they are stale. Local
 * references sit in guards, and Java exceptions are cleared before returning.
 */
#include "engine/platform/jni/class_loader_cache.h"

#include <algorithm>
#include <string>

#include "engine/platform/jni/jni_env.h"

namespace eng {

namespace {

jobject g_classLoader = nullptr;  // global reference
jmethodID g_loadClass = nullptr;  // ClassLoader.loadClass(String)

// Replaces the kept loader by `loader` (a local reference, not taken over).
bool keep(JNIEnv* env, jobject loader) {
  if (!loader) return false;
  LocalRefGuard<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
  jmethodID loadClass =
      loaderClass ? env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;")
                  : nullptr;
  // A local reference would not outlive the native call or work on another thread. The new global
  // reference is made before the old one is deleted, so a failure leaves the old loader in use.
  jobject global = loadClass ? env->NewGlobalRef(loader) : nullptr;
  if (!global) {
    // A failed class or method lookup leaves an exception pending, which must be cleared before
    // further JNI calls.
    jni::clearException(env);
    return false;
  }
  if (g_classLoader) env->DeleteGlobalRef(g_classLoader);
  g_classLoader = global;
  g_loadClass = loadClass;
  jni::nextLookupGeneration();
  return true;
}

// Calls a no-argument method returning an object on `target`; empty on any failure.
LocalRefGuard<jobject> callObjectGetter(JNIEnv* env, jobject target, const char* method,
                                        const char* signature) {
  LocalRefGuard<jclass> cls(env, env->GetObjectClass(target));
  jmethodID id = cls ? env->GetMethodID(cls.get(), method, signature) : nullptr;
  if (!id) {
    jni::clearException(env);
    return {};
  }
  LocalRefGuard<jobject> result(env, env->CallObjectMethod(target, id));
  if (jni::clearException(env)) return {};
  return result;
}

}  // namespace

bool ClassLoaderCache::useLoaderOf(jobject object) {
  JNIEnv* env = jni::currentEnv();
  if (!env || !object) return false;
  LocalRefGuard<jclass> cls(env, env->GetObjectClass(object));
  // The target is the Class object itself, so callObjectGetter looks the method up on
  // java.lang.Class, which declares getClassLoader.
  LocalRefGuard<jobject> loader =
      callObjectGetter(env, cls.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
  // Classes of the bootstrap loader, such as java.lang.String, may report a null loader, which
  // keep turns down.
  return keep(env, loader.get());
}

bool ClassLoaderCache::useContextLoader() {
  JNIEnv* env = jni::currentEnv();
  if (!env) return false;
  LocalRefGuard<jclass> threadClass(env, env->FindClass("java/lang/Thread"));
  jmethodID current = threadClass
                          ? env->GetStaticMethodID(threadClass.get(), "currentThread", "()Ljava/lang/Thread;")
                          : nullptr;
  if (!current) {
    jni::clearException(env);
    return false;
  }
  LocalRefGuard<jobject> thread(env, env->CallStaticObjectMethod(threadClass.get(), current));
  // clearException stands first so that it runs whatever the call returned.
  if (jni::clearException(env) || !thread) return false;
  LocalRefGuard<jobject> loader =
      callObjectGetter(env, thread.get(), "getContextClassLoader", "()Ljava/lang/ClassLoader;");
  return keep(env, loader.get());
}

void ClassLoaderCache::clear() {
  // With nothing kept, the generation stays as it is.
  if (!g_classLoader) return;
  // Deleting needs the VM that made the reference, so jni::setJavaVM calls clear before it
  // switches to the new VM.
  if (JNIEnv* env = jni::currentEnv()) env->DeleteGlobalRef(g_classLoader);
  g_classLoader = nullptr;
  g_loadClass = nullptr;
  jni::nextLookupGeneration();
}

bool ClassLoaderCache::has() { return g_classLoader != nullptr; }

LocalRefGuard<jclass> ClassLoaderCache::findClass(const char* className) {
  JNIEnv* env = jni::currentEnv();
  if (!env || !className) return {};
  if (!g_classLoader) {
    LocalRefGuard<jclass> cls(env, env->FindClass(className));
    if (jni::clearException(env)) return {};
    return cls;
  }
  // ClassLoader.loadClass takes the binary name: dots, not slashes.
  std::string binaryName(className);
  std::replace(binaryName.begin(), binaryName.end(), '/', '.');
  LocalRefGuard<jstring> name(env, env->NewStringUTF(binaryName.c_str()));
  if (!name) {
    jni::clearException(env);
    return {};
  }
  LocalRefGuard<jclass> cls(
      env, static_cast<jclass>(env->CallObjectMethod(g_classLoader, g_loadClass, name.get())));
  // loadClass reports a missing class by throwing ClassNotFoundException, so this check is what
  // makes the result empty.
  if (jni::clearException(env)) return {};
  return cls;
}

}  // namespace eng
