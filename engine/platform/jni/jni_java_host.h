#pragma once

#include <jni.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/platform/java_host.h"

namespace eng {

// Java calls through JNI on the VM set in jni_env.h. A method is looked up
// once and kept (a global reference to its class and its id; a method that
// is missing is remembered as missing): some, such as a size query, come
// every frame. The cache is dropped when the VM or the class loader changes.
class JniJavaHost : public JavaHost {
 public:
  JniJavaHost() = default;
  ~JniJavaHost() override;
  JniJavaHost(const JniJavaHost&) = delete;
  JniJavaHost& operator=(const JniJavaHost&) = delete;

  void callStaticVoid(const std::string& className, const std::string& method) override;
  void callStaticVoid(const std::string& className, const std::string& method,
                      const std::string& arg) override;
  std::optional<std::string> callStaticString(const std::string& className,
                                              const std::string& method) override;

  size_t cachedMethods() const { return methods_.size(); }  // lookups kept, found or not
  void forgetMethods();                                     // releases the kept class references

 private:
  struct Method {
    jclass cls = nullptr;  // global reference; null when the lookup failed
    jmethodID id = nullptr;
  };
  // The method on the calling thread's env, looked up on first use; null when missing.
  const Method* method(JNIEnv* env, const std::string& className, const std::string& name,
                       const char* signature);

  using Key = std::tuple<std::string, std::string, std::string>;  // class, method, signature
  using KeyView = std::tuple<std::string_view, std::string_view, std::string_view>;
  // Transparent: a call every frame finds its method without copying the
  // names. Both sides are compared as views (std::less<> over tuples of
  // string and string_view does not compile with clang's standard library).
  struct KeyLess {
    using is_transparent = void;
    static KeyView view(const Key& k) { return {std::get<0>(k), std::get<1>(k), std::get<2>(k)}; }
    static KeyView view(const KeyView& k) { return k; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return view(a) < view(b);
    }
  };
  std::map<Key, Method, KeyLess> methods_;
  uint64_t generation_ = 0;  // jni::lookupGeneration() the cache belongs to
  JavaVM* vm_ = nullptr;     // the VM its references belong to
};

}  // namespace eng
