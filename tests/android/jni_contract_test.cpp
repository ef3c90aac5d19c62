// The app's real Java classes (android/app/src/main/java) against the native
// side, on a desktop JVM under -Xcheck:jni with stand-ins for the Android
// classes they use: every native they declare binds, and every Java method
// the game calls is there with the signature it calls it with.
#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/android/jni_audio_backend.h"
#include "engine/platform/jni/jni_env.h"
#include "engine/platform/jni/local_ref_guard.h"
#include "game/launch/android/game_natives.h"
#include "game/app/game_globals.h"
#include "game/bridge/ad_service_bridge.h"
#include "game/bridge/bridge_class.h"

namespace {

using eng::LocalRefGuard;

// What the VM prints (its -Xcheck:jni warnings among it).
std::mutex vmOutputMutex;
// Grows for the life of the process and is not cleared between tests, so a warning printed during
// one test also fails the teardown of those that run after it.
std::string vmOutput;
// Stands in for the VM's vfprintf. The VM may print from its own threads, hence the lock. Text
// beyond 2047 characters is cut, but the full length is returned, as vfprintf would do.
jint JNICALL captureVmOutput(FILE*, const char* format, va_list args) {
  char line[2048];
  const int n = std::vsnprintf(line, sizeof line, format, args);
  std::lock_guard lock(vmOutputMutex);
  vmOutput += line;
  return n;
}

JNIEnv* startVm() {
  // One process can hold only one VM, so it is started once and shared by the tests; a failed
  // start is remembered as null and not tried again. A JNIEnv is valid only on its own thread, so
  // the tests must run on the thread that made the first call.
  static JNIEnv* env = [] {
    std::string classPath = "-Djava.class.path=" TAMBUREL_ANDROID_CLASSES ":" TAMBUREL_ANDROID_STUBS;
    JavaVMOption options[4];
    options[0].optionString = classPath.data();
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    // Keeps the VM from installing its handlers for signals such as SIGINT and SIGTERM, which stay
    // with the test program.
    options[2].optionString = const_cast<char*>("-Xrs");
    options[3].optionString = const_cast<char*>("vfprintf");
    // For the "vfprintf" option the VM takes the hook's address from extraInfo, not from the
    // option string.
    options[3].extraInfo = reinterpret_cast<void*>(&captureVmOutput);
    JavaVMInitArgs args{};
    // The zeroed args leave ignoreUnrecognized false, so an option the VM does not know makes the
    // start fail instead of being dropped.
    args.version = JNI_VERSION_1_8;
    args.nOptions = 4;
    args.options = options;
    JavaVM* vm = nullptr;
    JNIEnv* e = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&e), &args) != JNI_OK)
      return static_cast<JNIEnv*>(nullptr);
    eng::jni::onLoad(vm);  // what the app's JNI_OnLoad does first
    return e;
  }();
  return env;
}

class AndroidJniContract : public ::testing::Test {
 protected:
  void SetUp() override {
    env_ = startVm();
    ASSERT_NE(env_, nullptr) << "no JVM";
  }
  // Much JNI misuse raises no exception and shows only as text from -Xcheck:jni, so the captured
  // output is searched as well as the pending exception checked.
  void TearDown() override {
    EXPECT_FALSE(env_->ExceptionCheck());
    std::lock_guard lock(vmOutputMutex);
    EXPECT_EQ(vmOutput.find("WARNING"), std::string::npos) << vmOutput;
    EXPECT_EQ(vmOutput.find("FATAL"), std::string::npos) << vmOutput;
  }
  // The natives `className` (dotted) declares, as "name(descriptor)".
  std::set<std::string> declaredNatives(const char* className) {
    LocalRefGuard<jclass> helper(env_, env_->FindClass("org/tamburel/testing/NativeMethods"));
    jmethodID of =
        env_->GetStaticMethodID(helper.get(), "declaredNatives", "(Ljava/lang/String;)[Ljava/lang/String;");
    LocalRefGuard<jstring> name(env_, env_->NewStringUTF(className));
    LocalRefGuard<jobjectArray> list(
        env_, static_cast<jobjectArray>(env_->CallStaticObjectMethod(helper.get(), of, name.get())));
    std::set<std::string> out;
    // A Java exception or a null list gives an empty set; the exception is cleared so that later
    // JNI calls may run.
    if (eng::jni::clearException(env_) || !list) return out;
    for (jsize i = 0; i < env_->GetArrayLength(list.get()); ++i) {
      // This thread has no native method to return from, which is when the VM would free local
      // references by itself, so each string needs its own guard.
      LocalRefGuard<jstring> s(env_, static_cast<jstring>(env_->GetObjectArrayElement(list.get(), i)));
      out.insert(eng::jni::toString(env_, s.get()));
    }
    return out;
  }
  // Looks the method up without calling it. `cls` is written with slashes, unlike the dotted names
  // declaredNatives takes. The return type is part of the match: "()V" does not find a method that
  // returns a String.
  bool hasStatic(const char* cls, const char* method, const char* signature) {
    LocalRefGuard<jclass> c(env_, env_->FindClass(cls));
    if (eng::jni::clearException(env_) || !c) return false;
    jmethodID id = env_->GetStaticMethodID(c.get(), method, signature);
    // The exception is cleared before the id is looked at, so a missing method leaves nothing
    // pending for the next lookup or for TearDown.
    return !eng::jni::clearException(env_) && id;
  }

  JNIEnv* env_ = nullptr;
};

