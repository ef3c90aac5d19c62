/*
 * Passes the scenes' requests on to static Java methods of the host activity, and ad requests to
 * AdServiceBridge. The functions keep no state of their own; they read the director, the globals
 * and the ad service on each call. CaptureScreen writes the picture whose bare file name
 * SaveMyImage and ShareMyImage hand to the host, so the capture has to come first.
 */
#include "game/bridge/bridge_class.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/platform/java_host.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "game/app/game_globals.h"
#include "game/app/praise_sounds.h"
#include "game/bridge/ad_service_bridge.h"

namespace {

void callHost(const char* method) { eng::JavaHost::current().callStaticVoid(AppActivityClassName, method); }

void callHost(const char* method, const std::string& arg) {
  eng::JavaHost::current().callStaticVoid(AppActivityClassName, method, arg);
}

}  // namespace

void BridgeClass::RateGame() { callHost("launchMarket"); }

void BridgeClass::exitGame() { callHost("popup1"); }

void BridgeClass::SaveMyImage() {
  eng::log("Save Image Android JNI");
  callHost("SaveImageAndroidJNI", kScreenShotFile);
}

void BridgeClass::ShareMyImage() {
  eng::log("Share Image Android JNI");
  eng::log("Share Image Android");
  callHost("ShareImageAndroidJNI", kScreenShotFile);
}

void BridgeClass::moreApps(const std::string& package) { callHost("moreApps", package); }

// The banner height is turned from frame pixels into points, then into a share of the window
// height. A banner of 120 on a frame of 1920 with a 1024 point window takes 120 * 1024 / 1920 = 64
// points, and 1 - 64 / 1024 gives 0.9375.
float BridgeClass::scaleMyView() {
  const float b = float(AdServiceBridge::Get_Banner_Height());
  const float h = eng::Director::instance().getWinSize().height;
  if (heightY == 0) return 1.0f;
  // In this order, in single precision: the scene must shrink by exactly the
  // banner's share of the physical frame height.
  return 1.0f - ((b * h) / heightY) / h;
}

void BridgeClass::admobFullAd() { AdServiceBridge::Show_InterstitialAD(); }

void BridgeClass::CaptureScreen() {
  eng::Director& director = eng::Director::instance();
  const eng::Size win = director.getWinSize();
  const std::string path = eng::FileUtils::instance().writablePath() + kScreenShotFile;
  // If no target can be made, the drawing and the save are skipped, but the path is still logged.
  if (eng::RenderTexture* target =
          eng::RenderTexture::create(director.getRenderer(), int(win.width), int(win.height),
                                     eng::RenderTexture::Format::kRGBA8888, false)) {
    target->begin();
    if (eng::Scene* scene = director.getRunningScene()) target->drawNode(scene);
    target->end();
    target->saveToFile(kScreenShotFile, eng::RenderTexture::ImageFormat::kPNG);
  }
  eng::log("File path ::  %s", path.c_str());
}

void BridgeClass::MoreGame(int n) {
  if (n < 1 || n > int(kMoreAppsPackages.size())) return;
  moreApps(kMoreAppsPackages[size_t(n - 1)]);
}

void BridgeClass::Appriciation() {
  // Subtracting 1 below maps 1..7 to the indexes 0..6, so the upper bound must match the length of
  // kPraiseSounds.
  const int value = eng::Random::shared().uniformInt(1, 7);
  eng::AudioEngine::instance().playEffect(kPraiseSounds[value - 1], false, 1.0f, 0.0f, 1.0f);
}

void BridgeClass::Wrong_Appriciation() {
  const int value = eng::Random::shared().uniformInt(1, 3);
  eng::AudioEngine::instance().playEffect(kMistakeSounds[value - 1], false, 1.0f, 0.0f, 1.0f);
}
