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
  // The incoming scene fades in over the outgoing one as one picture: drawn
  // into a texture first, so its own overlapping sprites do not show through
  // each other while it is half transparent.
  const auto alpha = uint8_t(std::lround(255.0f * getProgress()));
  if (out_) out_->visit(renderer, parentTransform, parentOpacity);
  if (!in_) return;
  if (!renderer.hasGL()) {
    in_->visit(renderer, parentTransform, uint8_t(unsigned(alpha) * parentOpacity / 255));
    return;
  }
  if (!canvas_) {
    const Size win = Director::instance().getWinSize();
    canvas_ = RenderTexture::create(renderer, int(win.width), int(win.height));
    if (!canvas_) return;
    canvas_->setPosition(Vec2(win.width / 2, win.height / 2));
  }
  canvas_->beginWithClear(0, 0, 0, 0);
  canvas_->drawNode(in_);
  canvas_->end();
  canvas_->setOpacity(alpha);
  canvas_->visit(renderer, parentTransform, parentOpacity);
}

}  // namespace eng
