/*
 * Calls static Java methods by class and method name. Each call takes the calling thread's env,
 * gets the class reference and method id from a cache, and does nothing when either the env or the
 * method is missing. The cache belongs to one lookup generation and one VM, and the first lookup
 * after a change of either empties it.
 */
#include "engine/platform/jni/jni_java_host.h"

#include <functional>
#include <string_view>

#include "engine/platform/jni/jni_env.h"
#include "engine/platform/jni/local_ref_guard.h"
#include "engine/platform/jni/static_method.h"

namespace eng {

namespace {
constexpr const char* kVoid = "()V";
constexpr const char* kVoidString = "(Ljava/lang/String;)V";
constexpr const char* kString = "()Ljava/lang/String;";
}  // namespace

JniJavaHost::~JniJavaHost() { forgetMethods(); }

void JniJavaHost::forgetMethods() {
  // References of a VM that was replaced went with it.
  JNIEnv* env = vm_ && vm_ == jni::javaVM() ? jni::currentEnv() : nullptr;
  if (env)
    for (auto& [key, m] : methods_)
      if (m.cls) env->DeleteGlobalRef(m.cls);
  // Pointers that method() returned earlier point into this map and are dead from here on.
  methods_.clear();
}

const JniJavaHost::Method* JniJavaHost::method(JNIEnv* env, const std::string& className,
                                               const std::string& name, const char* signature) {
  if (generation_ != jni::lookupGeneration()) {
    // Another VM or class loader: the same names may be other classes now.
    forgetMethods();
    generation_ = jni::lookupGeneration();
    // Set after forgetMethods(), which compares the old value to decide whether the kept
    // references can still be deleted.
    vm_ = jni::javaVM();
  }
  auto it = methods_.find(KeyView(className, name, signature));
  if (it == methods_.end()) {
    Method found;
    if (StaticMethod m = lookupStaticMethod(className.c_str(), name.c_str(), signature)) {
      // The local reference in `m` ends with this block, so the cache needs a global one of its
      // own.
      found.cls = static_cast<jclass>(env->NewGlobalRef(m.cls.get()));
      // Without the global reference the id is dropped too, and the entry counts as missing.
      found.id = found.cls ? m.id : nullptr;
      jni::clearException(env);
    }
    // Adding to a std::map moves no other entry, so pointers to methods found earlier stay valid.
    it = methods_.emplace(std::make_tuple(className, name, std::string(signature)), found).first;
  }
  return it->second.id ? &it->second : nullptr;
}

void JniJavaHost::callStaticVoid(const std::string& className, const std::string& name) {
  JNIEnv* env = jni::currentEnv();
  const Method* m = env ? method(env, className, name, kVoid) : nullptr;
  if (!m) return;
  env->CallStaticVoidMethod(m->cls, m->id);
  // An exception thrown on the Java side must not stay pending on the game's
  // thread: every later JNI call would be undefined.
  jni::clearException(env);
}

void JniJavaHost::callStaticVoid(const std::string& className, const std::string& name,
                                 const std::string& arg) {
  JNIEnv* env = jni::currentEnv();
  const Method* m = env ? method(env, className, name, kVoidString) : nullptr;
  if (!m) return;
  LocalRefGuard<jstring> text(env, env->NewStringUTF(arg.c_str()));
  // NewStringUTF gives null with an exception pending when memory runs out.
  if (!text) {
    jni::clearException(env);
    return;
  }
  env->CallStaticVoidMethod(m->cls, m->id, text.get());
  jni::clearException(env);
}

std::optional<std::string> JniJavaHost::callStaticString(const std::string& className,
                                                         const std::string& name) {
  JNIEnv* env = jni::currentEnv();
  const Method* m = env ? method(env, className, name, kString) : nullptr;
  if (!m) return std::nullopt;
  LocalRefGuard<jstring> result(env, static_cast<jstring>(env->CallStaticObjectMethod(m->cls, m->id)));
  // After an exception there is no result to read; a plain Java null goes on to toString()
  // instead.
  if (jni::clearException(env)) return std::nullopt;
  return jni::toString(env, result.get());
}

}  // namespace eng
