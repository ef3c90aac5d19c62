/*
 * Puts the NDK's AAsset functions behind the AssetCalls interface, passing each open asset around
 * as a void pointer. The factory makes a global reference to the Java manager, gets the native
 * manager from it and gives both to the object, whose destructor drops the reference.
 */
#include "engine/platform/android/ndk_asset_calls.h"

#ifdef __ANDROID__
#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>

#include "engine/platform/jni/jni_env.h"
#endif

namespace eng {

#ifdef __ANDROID__
namespace {

class NdkAssetCalls : public AssetCalls {
 public:
  NdkAssetCalls(jobject javaManager, AAssetManager* manager) : javaManager_(javaManager), manager_(manager) {}
  ~NdkAssetCalls() override {
    if (JNIEnv* env = jni::currentEnv()) env->DeleteGlobalRef(javaManager_);
  }
  // Streaming: assets are read once, front to back.
  void* open(const char* name) const override {
    return AAssetManager_open(manager_, name, AASSET_MODE_STREAMING);
  }
  int64_t length(void* asset) const override { return AAsset_getLength64(static_cast<AAsset*>(asset)); }
  int read(void* asset, void* buffer, size_t count) const override {
    return AAsset_read(static_cast<AAsset*>(asset), buffer, count);
  }
  void close(void* asset) const override { AAsset_close(static_cast<AAsset*>(asset)); }

 private:
  jobject javaManager_;  // global reference
  AAssetManager* manager_;
};

}  // namespace

std::shared_ptr<const AssetCalls> ndkAssetCallsFromJava(JNIEnv* env, jobject manager) {
  if (!env || !manager) return nullptr;
  // The caller's reference may be a local one that ends with its native call, while the native
  // manager is valid only as long as the Java object lives.
  jobject kept = env->NewGlobalRef(manager);
  AAssetManager* native = kept ? AAssetManager_fromJava(env, kept) : nullptr;
  if (!native) {
    // No NdkAssetCalls owns the reference yet, so it is released by hand.
    if (kept) env->DeleteGlobalRef(kept);
    return nullptr;
  }
  return std::make_shared<NdkAssetCalls>(kept, native);
}
#else
std::shared_ptr<const AssetCalls> ndkAssetCallsFromJava(JNIEnv*, jobject) { return nullptr; }
#endif

}  // namespace eng
