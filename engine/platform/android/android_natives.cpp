/*
 * Connects the Java activity and surface view to the engine through JNI. registerAndroidNatives
 * stores the view name and binds two method tables; from then on Java calls land in the small
 * functions here, which convert JNI types and forward to FileUtils or to the one process-wide
 * surface host. Registration has to come before the first surface call, because the host takes its
 * name when that call creates it.
 */
#include "engine/platform/android/android_natives.h"

#include <memory>
#include <string>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/platform/android/android_surface_host.h"
#include "engine/platform/android/ndk_asset_calls.h"
#include "engine/platform/jni/class_loader_cache.h"
#include "engine/platform/jni/jni_env.h"

namespace eng {

namespace {

std::string gViewName = "Game";

// Made with the first surface, for the life of the process: the activity
// may be made again (a rotation, a return from the background), the game not.
AndroidSurfaceHost& host() {
  // The name is read only on this first pass, so a later registration with another name does not
  // rename the host. Nothing deletes the object, so its destructor does not run at exit.
  static AndroidSurfaceHost* h = new AndroidSurfaceHost(gViewName);
  return *h;
}

void JNICALL setAssets(JNIEnv* env, jclass, jobject assetManager, jstring writablePath) {
  const std::string writable = jni::toString(env, writablePath);
  // An empty path leaves the current writable path as it was.
  if (!writable.empty()) FileUtils::instance().setWritablePath(writable);
  if (auto calls = ndkAssetCallsFromJava(env, assetManager)) {
    FileUtils::instance().setAssetRoot("");
    FileUtils::instance().setAssetSource(std::make_shared<AndroidAssetSource>(std::move(calls)));
  } else {
    log("android: no asset manager; assets are read from files");
  }
}

void JNICALL surfaceCreated(JNIEnv*, jclass) { host().surfaceCreated(); }
void JNICALL surfaceChanged(JNIEnv*, jclass, jint width, jint height) {
  host().surfaceChanged(width, height);
}
void JNICALL drawFrame(JNIEnv*, jclass, jlong nanos) { host().drawFrame(nanos); }
void JNICALL touch(JNIEnv*, jclass, jint phase, jint id, jfloat x, jfloat y) {
  // The range must match TouchPhase, 0 (kDown) to 3 (kCancel): a phase of 4 is dropped here,
  // before the cast could yield a value with no enumerator.
  if (phase < 0 || phase > 3) return;
  host().touch(AndroidSurfaceHost::TouchPhase(phase), id, x, y);
}
void JNICALL backKey(JNIEnv*, jclass, jboolean down) { host().backKey(down == JNI_TRUE); }
void JNICALL pause(JNIEnv*, jclass) { host().pause(); }
void JNICALL resume(JNIEnv*, jclass) { host().resume(); }

bool bind(JNIEnv* env, const char* className, const JNINativeMethod* methods, jint count) {
  LocalRefGuard<jclass> cls = ClassLoaderCache::findClass(className);
  if (!cls) {
    log("android: no class %s for its natives", className);
    return false;
  }
  if (env->RegisterNatives(cls.get(), methods, count) != JNI_OK) {
    // A failed RegisterNatives leaves a Java exception pending, and most JNI calls are not allowed
    // until it is cleared, including those of the next bind.
    jni::clearException(env);
    log("android: the natives of %s do not bind", className);
    return false;
  }
  return true;
}

}  // namespace

bool registerAndroidNatives(JNIEnv* env, const char* activityClass, const char* surfaceClass,
                            const char* viewName) {
  if (!env) return false;
  gViewName = viewName ? viewName : "Game";
  const JNINativeMethod activity[] = {
      nativeMethod("nativeSetAssets", "(Landroid/content/res/AssetManager;Ljava/lang/String;)V",
                   reinterpret_cast<void*>(&setAssets)),
  };
  // Each signature must agree with its C++ function after the env and class parameters: (IIFF)V is
  // two jint, two jfloat and no result, as touch takes them.
  const JNINativeMethod surface[] = {
      nativeMethod("nativeSurfaceCreated", "()V", reinterpret_cast<void*>(&surfaceCreated)),
      nativeMethod("nativeSurfaceChanged", "(II)V", reinterpret_cast<void*>(&surfaceChanged)),
      nativeMethod("nativeDrawFrame", "(J)V", reinterpret_cast<void*>(&drawFrame)),
      nativeMethod("nativeTouch", "(IIFF)V", reinterpret_cast<void*>(&touch)),
      nativeMethod("nativeBackKey", "(Z)V", reinterpret_cast<void*>(&backKey)),
      nativeMethod("nativePause", "()V", reinterpret_cast<void*>(&pause)),
      nativeMethod("nativeResume", "()V", reinterpret_cast<void*>(&resume)),
  };
  // Both binds run before the results are combined, so a failure in the first still lets the
  // second bind and log. After a false result one class may therefore be bound.
  const bool a = bind(env, activityClass, activity, jint(std::size(activity)));
  const bool s = bind(env, surfaceClass, surface, jint(std::size(surface)));
  return a && s;
}

}  // namespace eng
