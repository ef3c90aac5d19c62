// Draws a small board of every control into the headless frame and keeps it
// as a PNG, so the look can be checked by eye (the path is printed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "tests/engine/render/gl_test_support.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using eng::Color4B;
using eng::Vec2;

Color4B hsv(float h, float s, float v, uint8_t a = 255) {
  const float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  if (h < 60)
    r = c, g = x;
  else if (h < 120)
    r = x, g = c;
  else if (h < 180)
    g = c, b = x;
  else if (h < 240)
    g = x, b = c;
  else if (h < 300)
    r = x, b = c;
  else
    r = c, b = x;
  return {uint8_t((r + m) * 255), uint8_t((g + m) * 255), uint8_t((b + m) * 255), a};
}

// Coverage of a rounded rectangle at pixel (x, y), for soft edges.
float roundedCoverage(int x, int y, int w, int h, float radius) {
  const float px = x + 0.5f, py = y + 0.5f;
  const float cx = std::clamp(px, radius, w - radius), cy = std::clamp(py, radius, h - radius);
  return std::clamp(radius - std::hypot(px - cx, py - cy) + 0.5f, 0.0f, 1.0f);
}

class UiLook : public UiTest {
 protected:
  // A rounded tile with a lighter top, a darker rim and a hue of its own.
  static std::string tile(const std::string& name, int w, int h, float hue, float value = 0.95f) {
    return paintedImage(name, w, h, [=](int x, int y) {
      const float cover = roundedCoverage(x, y, w, h, 22);
      const float inner = roundedCoverage(x - 5, y - 5, w - 10, h - 10, 17);
      const float shade = value * (1.0f - 0.25f * float(y) / float(h));
      Color4B c =
          inner > 0.5f ? hsv(hue, 0.45f, std::min(1.0f, shade + 0.05f)) : hsv(hue, 0.75f, shade * 0.8f);
      c.a = uint8_t(cover * 255);
      return c;
    });
  }
  static std::string disc(const std::string& name, int d, Color4B rim, Color4B fill) {
    return paintedImage(name, d, d, [=](int x, int y) {
      const float r = std::hypot(x + 0.5f - d / 2.0f, y + 0.5f - d / 2.0f);
      Color4B c = r < d / 2.0f - 5 ? fill : rim;
      c.a = uint8_t(std::clamp(d / 2.0f - r + 0.5f, 0.0f, 1.0f) * 255);
      return c;
    });
  }
};

