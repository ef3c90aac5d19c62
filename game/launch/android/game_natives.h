#pragma once

#include <jni.h>

// The Java classes of the app that native code binds to or calls (slash
// paths; the host activity's is AppActivityClassName).
inline constexpr const char* kSurfaceViewClass = "org/tamburel/game/GameSurfaceView";
inline constexpr const char* kAudioClass = "org/tamburel/game/GameAudio";

// What the app's JNI_OnLoad does after the engine's: binds the activity's
// nativeInit (the start hook) and the engine's surface and asset natives,
// and sends sound to the platform's players. False when a class or a
// native of the app's Java side is missing.
bool registerGameNatives(JNIEnv* env);
