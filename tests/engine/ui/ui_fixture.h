#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/ui/widget.h"
#include "tests/engine/base/frame_fixture.h"

namespace ui_test {

// A running one-layer scene, images on disk under a scratch asset root, and
// touches in design points. Images are written once per name.
class UiTest : public core_test::FrameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Name of a solid `w` x `h` PNG of one colour (straight alpha).
  static std::string solidImage(int w, int h, eng::Color4B color = {230, 90, 140, 255});
  // Name of a PNG drawn by `shade(x, y)` (x, y from the top left), kept as `name`.
  using Shader = std::function<eng::Color4B(int x, int y)>;
  static std::string paintedImage(const std::string& name, int w, int h, const Shader& shade);

  static void down(eng::Vec2 p, int id = 0) { dispatcher().touchBegan(id, p); }
  static void move(eng::Vec2 p, int id = 0) { dispatcher().touchMoved(id, p); }
  static void up(eng::Vec2 p, int id = 0) { dispatcher().touchEnded(id, p); }
  static void tapAt(eng::Vec2 p, int id = 0) {
    down(p, id);
    up(p, id);
  }
  // A drag from `from` to `to` in `steps` moves, one frame between moves.
  static void drag(eng::Vec2 from, eng::Vec2 to, int steps, bool release = true);

  // A listener on the layer (under every control) that writes "layer:began".
  void listenOnLayer();

  eng::Layer* layer = nullptr;
  std::vector<std::string> events;  // what the controls' callbacks wrote

  // Writes "name:began" etc. for touch events of a widget.
  eng::ui::Widget::TouchCallback record(const std::string& name);

 private:
  std::string oldRoot_;
};

std::string toString(eng::ui::TouchEventType type);

}  // namespace ui_test
