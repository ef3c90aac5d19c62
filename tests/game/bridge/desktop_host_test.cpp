// The desktop host: without a JVM the bridges' calls show up as the runner's
// "ad" and "host" events, the banner height is what the game tells the host,
// and the screenshot lands in the writable directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/file_utils.h"
#include "engine/director/director.h"
#include "engine/platform/application.h"
#include "engine/platform/headless/headless_runner.h"
#include "engine/platform/recording_java_host.h"
#include "engine/render/gl_view.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/store/user_default.h"
#include "game/app/game_globals.h"
#include "game/bridge/ad_service_bridge.h"
#include "game/bridge/bridge_class.h"

namespace {

// Launches into an empty scene, asks for the banner squeeze as every scene
// does, and makes a few bridge calls; takes a screenshot on the first frame.
class BridgeProbeApp : public eng::Application {
 public:
  bool applicationDidFinishLaunching() override {
    eng::Director& director = eng::Director::instance();
    heightY = director.getFrameSize().height;
    hasGL = director.getOpenGLView() && director.getOpenGLView()->hasGL();
    squeeze = BridgeClass::scaleMyView();
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    layer->scheduleOnce([](float) { BridgeClass::CaptureScreen(); }, 0, "shot");
    director.runWithScene(scene);
    AdServiceBridge::Show_Banner_Top();
    BridgeClass::SaveMyImage();
    BridgeClass::MoreGame(3);
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}

  float squeeze = 0;
  bool hasGL = false;
};

TEST(DesktopHost, BridgeCallsBecomeRunnerEventsAndTheShotLandsInTheWritableDir) {
  const std::string dir = std::string(TAMBUREL_BINARY_DIR) + "/bridge_test_files/desktop_host/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string savedWritable = eng::FileUtils::instance().writablePath();
  const std::string savedStore = eng::UserDefault::instance().getFilePath();
  const float savedHeightY = heightY;

  eng::HeadlessOptions options;
  options.eventsFile = dir + "events.jsonl";
  options.storeFile = dir + "store.json";
  eng::RecordingJavaHost java;
  java.setAnswer("Get_Banner_Height", "100");
  options.javaHost = &java;
  options.frameWidth = 1000;
  options.frameHeight = 2000;
  options.javaEventTypes[AdServiceBridge::kJavaClass] = "ad";
  BridgeProbeApp app;
  EXPECT_EQ(eng::runHeadless(app, options), 0);

  eng::FileUtils::instance().setWritablePath(savedWritable);
  eng::UserDefault::instance().setFilePath(savedStore);
  heightY = savedHeightY;

  EXPECT_EQ(app.squeeze, 0.95f);
  std::vector<nlohmann::json> calls;
  std::ifstream events(options.eventsFile);
  for (std::string line; std::getline(events, line);) {
    nlohmann::json e = nlohmann::json::parse(line);
    if (e["type"] == "ad" || e["type"] == "host") {
      e.erase("t");
      calls.push_back(e);
    }
  }
  // The per-frame banner query is not an event.
  EXPECT_EQ(calls, (std::vector<nlohmann::json>{
                       {{"type", "ad"}, {"method", "Show_Banner_Top"}},
                       {{"type", "host"}, {"method", "SaveImageAndroidJNI"}, {"arg", "ScreenShot.png"}},
                       {{"type", "host"}, {"method", "moreApps"}, {"arg", BridgeClass::kMoreAppsPackages[2]}},
                   }));
  if (!app.hasGL) GTEST_SKIP() << "no GL in the runner: no screenshot to look for";
  EXPECT_TRUE(std::filesystem::exists(dir + "ScreenShot.png"));
}

}  // namespace
