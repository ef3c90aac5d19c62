#include "game/launch/game_application.h"

#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/gl_view.h"
#include "engine/render/renderer.h"
#include "engine/store/user_default.h"
#include "game/app/game_globals.h"
#include "game/app/render_view_factory.h"
#include "game/bridge/ad_service_bridge.h"
#include "game/screens/draw_warmup.h"
#include "game/screens/level_screen.h"
#include "game/screens/loading_add.h"
#include "game/shell/navigation.h"

using namespace eng;

void GameApplication::initGLContextAttrs() {
  GLContextAttrs attrs;
  attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
  attrs.depthBits = 24;
  attrs.stencilBits = 8;
  setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
  Director& director = Director::instance();
  if (!director.getOpenGLView()) director.setOpenGLView(createRenderView("Tamburel"));
  GLView* view = director.getOpenGLView();

  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 60);
  if (view) view->setDesignResolutionSize(768, 1024, ResolutionPolicy::kExactFit);

  UserDefault& store = UserDefault::instance();
  if (store.getBoolForKey("FirstTime", false)) {
    levelNo = store.getIntegerForKey("LevelNo", 0);
  } else {
    // One write: a kill between two would leave "FirstTime" set without "LevelNo".
    store.setValues({{"FirstTime", true}, {"LevelNo", -1}});
  }

  heightY = director.getFrameSize().height;
  log("heightY %f", heightY);

  AudioEngine& audio = AudioEngine::instance();
  audio.playBackgroundMusic("Indian_bgWedding.mp3", true);
  audio.setBackgroundMusicVolume(kMusicVolume);

  resetSelectionMaps();
  setLevelSelectMaker(&LevelScreen::createScene);
  AdServiceBridge::Show_Banner_Top();
  // Every shader variant the scenes draw with is built behind a plain
  // colour: at launch while the loading screen's images decode on the worker,
  // and again in each new GL context before the scene is drawn in it.
  director.setWarmup([] {
    return [warmup = std::make_shared<DrawWarmup>()](Renderer& renderer) { return warmup->step(renderer); };
  });
  director.runWithSceneOnceLoaded(loading_add::firstImages(), &loading_add::createScene,
                                  loading_add::kWaitingColour);
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  Director::instance().stopAnimation();
  AudioEngine::instance().pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
  Director::instance().startAnimation();
  AudioEngine::instance().resumeBackgroundMusic();
}
