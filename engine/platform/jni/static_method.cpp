#include "engine/platform/jni/static_method.h"

#include "engine/platform/jni/class_loader_cache.h"
#include "engine/platform/jni/jni_env.h"

namespace eng {

StaticMethod lookupStaticMethod(const char* className, const char* method, const char* signature) {
  if (!method || !signature) return {};
  LocalRefGuard<jclass> cls = ClassLoaderCache::findClass(className);
  if (!cls) return {};
  JNIEnv* env = jni::currentEnv();
  // Looking a method up initialises the class, which may throw as well.
  jmethodID id = env->GetStaticMethodID(cls.get(), method, signature);
  if (jni::clearException(env) || !id) return {};
  StaticMethod found;
  found.env = env;
  found.cls = std::move(cls);
  found.id = id;
  return found;
}

}  // namespace eng
