/*
 * Sizes a node to the window, routes key releases to it, and wraps its drawing in up to two nested
 * cached runs. visit() opens the runs and hands the traversal to Node::visit(), which calls back
 * reachingZ() as the z-order rises; inRun_ carries the state between them.
 */
#include "engine/scene/layer.h"

#include "engine/render/draw_cache.h"
#include "engine/render/renderer.h"
#include "engine/scene/node_services.h"

namespace eng {

Layer* Layer::create() {
  auto* l = new Layer();
  l->init();
  l->autorelease();
  return l;
}

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  if (const auto& windowSize = NodeServices::current().windowSize) setContentSize(windowSize());
}

Layer::~Layer() = default;

bool Layer::init() { return true; }

void Layer::setCachedBelowZ(int z) {
  cachedBelowZ_ = z;
  if (z == INT_MIN) {
    // Moving the cut between two real z values keeps the existing cache; INT_MIN drops it.
    cache_.reset();
  } else if (!cache_) {
    cache_ = std::make_unique<DrawCache>();
  }
}

void Layer::setCachedWhole(bool on) {
  if (!on) {
    wholeCache_.reset();
  } else if (!wholeCache_) {
    wholeCache_ = std::make_unique<DrawCache>();
  }
}

void Layer::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
  if ((!cache_ && !wholeCache_) || !isVisible()) return Node::visit(renderer, parentTransform, parentOpacity);
  if (wholeCache_) renderer.beginCachedRun();
  // The children below the cut (and the layer's own draw, at z 0) are one cached run.
  if (cache_) {
    renderer.beginCachedRun();
    inRun_ = true;
  }
  Node::visit(renderer, parentTransform, parentOpacity);
  // Closes the backdrop's run when no child reached the cut. It must end before the whole-layer
  // run, which was opened first.
  endRun(renderer);
  if (wholeCache_) renderer.endCachedRun(*wholeCache_);
}

// With a cut of 10 and children at -1, 0 and 10, the run ends just before the child at 10 is
// visited; later calls find inRun_ false.
void Layer::reachingZ(Renderer& renderer, int z) {
  if (z >= cachedBelowZ_) endRun(renderer);
}

void Layer::endRun(Renderer& renderer) {
  if (!inRun_) return;
  inRun_ = false;
  renderer.endCachedRun(*cache_);
}

void Layer::setKeypadEnabled(bool enabled) {
  keypadEnabled_ = enabled;
  NodeListeners* listeners = NodeServices::current().listeners;
  if (!listeners) return;
  if (!enabled) return listeners->setKeyReleasedHandler(this, nullptr);
  listeners->setKeyReleasedHandler(this, [this](KeyCode key, Event* event) { onKeyReleased(key, event); });
}

void Layer::onKeyReleased(KeyCode, Event*) {}

void Layer::cleanup() {
  Node::cleanup();  // removes the key handler with the other listeners
  keypadEnabled_ = false;
}

}  // namespace eng
