#include "engine/director/transition_cross_fade.h"

#include <algorithm>
#include <cmath>

#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "engine/scene/render_texture.h"

namespace eng {

TransitionCrossFade* TransitionCrossFade::create(float seconds, Scene* incoming) {
  if (!incoming) return nullptr;
  auto* t = new TransitionCrossFade();
  t->duration_ = std::max(0.0f, seconds);
  incoming->retain();
  t->in_ = incoming;
  t->autorelease();
  return t;
}

TransitionCrossFade::~TransitionCrossFade() {
  dropOutScene();
  if (in_) {
    // A fade overridden before it started never entered its scene.
    if (in_->isRunning()) in_->onExit();
    in_->cleanup();
    in_->release();
  }
}

void TransitionCrossFade::start(Scene* outgoing) { out_ = outgoing; }

void TransitionCrossFade::onEnter() {
  Scene::onEnter();
  scheduleUpdate();
}

float TransitionCrossFade::getProgress() const {
  if (finished_ || duration_ <= 0) return 1.0f;
  return float(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

void TransitionCrossFade::update(float dt) {
  if (finished_) return;
  elapsed_ += dt;
  if (elapsed_ + 1e-6 >= duration_) finishNow();
}

void TransitionCrossFade::dropOutScene() {
  if (!out_) return;
  Scene* out = out_;
  out_ = nullptr;
  out->onExit();
  out->cleanup();
  out->release();
}

void TransitionCrossFade::finishNow() {
  if (finished_) return;
  finished_ = true;
  dropOutScene();
  Director::instance().finishTransition(this);
}

Scene* TransitionCrossFade::takeInScene() {
  Scene* in = in_;
  in_ = nullptr;
  return in;
}

void TransitionCrossFade::visit(Renderer& renderer, const AffineTransform& parentTransform,
                                uint8_t parentOpacity) {
  const auto alpha = uint8_t(std::lround(255.0f * getProgress()));
  if (!renderer.hasGL()) {
    if (out_) out_->visit(renderer, parentTransform, parentOpacity);
    if (in_) in_->visit(renderer, parentTransform, uint8_t(unsigned(alpha) * parentOpacity / 255));
    return;
  }
  // The outgoing scene is drawn as usual once more, and that frame is copied
  // into a texture; then it fades out as that still picture over the live
  // incoming scene: in * a + out * (1 - a) is the cross-fade, at the cost of
  // one scene and one quad a frame, and no frame draws a scene twice.
  if (!pictured_ && out_) {
    pictured_ = true;
    out_->visit(renderer, parentTransform, parentOpacity);
    pictureFrame(renderer);
    return;
  }
  if (in_ && alpha > 0) in_->visit(renderer, parentTransform, parentOpacity);
  if (alpha == 255) return;
  if (!canvas_) {
    if (out_) out_->visit(renderer, parentTransform, parentOpacity);
    return;
  }
  canvas_->setOpacity(uint8_t(255 - alpha));
  canvas_->visit(renderer, parentTransform, parentOpacity);
}

void TransitionCrossFade::pictureFrame(Renderer& renderer) {
  const Size win = Director::instance().getWinSize();
  const Size& frame = renderer.frameSize();
  if (win.empty() || frame.empty()) return;
  // At the frame's own resolution, scaled back onto the window's points.
  canvas_ = RenderTexture::create(renderer, int(frame.width), int(frame.height));
  if (!canvas_ || !canvas_->copyFromCurrentTarget()) {
    canvas_.reset();
    return;
  }
  canvas_->setScale(win.width / frame.width, win.height / frame.height);
  canvas_->setPosition(Vec2(win.width / 2, win.height / 2));
}

}  // namespace eng