TEST_F(UiLook, BoardOfControlsRendersToPng) {
  REQUIRE_GL(768, 1024);
  eng::Sprite* bg = eng::Sprite::create(paintedImage(
      "look_bg.png", 64, 64, [](int, int y) { return hsv(20, 0.12f + 0.1f * float(y) / 64.0f, 1.0f); }));
  bg->setScale(12, 16);
  bg->setPosition(384, 512);
  layer->addChild(bg, -10);

  // Left: the dress-up column of thumbnails on their stands.
  eng::Sprite* panel = eng::Sprite::create(tile("look_panel.png", 210, 700, 290, 0.7f));
  panel->setPosition(120, 480);
  layer->addChild(panel);
  auto* view = eng::ui::ScrollView::create();
  view->setContentSize({180, 660});
  view->setInnerContainerSize({180, 10 * 130});
  view->setPosition(30, 150);
  view->setScrollBarOpacity(160);
  const std::string stand = paintedImage("look_stand.png", 140, 36, [](int x, int y) {
    const float r = std::hypot((x - 70) / 70.0f, (y - 18) / 18.0f);
    return Color4B{60, 20, 50, uint8_t(std::clamp((1 - r) * 3, 0.0f, 1.0f) * 190)};
  });
  std::vector<eng::ui::Button*> thumbs;
  for (int k = 0; k < 10; ++k) {
    auto* b = eng::ui::Button::create(tile("look_thumb_" + std::to_string(k) + ".png", 110, 110, 36.0f * k));
    b->setPosition(90, 1300 - 65 - 130.0f * k);
    eng::Sprite* s = eng::Sprite::create(stand);
    s->setPosition(55, 4);
    b->addChild(s, -1);
    thumbs.push_back(b);
    view->addChild(b, 3);
  }
  layer->addChild(view, 3);

  // Top: the settings drawer, opened along the top row.
  const std::string names[] = {"look_gear.png", "look_level.png", "look_sound.png", "look_more.png"};
  for (int i = 0; i < 4; ++i) {
    auto* item = eng::ui::MenuItemImage::create(
        disc(names[i], 90, hsv(200 + 30.0f * i, 0.8f, 0.6f), hsv(200 + 30.0f * i, 0.35f, 1.0f)), "");
    auto* menu = eng::ui::Menu::create(item, nullptr);
    menu->setPosition(300 + 110.0f * i, 958);
    layer->addChild(menu, 100 - i);
  }

  // Middle: a button at rest, one held down (zoomed, pressed image), one not bright.
  const std::string normal = tile("look_button.png", 200, 90, 330),
                    pressed = tile("look_button_p.png", 200, 90, 30);
  for (int i = 0; i < 3; ++i) {
    auto* b = eng::ui::Button::create(normal, pressed, tile("look_button_d.png", 200, 90, 0, 0.6f));
    b->setPressedActionEnabled(true);
    b->setPosition(480, 700 - 130.0f * i);
    if (i == 2) b->setBright(false);
    layer->addChild(b, 5);
  }

  // Hue sliders: lying at the top, standing at the right edge.
  const std::string track = paintedImage("look_track.png", 320, 28, [](int x, int y) {
    Color4B c = hsv(360.0f * float(x) / 320.0f, 0.75f, 0.95f);
    c.a = uint8_t(roundedCoverage(x, y, 320, 28, 14) * 255);
    return c;
  });
  const std::string thumb = disc("look_thumb.png", 48, {120, 60, 90, 255}, {255, 255, 255, 255});
  auto* flat = eng::ui::Slider::create(
      paintedImage("look_track_dim.png", 320, 28,
                   [](int x, int y) {
                     return Color4B{200, 170, 190, uint8_t(roundedCoverage(x, y, 320, 28, 14) * 255)};
                   }),
      track, thumb);
  flat->setMaximumValue(9);
  flat->setValue(3);
  flat->setPosition(384, 860);
  layer->addChild(flat, 2);
  auto* standing = eng::ui::Slider::create(track, track, thumb);
  standing->setMaximumValue(9);
  standing->setValue(6);
  standing->setPosition(700, 570);
  standing->setRotation(90);
  layer->addChild(standing, 2);

  frames(1);
  drag({120, 300}, {120, 520}, 10, false);  // scroll the column part way: tiles cut at the edges
  frames(10);
  up({120, 520});
  down({480, 570});  // hold the middle button
  frames(10);

  eng::Renderer r;
  render_test::setUpRenderer(r, {768, 1024});
  r.beginFrame({0, 0, 0, 1});
  layer->getParent()->visit(r, eng::AffineTransform::identity(), 255);
  r.endFrame();
  const std::string path = render_test::scratchDir() + "ui_look.png";
  ASSERT_TRUE(r.saveFramePng(path));
  std::printf("ui look: %s\n", path.c_str());
  up({480, 570});

  const auto px = r.readFrame();
  auto at = [&](float x, float y) {
    return render_test::framePixelAtPoint(px, {768, 1024}, {768, 1024}, {x, y});
  };
  // The standing slider's thumb sits 6/9 of the way down from its top end (y 730).
  EXPECT_TRUE(render_test::near(at(700, 730 - 320 * 6 / 9.0f), {255, 255, 255, 255}, 8));
  // The held button shows its pressed (orange) image, zoomed past its own box.
  const Color4B held = at(480, 570);
  EXPECT_GT(held.r, held.b + 40);
  EXPECT_NE(at(377, 570), at(100, 1000));
  // The lying slider's progress runs up to the thumb only.
  EXPECT_GT(std::abs(at(250, 860).r - at(500, 860).r) + std::abs(at(250, 860).g - at(500, 860).g), 40);
  EXPECT_TRUE(render_test::near(at(500, 860), {200, 170, 190, 255}, 6));
  // A stand (z -1) peeks out under its thumbnail, and is drawn below it.
  for (eng::ui::Button* b : thumbs) {
    const Vec2 under = b->convertToWorldSpace({55, -6}), inside = b->convertToWorldSpace({55, 8});
    if (under.y < 160 || under.y > 800) continue;
    const Color4B panelColour = at(under.x - 50, under.y), standColour = at(under.x, under.y);
    EXPECT_LT(standColour.r + 30, panelColour.r) << under.y;
    EXPECT_GT(at(inside.x, inside.y).g, standColour.g + 30) << inside.y;
  }
}

}  // namespace
}  // namespace ui_test
