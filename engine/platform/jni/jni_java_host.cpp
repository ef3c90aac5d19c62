#include "engine/platform/jni/jni_java_host.h"

#include "engine/platform/jni/jni_helper.h"
#include "engine/platform/jni/local_ref.h"

namespace eng {

namespace {
constexpr const char* kVoid = "()V";
constexpr const char* kVoidString = "(Ljava/lang/String;)V";
constexpr const char* kString = "()Ljava/lang/String;";
}  // namespace

JniJavaHost::~JniJavaHost() { forgetMethods(); }

void JniJavaHost::forgetMethods() {
  // References of a VM that was replaced went with it.
  JNIEnv* env = vm_ && vm_ == JniHelper::getJavaVM() ? JniHelper::getEnv() : nullptr;
  if (env)
    for (auto& [key, m] : methods_)
      if (m.cls) env->DeleteGlobalRef(m.cls);
  methods_.clear();
}

const JniJavaHost::Method* JniJavaHost::method(JNIEnv* env, const std::string& className,
                                               const std::string& name, const char* signature) {
  if (generation_ != JniHelper::lookupGeneration()) {
    // Another VM or class loader: the same names may be other classes now.
    forgetMethods();
    generation_ = JniHelper::lookupGeneration();
    vm_ = JniHelper::getJavaVM();
  }
  auto key = std::make_tuple(className, name, std::string(signature));
  auto it = methods_.find(key);
  if (it == methods_.end()) {
    Method found;
    JniMethodInfo info;
    if (JniHelper::getStaticMethodInfo(info, className.c_str(), name.c_str(), signature)) {
      found.cls = static_cast<jclass>(env->NewGlobalRef(info.classID));
      found.id = found.cls ? info.methodID : nullptr;
      JniHelper::clearException(env);
    }
    it = methods_.emplace(std::move(key), found).first;
  }
  return it->second.id ? &it->second : nullptr;
}

void JniJavaHost::callStaticVoid(const std::string& className, const std::string& name) {
  JNIEnv* env = JniHelper::getEnv();
  const Method* m = env ? method(env, className, name, kVoid) : nullptr;
  if (!m) return;
  env->CallStaticVoidMethod(m->cls, m->id);
  // An exception thrown on the Java side must not stay pending on the game's
  // thread: every later JNI call would be undefined.
  JniHelper::clearException(env);
}

void JniJavaHost::callStaticVoid(const std::string& className, const std::string& name,
                                 const std::string& arg) {
  JNIEnv* env = JniHelper::getEnv();
  const Method* m = env ? method(env, className, name, kVoidString) : nullptr;
  if (!m) return;
  LocalRef<jstring> text(env, env->NewStringUTF(arg.c_str()));
  if (!text) {
    JniHelper::clearException(env);
    return;
  }
  env->CallStaticVoidMethod(m->cls, m->id, text.get());
  JniHelper::clearException(env);
}

std::optional<std::string> JniJavaHost::callStaticString(const std::string& className,
                                                         const std::string& name) {
  JNIEnv* env = JniHelper::getEnv();
  const Method* m = env ? method(env, className, name, kString) : nullptr;
  if (!m) return std::nullopt;
  LocalRef<jstring> result(env, static_cast<jstring>(env->CallStaticObjectMethod(m->cls, m->id)));
  if (JniHelper::clearException(env)) return std::nullopt;
  return JniHelper::jstringToString(env, result.get());
}

}  // namespace eng
