#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/node.h"
#include "engine/scheduler/scheduler.h"

namespace eng {

class GLView;
class Node;
class Renderer;
class Scene;

// The scene manager and frame loop. One frame (mainLoop): timers and actions
// advance by the fixed frame interval, a pending scene change takes effect,
// one preloaded image becomes a texture, the running scene is drawn, and
// objects released during the frame die.
// Scene changes asked for in any callback therefore happen after that
// callback's dispatch, never under it.
class Director {
 public:
  static Director& instance();

  Scheduler& getScheduler() { return scheduler_; }
  ActionManager& getActionManager() { return actionManager_; }
  EventDispatcher& getEventDispatcher() { return eventDispatcher_; }
  Renderer& getRenderer();

  // The render view; the director does not own it. Null in pure logic tests.
  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const { return view_; }
  Size getWinSize() const;    // design size in points: the view's, else setDesignSize()'s
  Size getFrameSize() const;  // pixels; the design size when there is no view
  // The design size while there is no view (logic-only runs and tests);
  // nothing (0 x 0) until set.
  void setDesignSize(const Size& points) { designSizeWithoutView_ = points; }

  void setAnimationInterval(double seconds);  // the fixed frame step, 1/60 by default
  double getAnimationInterval() const { return interval_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }
  void setClearColor(const Color4F& c) { clearColor_ = c; }

  void runWithScene(Scene* scene);  // the first scene; no transition
  // The first scene, made once `images` are textures and the warm-up (see
  // setWarmup) is done, so that no frame of the launch decodes an image or
  // builds a shader variant under a scene: the images are decoded on the
  // preloader's worker and, until they are in, frames only clear to
  // `waiting` (the first scene's own colour, not a flash of black) and build
  // a few variants each; they take no touches and the clock stands still.
  // Without GL the scene starts now.
  void runWithSceneOnceLoaded(std::vector<std::string> images, std::function<Scene*()> make,
                              const Color4F& waiting);
  // Starts that scene if all it waits for is done; true when no scene waits.
  bool startSceneIfLoaded();
  // What those frames would do, done now: the decodes waited for, the
  // variants built, the scene started. For the headless runner, whose frames
  // are simulated: its first frame is then the scene's, on any machine.
  void finishWaitingNow();
  void replaceScene(Scene* scene);  // takes effect in the current frame, after the callbacks
  // Replaces with a cross-fade of the two scenes over `seconds`.
  void replaceScene(Scene* scene, float fadeSeconds);
  Scene* getRunningScene() const { return runningScene_; }
  // Drawn over every scene, in window design points (e.g. the desktop's
  // an overlay the desktop shows); retained; null removes it. Gets no touches.
  void setNotificationNode(Node* node);
  Node* getNotificationNode() const { return notificationNode_.get(); }
  bool isInTransition() const;

  // Called with the new scene each time one starts running (its onEnter).
  using SceneObserver = std::function<void(Scene*)>;
  void setSceneObserver(SceneObserver observer) { sceneObserver_ = std::move(observer); }

  void mainLoop();       // one frame
  void drawScene();      // visit and draw the running scene (used by mainLoop)
  void stopAnimation();  // background: frames do nothing until startAnimation()
  void startAnimation();
  bool isAnimating() const { return animating_; }
  uint64_t getFrameCount() const { return frames_; }  // frames that ran
  double getTotalTime() const { return totalTime_; }  // seconds of frames that ran

  // GL context loss (Android drops the context whenever the app leaves the
  // screen; every new surface comes with a new one). Call
  // contextWillBeLost() while the old context is still current, when the
  // platform knows it is going: render targets keep a copy of their
  // pictures. Call contextRecreated() once a new context is current (after
  // GLContextState::contextCreated()): programs and buffers are made again at
  // first use, render targets start from their kept pictures, and every
  // cached image is decoded again on the preloader's worker, those the last
  // frame drew first. Until those are uploaded (a few a frame) frames only
  // clear the screen and the game's clock stands still, so no frame stalls on
  // a decode and nothing moves unseen; the others follow one a frame.
  void contextWillBeLost();
  void contextRecreated();
  // What the GL driver builds per context (shader variants), built in frames
  // that draw nothing else, a few steps a frame: while the first scene waits for
  // its images, and after contextRecreated() before the scene is drawn
  // again. `start` gives a fresh stepper for each context; a step returns
  // true when nothing is left to build. Set it before runWithSceneOnceLoaded.
  using WarmupStep = std::function<bool(Renderer&)>;
  void setWarmup(std::function<WarmupStep()> start) { warmup_ = std::move(start); }
  bool isRestoringContext() const { return restoringContext_; }

  // Ends the running scene and forgets all timers, actions and listeners
  // (shutdown, and fresh state between tests); nodes use the director's
  // services again. Keeps the view.
  void reset();

  // Used by the cross-fade scene when it has run its course.
  void finishTransition(Scene* transition);

 private:
  Director();
  ~Director();
  void installNodeServices();  // makes its scheduler, actions and events the nodes' services
  void setNextScene();
  void enterScene(Scene* scene);
  void updateEventRoot();

  Scheduler scheduler_;
  ActionManager actionManager_;
  EventDispatcher eventDispatcher_;
  std::unique_ptr<Renderer> renderer_;
  GLView* view_ = nullptr;
  Size designSizeWithoutView_;
  Scene* runningScene_ = nullptr;  // retained
  Scene* nextScene_ = nullptr;     // retained
  RefPtr<Node> notificationNode_;
  SceneObserver sceneObserver_;
  double interval_ = 1.0 / 60.0;
  double totalTime_ = 0;
  uint64_t frames_ = 0;
  bool animating_ = true;
  bool restoringContext_ = false;
  std::function<WarmupStep()> warmup_;
  WarmupStep warmupStep_;  // the current context's, until it is done
  void startWarmup();
  void stepWarmup();  // the steps of one frame
  struct WaitingScene {
    std::vector<std::string> images;
    std::function<Scene*()> make;
    Color4F clearAfter;
  };
  std::unique_ptr<WaitingScene> waitingScene_;
  uint64_t lastFrameDrawClock_ = 0;  // Texture2D::drawClock() as the last drawn frame began
  bool displayStats_ = false;
  Color4F clearColor_{0, 0, 0, 1};
};

}  // namespace eng
