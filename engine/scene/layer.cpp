#include "engine/scene/layer.h"

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"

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
  setContentSize(Director::instance().getWinSize());
}

Layer::~Layer() {
  if (keyboardListener_) keyboardListener_->release();
}

bool Layer::init() { return true; }

void Layer::setKeypadEnabled(bool enabled) {
  EventDispatcher& dispatcher = Director::instance().getEventDispatcher();
  if (keyboardListener_) {
    dispatcher.removeEventListener(keyboardListener_);
    keyboardListener_->release();
    keyboardListener_ = nullptr;
  }
  if (!enabled) return;
  keyboardListener_ = EventListenerKeyboard::create();
  keyboardListener_->retain();
  keyboardListener_->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
  dispatcher.addEventListenerWithSceneGraphPriority(keyboardListener_, this);
}

void Layer::onKeyReleased(KeyCode, Event*) {}

void Layer::cleanup() {
  Node::cleanup();  // removes the listener from the dispatcher
  if (keyboardListener_) {
    keyboardListener_->release();
    keyboardListener_ = nullptr;
  }
}

}  // namespace eng
