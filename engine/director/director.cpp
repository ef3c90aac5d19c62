#include "engine/director/director.h"

#include <utility>

#include "engine/base/autorelease_pool.h"
#include "engine/director/transition_cross_fade.h"
#include "engine/render/gl_context_state.h"
#include "engine/render/gl_view.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"

namespace eng {

namespace {
// Uploads a frame while images come back after a context loss (one a frame otherwise).
constexpr size_t kRestoreUploadsPerFrame = 3;
// Warm-up steps a frame that shows nothing but a colour: a phone's driver
// builds a variant in a millisecond or two, a software one in 30-150 ms.
constexpr int kWarmupStepsPerFrame = 3;
}  // namespace

Director& Director::instance() {
  static Director* d = new Director();  // never destroyed: nodes may outlive main()
  return *d;
}

Director::Director() : renderer_(std::make_unique<Renderer>()) {
  // Actions advance inside scheduler_.update, with the same step as the timers; the main loop has
  // no separate call for them.
  scheduler_.addSystemUpdate([this](float dt) { actionManager_.update(dt); });
  installNodeServices();
}

void Director::installNodeServices() {
  // The window size is passed as a function, so nodes see the current value even if the view is
  // set later.
  NodeServices::install({&actionManager_, &scheduler_, &eventDispatcher_, [this] { return getWinSize(); }});
}

Director::~Director() = default;

Renderer& Director::getRenderer() { return *renderer_; }

void Director::setOpenGLView(GLView* view) {
  view_ = view;
  if (view_) {
    renderer_->setFrameSize(view_->getFrameSize());
    renderer_->setDesignSize(view_->getDesignResolutionSize());
  }
}

Size Director::getWinSize() const {
  return view_ ? view_->getDesignResolutionSize() : designSizeWithoutView_;
}

Size Director::getFrameSize() const { return view_ ? view_->getFrameSize() : getWinSize(); }

void Director::setAnimationInterval(double seconds) {
  if (seconds > 0) interval_ = seconds;
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (runningScene_) {
    replaceScene(scene);
    return;
  }
  scene->retain();
  runningScene_ = scene;
  enterScene(scene);
  runningScene_->onEnterTransitionDidFinish();
  updateEventRoot();
}

void Director::runWithSceneOnceLoaded(std::vector<std::string> images, std::function<Scene*()> make,
                                      const Color4F& waiting) {
  TextureCache::instance().preloadAsync(images);  // nothing without GL
  waitingScene_ =
      std::make_unique<WaitingScene>(WaitingScene{std::move(images), std::move(make), clearColor_});
  clearColor_ = waiting;
  startWarmup();
  startSceneIfLoaded();
}

void Director::startWarmup() { warmupStep_ = warmup_ && GLContextState::isCurrent() ? warmup_() : nullptr; }

void Director::stepWarmup() {
  for (int i = 0; i < kWarmupStepsPerFrame && warmupStep_; ++i)
    if (warmupStep_(*renderer_)) warmupStep_ = nullptr;
}

void Director::finishWaitingNow() {
  if (!waitingScene_) return;
  TextureCache::instance().finishPreloads();
  while (warmupStep_ && !warmupStep_(*renderer_)) {
  }
  warmupStep_ = nullptr;
  startSceneIfLoaded();
}

bool Director::startSceneIfLoaded() {
  if (!waitingScene_) return true;
  if (warmupStep_) return false;
  const TextureCache& cache = TextureCache::instance();
  for (const std::string& image : waitingScene_->images)
    if (cache.isPreloading(image)) return false;
  const std::unique_ptr<WaitingScene> waiting = std::move(waitingScene_);
  clearColor_ = waiting->clearAfter;
  runWithScene(waiting->make());
  return true;
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (!runningScene_) {
    runWithScene(scene);
    return;
  }
  // Retained before the old request is released: asking twice for the same scene could otherwise
  // destroy it in between.
  scene->retain();
  if (nextScene_) nextScene_->release();  // the later request wins
  nextScene_ = scene;
}

void Director::replaceScene(Scene* scene, float fadeSeconds) {
  if (!scene) return;
  // Nothing to fade from: the first scene just starts.
  if (fadeSeconds <= 0 || !runningScene_) {
    replaceScene(scene);
    return;
  }
  replaceScene(TransitionCrossFade::create(fadeSeconds, scene));
}

bool Director::isInTransition() const { return runningScene_ && runningScene_->isTransition(); }

void Director::enterScene(Scene* scene) {
  scene->onEnter();
  if (sceneObserver_) sceneObserver_(scene);
}

void Director::updateEventRoot() {
  // Touches go to the running scene; none during a cross-fade.
  eventDispatcher_.setRoot(isInTransition() ? nullptr : runningScene_);
}

void Director::setNextScene() {
  Scene* next = nextScene_;
  // Emptied before any scene callback runs, so a scene requested from onEnter stays queued for the
  // next frame.
  nextScene_ = nullptr;
  // A change asked for during a cross-fade ends the fade first.
  if (auto* fade = dynamic_cast<TransitionCrossFade*>(runningScene_)) fade->finishNow();

  // Read after finishNow, which has put the fade's incoming scene into runningScene_ and released
  // the fade.
  Scene* old = runningScene_;
  if (auto* fade = dynamic_cast<TransitionCrossFade*>(next)) {
    // The outgoing scene keeps running under the fade and exits when it ends.
    fade->start(old);
    old->onExitTransitionDidStart();
    runningScene_ = next;
    next->onEnter();
    // The observer hears of the incoming scene, not of the fade. That scene's
    // onEnterTransitionDidFinish waits for finishTransition.
    enterScene(fade->getInScene());
    return;  // `old` is now owned by the fade
  }
  if (old) {
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
  }
  runningScene_ = next;
  enterScene(next);
  next->onEnterTransitionDidFinish();
  // Released last, so the old scene outlives the enter callbacks. A scene replaced by itself has
  // two references here and keeps one.
  if (old) old->release();
  updateEventRoot();
}

void Director::finishTransition(Scene* transition) {
  auto* fade = dynamic_cast<TransitionCrossFade*>(transition);
  if (!fade || runningScene_ != transition) return;
  // Taking the scene empties the fade's pointer; otherwise the fade's destructor would exit and
  // clean up the scene that now runs.
  Scene* in = fade->takeInScene();
  if (!in) return;
  runningScene_ = in;  // takes over the fade's reference to it
  in->onEnterTransitionDidFinish();
  transition->onExit();
  transition->cleanup();
  // This may destroy the fade while its finishNow is still on the stack, so nothing there may
  // touch the fade after this call.
  transition->release();
  updateEventRoot();
}

void Director::contextWillBeLost() {
  if (GLContextState::isCurrent()) RenderTexture::keepPicturesForNextContext();
}

void Director::contextRecreated() {
  const bool imagesNeeded = TextureCache::instance().reloadLostTextures(lastFrameDrawClock_) > 0;
  startWarmup();
  restoringContext_ = imagesNeeded || warmupStep_;
}

void Director::mainLoop() {
  if (animating_ && waitingScene_) {
    TextureCache::instance().pumpPreloads(kRestoreUploadsPerFrame);
    stepWarmup();
    if (!startSceneIfLoaded()) {
      drawScene();  // the waiting colour: no scene yet
      AutoreleasePool::instance().drain();
      return;
    }
  }
  if (animating_ && restoringContext_) {
    // The screen shows nothing yet, so most of a frame can go to uploads and
    // to building the new context's shader variants.
    TextureCache& cache = TextureCache::instance();
    cache.pumpPreloads(kRestoreUploadsPerFrame);
    // A frame that builds a variant draws nothing else: the scene comes the frame after.
    const bool building = bool(warmupStep_);
    stepWarmup();
    restoringContext_ = cache.neededReloadsLeft() > 0 || building;
    drawScene();  // the scene itself once the last image is back and the variants are built
  } else if (animating_) {
    ++frames_;
    totalTime_ = double(frames_) * interval_;
    scheduler_.update(float(interval_));
    if (nextScene_) setNextScene();
    // One preloaded image a frame: an upload is a few milliseconds, a hitch it is not.
    TextureCache::instance().pumpPreloads(1);
    drawScene();
  }
  AutoreleasePool::instance().drain();
}

void Director::drawScene() {
  updateEventRoot();
  if (view_) {
    renderer_->setFrameSize(view_->getFrameSize());
    renderer_->setDesignSize(view_->getDesignResolutionSize());
    view_->makeCurrent();
  }
  renderer_->beginFrame(clearColor_);
  // While images come back after a context loss, drawing would decode them here.
  if (!restoringContext_) {
    lastFrameDrawClock_ = Texture2D::drawClock();
    if (runningScene_) runningScene_->visit(*renderer_, AffineTransform::identity(), 255);
    if (notificationNode_) notificationNode_->visit(*renderer_, AffineTransform::identity(), 255);
  }
  renderer_->endFrame();
  if (view_) view_->swapBuffers();
}

void Director::setNotificationNode(Node* node) {
  // The member changes before the callbacks run, and the local reference keeps the old node alive
  // until its cleanup is done.
  RefPtr<Node> old = std::exchange(notificationNode_, RefPtr<Node>(node));
  if (old) {
    old->onExit();
    old->cleanup();
  }
  if (notificationNode_) notificationNode_->onEnter();
}

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() { animating_ = true; }

void Director::reset() {
  if (nextScene_) {
    nextScene_->release();
    nextScene_ = nullptr;
  }
  if (auto* fade = dynamic_cast<TransitionCrossFade*>(runningScene_)) fade->finishNow();
  if (runningScene_) {
    Scene* old = runningScene_;
    runningScene_ = nullptr;
    old->onExit();
    old->cleanup();
    old->release();
  }
  eventDispatcher_.setRoot(nullptr);
  eventDispatcher_.removeAllEventListeners();
  eventDispatcher_.forgetTouches();
  eventDispatcher_.setEnabled(true);
  actionManager_.clear();
  scheduler_.clear();
  AutoreleasePool::instance().drain();
  installNodeServices();  // a test may have left others in place
  frames_ = 0;
  restoringContext_ = false;
  warmupStep_ = nullptr;
  if (waitingScene_) clearColor_ = std::exchange(waitingScene_, nullptr)->clearAfter;
  totalTime_ = 0;
  animating_ = true;
}

}  // namespace eng
