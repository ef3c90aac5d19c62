/*
 * Stands the game up inside the test process and takes it down again. SetUp prepares a folder for
 * the test and ends in restartProcess, which rebuilds the view, the globals and the observers.
 * Those observers append to the record vectors that effectsPlayed, count and javaCalls read. They
 * capture this fixture while the singletons holding them outlive it, so TearDown has to detach
 * them before the fixture goes.
 */
#include "tests/game/game_harness.h"

#include <unistd.h>

#include <algorithm>

#include "engine/base/file_utils.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/engine_shutdown.h"
#include "engine/platform/headless/headless_gl_view.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/store/user_default.h"
#include "game/app/game_globals.h"
#include "game/launch/game_application.h"
#include "game/screens/level_screen.h"
#include "game/shell/navigation.h"

using namespace eng;

void GameHarness::SetUp() {
  // The pid keeps test programs running side by side apart, the test name the tests within one.
  // The suite is not part of the path, so same-named tests share it and rely on remove_all to
  // start with an empty store.
  dir_ = std::filesystem::temp_directory_path() /
         ("tamburel-game-" + std::to_string(getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  FileUtils::instance().setAssetRoot(TAMBUREL_ASSET_DIR);
  FileUtils::instance().setWritablePath(dir_.string());
  UserDefault::instance().setFilePath((dir_ / "store.json").string());
  // Made once per test and not in restartProcess, so names asked for before a restart still count
  // in TearDown.
  uncatalogued_ = std::make_unique<UncataloguedRequests>(AssetCatalogue::shared(), &ShippedAssets::shared());
  restartProcess();
}

void GameHarness::restartProcess() {
  Director& d = Director::instance();
  // The director lets go of the old view before it is deleted. On the call from SetUp view_ is
  // still null and the delete does nothing.
  d.reset();
  d.setOpenGLView(nullptr);
  delete view_;
  view_ = new HeadlessGLView("Tamburel", 768, 1024, /*tryGL=*/false);
  d.setOpenGLView(view_);
  resetGameGlobalsForTests();
  setLevelSelectMaker(&LevelScreen::createScene);  // as the launch does
  AudioEngine::instance().reset();
  AudioEngine::instance().setObserver([this](const AudioEngine::Call& c) {
    audio_.push_back(c);
    // The recorded engine opens no file, but a sound played is an asset read all the same.
    if (!c.file.empty()) FileUtils::instance().noteRequest(c.file);
  });
  javaHost_.reset();
  // bannerHeight_ is read here, so a changed value reaches the answer at the next restartProcess.
  javaHost_.setAnswer("Get_Banner_Height", std::to_string(bannerHeight_));
  javaHost_.setObserver([this](const RecordingJavaHost::Call& c) { java_.push_back(c); });
  JavaHost::install(&javaHost_);
  d.setSceneObserver([this](Scene* s) {
    scenes_.push_back(s->getChildren().empty() ? "" : s->getChildren().front()->typeName());
  });
  UserDefault::instance().setFilePath((dir_ / "store.json").string());
  // Comes last to drop calls recorded during the rebuild; records from before the restart go too.
  clearRecords();
}

void GameHarness::TearDown() {
  EXPECT_TRUE(uncatalogued_->names().empty())
      << "asked for names not in the catalogue: " << uncatalogued_->summary();
  EXPECT_TRUE(uncatalogued_->unshipped().empty())
      << "asked for names the shipped assets do not hold: " << uncatalogued_->unshippedSummary();
  uncatalogued_.reset();
  Director& d = Director::instance();
  d.setSceneObserver(nullptr);
  liveAfterShutdown_ = shutDownEngine();
  d.setOpenGLView(nullptr);
  delete view_;
  view_ = nullptr;
  AudioEngine::instance().setObserver(nullptr);
  JavaHost::install(nullptr);
  resetGameGlobalsForTests();
  std::filesystem::remove_all(dir_);
}

void GameHarness::launch() {
  // Kept after launch() returns, so a test can still send it background and foreground events; the
  // next launch(), even in a later test, deletes it.
  static GameApplication* app = nullptr;
  delete app;
  app = new GameApplication();
  app->initGLContextAttrs();
  app->applicationDidFinishLaunching();
}

void GameHarness::run(Scene* scene) {
  Director::instance().runWithScene(scene);
  frames(1);
}

void GameHarness::frames(int n) {
  for (int i = 0; i < n; ++i) Director::instance().mainLoop();
}

void GameHarness::tap(float x, float y) {
  EventDispatcher& in = Director::instance().getEventDispatcher();
  // One frame passes between down and up but none after up, so effects that need a frame show only
  // once the test calls frames().
  in.touchBegan(0, Vec2(x, y));
  frames(1);
  in.touchEnded(0, Vec2(x, y));
}

void GameHarness::back() {
  EventDispatcher& in = Director::instance().getEventDispatcher();
  in.keyPressed(KeyCode::kBack);
  in.keyReleased(KeyCode::kBack);
}

void GameHarness::tapCentre(const Node* node) {
  const Size size = node->getContentSize();
  tapAt(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
}

Node* GameHarness::layer() const {
  Scene* s = Director::instance().getRunningScene();
  if (!s || s->getChildren().empty()) return nullptr;
  return s->getChildren().front();
}

std::string GameHarness::layerType() const {
  // During a transition the layer type is not reported; an empty string means no running scene, or
  // one without children.
  if (Director::instance().isInTransition()) return "transition";
  Node* l = layer();
  return l ? l->typeName() : "";
}

std::vector<std::string> GameHarness::effectsPlayed() const {
  std::vector<std::string> out;
  for (const auto& c : audio_)
    if (c.op == "effect") out.push_back(c.file);
  return out;
}

int GameHarness::javaCalls(const std::string& method) const {
  int n = 0;
  for (const auto& c : java_) n += c.method == method ? 1 : 0;
  return n;
}

void GameHarness::clearRecords() {
  audio_.clear();
  java_.clear();
  scenes_.clear();
}

int GameHarness::count(const std::string& effect) const {
  const auto played = effectsPlayed();
  return int(std::count(played.begin(), played.end(), effect));
}
