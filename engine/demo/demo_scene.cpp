/*
 * Builds a scene whose pictures are computed in memory as RGBA pixels and handed to textures.
 * init() lays out a backdrop and three discs, each moved by its own scheduled callback, then
 * registers a touch listener that adds another disc at the touched point. makeDisc() serves both
 * the bobbing discs and the touched ones.
 */
#include "engine/demo/demo_scene.h"

#include <cmath>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "engine/render/texture2d.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace eng {

Scene* DemoLayer::createScene() {
  Scene* scene = Scene::create();
  scene->addChild(DemoLayer::create());
  return scene;
}

DemoLayer* DemoLayer::create() {
  auto* layer = new DemoLayer();
  layer->init();
  layer->autorelease();
  return layer;
}

Texture2D* DemoLayer::makeDisc(int d, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(size_t(d) * d * 4);
  // Centre in pixel indices: for d = 160 it is 79.5, midway between pixels 79 and 80, so the disc
  // is symmetric.
  const float c = (d - 1) / 2.0f;
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < d; ++x) {
      // One pixel of soft edge keeps the rim smooth.
      const float dist = std::hypot(x - c, y - c);
      // Opaque up to c - 0.5 from the centre, clear from c + 0.5 on; a pixel exactly c away gets
      // 0.5, stored as alpha 127.
      const float a = std::fmin(1.0f, std::fmax(0.0f, c - dist + 0.5f));
      uint8_t* p = &px[(size_t(y) * d + x) * 4];
      // The colour is written even where alpha is 0, so smoothing across the rim doesn't mix in
      // another colour.
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = uint8_t(a * 255);
    }
  return Texture2D::createWithRGBA(px.data(), d, d, false);
}

bool DemoLayer::init() {
  const Size win = Director::instance().getWinSize();
  const std::vector<uint8_t> cream(4 * 4 * 4, 0);
  std::vector<uint8_t> px = cream;
  for (size_t i = 0; i < px.size(); i += 4) px[i] = 255, px[i + 1] = 246, px[i + 2] = 230, px[i + 3] = 255;
  Sprite* sky = Sprite::createWithTexture(Texture2D::createWithRGBA(px.data(), 4, 4, true));
  // The texture is 4 pixels wide and high, so a scale of size / 4 makes it cover the window.
  sky->setScale(win.width / 4, win.height / 4);
  sky->setPosition(win.width / 2, win.height / 2);
  addChild(sky, -1);

  const uint8_t colours[3][3] = {{233, 30, 99}, {255, 179, 0}, {0, 172, 193}};
  for (int i = 0; i < 3; ++i) {
    Sprite* disc = Sprite::createWithTexture(makeDisc(160, colours[i][0], colours[i][1], colours[i][2]));
    // Quarter points of the width: 192, 384 and 576 when it is 768.
    const float x = win.width * (i + 1) / 4;
    disc->setPosition(x, win.height / 2);
    disc->setName("disc" + std::to_string(i + 1));
    addChild(disc, i);
    // Bob up and down, each a little out of step with the others.
    float phase = float(i);
    disc->schedule(
        [disc, x, phase, win](float) mutable {
          // The phase is the lambda's own copy, hence mutable. It moves a fixed step per call
          // whatever time has passed, so a full bob takes about 188 calls (2 pi * 30).
          phase += 1.0f / 30.0f;
          disc->setPosition(x, win.height / 2 + 80 * std::sin(phase));
        },
        "bob");
  }

  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* touch, Event*) {
    Sprite* pop = Sprite::createWithTexture(makeDisc(96, 142, 36, 170));
    // Touches come in world coordinates, while a child's position is in the layer's space.
    pop->setPosition(convertToNodeSpace(touch->getLocation()));
    pop->setName("pop");
    addChild(pop, 10);
    AudioEngine::instance().playEffect("tap button.mp3");
    log("demo touch %.0f %.0f", touch->getLocation().x, touch->getLocation().y);
    return true;
  };
  Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
  setKeypadEnabled(true);
  return true;
}

void DemoLayer::onKeyReleased(KeyCode key, Event*) {
  if (key == KeyCode::kBack) log("demo back");
}

}  // namespace eng
