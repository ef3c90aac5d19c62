#include "engine/scene/scene.h"

#include "engine/director/director.h"

namespace eng {

Scene* Scene::create() {
  auto* s = new Scene();
  s->autorelease();
  return s;
}

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::instance().getWinSize());
}

}  // namespace eng
