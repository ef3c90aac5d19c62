#include "engine/scene/layer.h"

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

bool Layer::init() { return true; }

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
