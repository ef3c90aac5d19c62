/*
 * Builds an auto-released node that takes the window's size once, at construction.
 */
#include "engine/scene/scene.h"

#include "engine/scene/node_services.h"

namespace eng {

Scene* Scene::create() {
  auto* s = new Scene();
  s->autorelease();
  return s;
}

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  // An unset callback leaves Node's initial size.
  if (const auto& windowSize = NodeServices::current().windowSize) setContentSize(windowSize());
}

}  // namespace eng
