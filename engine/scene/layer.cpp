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
    cache_.reset();
  } else if (!cache_) {
    cache_ = std::make_unique<DrawCache>();
  }
}

void Layer::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
  if (!cache_) return Node::visit(renderer, parentTransform, parentOpacity);
  // As Node::visit, with the children below the cut as one cached run.
  if (!isVisible()) return;
  if (getDisplayedOpacity() != uint8_t(unsigned(getOpacity()) * parentOpacity / 255))
    updateDisplayedOpacity(parentOpacity);
  const AffineTransform world = parentTransform.after(getNodeToParentTransform());
  sortAllChildren();
  const std::vector<Node*>& children = getChildren();
  const uint8_t opacity = getDisplayedOpacity();
  bool inRun = true;
  renderer.beginCachedRun();
  auto endRunBefore = [&](int z) {
    if (inRun && z >= cachedBelowZ_) {
      renderer.endCachedRun(*cache_);
      inRun = false;
    }
  };
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    endRunBefore(children[i]->getLocalZOrder());
    children[i]->visit(renderer, world, opacity);
  }
  endRunBefore(0);
  draw(renderer, world);
  for (; i < children.size(); ++i) {
    endRunBefore(children[i]->getLocalZOrder());
    children[i]->visit(renderer, world, opacity);
  }
  endRunBefore(INT_MAX);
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