TEST_F(AndroidJniContract, EveryNativeTheJavaSideDeclaresBinds) {
  ASSERT_TRUE(registerGameNatives(env_)) << vmOutput;
  // The interface between the two sides: what Java declares is exactly what
  // native code binds (RegisterNatives above fails on any it does not declare).
  EXPECT_EQ(declaredNatives("org.tamburel.game.AppActivity"),
            (std::set<std::string>{
                "nativeInit()V", "nativeSetAssets(Landroid/content/res/AssetManager;Ljava/lang/String;)V"}));
  // The sets are compared both ways, so a native added, removed or given other parameters in Java
  // fails here until this list follows. "nativeTouch(IIFF)V", for instance, takes two ints and two
  // floats and returns nothing.
  EXPECT_EQ(declaredNatives("org.tamburel.game.GameSurfaceView"),
            (std::set<std::string>{"nativeSurfaceCreated()V", "nativeSurfaceChanged(II)V",
                                   "nativeDrawFrame(J)V", "nativeTouch(IIFF)V", "nativeBackKey(Z)V",
                                   "nativePause()V", "nativeResume()V"}));
  // These classes are only called from native code and declare no natives of their own.
  EXPECT_TRUE(declaredNatives("org.tamburel.game.GameAudio").empty());
  EXPECT_TRUE(declaredNatives("com.perivo.perivosdk").empty());
}

TEST_F(AndroidJniContract, EveryHostAndAdMethodTheGameCallsIsThereWithItsSignature) {
  const char* ad = AdServiceBridge::kJavaClass;
  // The banner sizes come back as Java strings, so changing the Java methods to return int would
  // break the match even with the names unchanged.
  const struct {
    const char* cls;
    const char* method;
    const char* signature;
  } calls[] = {
      {AppActivityClassName, "launchMarket", "()V"},
      {AppActivityClassName, "popup1", "()V"},
      {AppActivityClassName, "SaveImageAndroidJNI", "(Ljava/lang/String;)V"},
      {AppActivityClassName, "ShareImageAndroidJNI", "(Ljava/lang/String;)V"},
      {AppActivityClassName, "moreApps", "(Ljava/lang/String;)V"},
      {ad, "Get_Banner_Height", "()Ljava/lang/String;"},
      {ad, "Get_Banner_Width", "()Ljava/lang/String;"},
      {ad, "Show_Banner_Top", "()V"},
      {ad, "Show_Banner_Bottom", "()V"},
      {ad, "hide_Banner", "()V"},
      {ad, "Show_Banner", "()V"},
      {ad, "Show_More_Games", "()V"},
      {ad, "Show_Interstitial_AD", "()V"},
      {ad, "Show_Box_Landscape_Right", "()V"},
      {ad, "Show_Box_Landscape_Left", "()V"},
      {ad, "Hide_Box", "()V"},
      {ad, "Show_Box_portrait_Top", "()V"},
      {ad, "Show_Box_portrait_Center", "()V"},
      {ad, "Show_Box_portrait_Bottom", "()V"},
      {ad, "Show_Cross_Full_AD", "()V"},
      {ad, "Coppa_Active", "()V"},
  };
  // EXPECT lets the loop run on after a failure, so one run names every method that does not
  // match.
  for (const auto& c : calls)
    EXPECT_TRUE(hasStatic(c.cls, c.method, c.signature)) << c.cls << "." << c.method << c.signature;
}

TEST_F(AndroidJniContract, TheGamesCallsRunOnTheRealClasses) {
  // The placeholder ad service answers a 0-high banner: no squeeze.
  EXPECT_EQ(AdServiceBridge::Get_Banner_Height(), 0);
  EXPECT_EQ(AdServiceBridge::Get_Banner_Width(), 0);
  AdServiceBridge::Show_Banner_Top();
  AdServiceBridge::Show_interstitial_Cross_Promotion();
  AdServiceBridge::Hide_Banner();
  // The host's calls with no activity on screen do nothing, and throw nothing.
  BridgeClass::RateGame();
  BridgeClass::exitGame();
  BridgeClass::SaveMyImage();
  BridgeClass::ShareMyImage();
  BridgeClass::moreApps("org.example.other");
  EXPECT_FALSE(env_->ExceptionCheck());
}

TEST_F(AndroidJniContract, SoundCallsBindAndRunBeforeThePlayersExist) {
  eng::JniAudioBackend audio(kAudioClass);
  // An unbound backend stays silent too, so without this stop the calls below could pass without
  // reaching Java.
  ASSERT_TRUE(audio.bound());
  audio.playMusic("Indian_bgWedding.mp3", true);
  audio.setMusicVolume(0.2f);
  audio.pauseMusic();
  audio.resumeMusic();
  // The caller picks the effect id, and stopEffect below names the same 4.
  audio.playEffect(4, "tap button.mp3", false, 1.0f, 0.0f, 1.0f);
  audio.stopEffect(4);
  audio.setEffectsVolume(0.5f);
  audio.stopAllEffects();
  audio.stopMusic();
  EXPECT_FALSE(env_->ExceptionCheck());
  // A class that cannot be found must leave the backend unbound with no exception pending;
  // TearDown checks the latter after the silent call.
  eng::JniAudioBackend missing("org/tamburel/game/NoSuchAudio");
  EXPECT_FALSE(missing.bound());
  missing.playEffect(1, "x.mp3", true, 1, 0, 1);  // silent, no exception
}

}  // namespace
