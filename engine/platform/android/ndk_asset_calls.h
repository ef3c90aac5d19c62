#pragma once

#include <jni.h>

#include <memory>

#include "engine/platform/android/asset_source.h"

namespace eng {

// The asset calls over the NDK's AAssetManager of the Java AssetManager
// `manager` (Android builds only; null elsewhere, or for a null manager).
// A global reference keeps the Java object, and so the native manager, alive
// for as long as the calls are.
std::shared_ptr<const AssetCalls> ndkAssetCallsFromJava(JNIEnv* env, jobject manager);

}  // namespace eng
