// Controls on atlas images: sizes come from the logical image, and what they
// draw matches the single files.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "tests/engine/render/atlas_fixture.h"
#include "tests/engine/render/gl_test_support.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using eng::Size;
using eng::Vec2;
using render_test::atlasFixture;

class AtlasControlsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    render_test::useAssetRoot(atlasFixture().atlas);  // UiTest's TearDown puts its root back
  }
};

TEST_F(AtlasControlsTest, AButtonTouchesOverItsWholeLogicalImage) {
  eng::ui::Button* b = eng::ui::Button::create("Pic.png");  // pixels only in (9, 5, 22, 20) of 40 x 32
  b->setPosition(300, 300);
  b->addTouchEventListener(record("b"));
  layer->addChild(b);
  EXPECT_EQ(b->getContentSize(), Size(40, 32));
  tapAt({282, 286});  // in the image's transparent corner, as with the single file
  EXPECT_EQ(events, (std::vector<std::string>{"b:began", "b:ended"}));
  events.clear();
  tapAt({278, 300});  // just outside
  EXPECT_TRUE(events.empty());
}

TEST_F(AtlasControlsTest, ASliderOnTrimmedImagesDrawsAsWithTheSingleFiles) {
  REQUIRE_GL(256, 256);
  eng::Renderer r;
  render_test::setUpRenderer(r, {256, 256}, {256, 256});
  for (float value : {0.0f, 0.2f, 0.5f, 0.85f, 1.0f}) {
    auto build = [&]() -> eng::Node* {
      // The track is the trimmed "Pic.png" too: the cut of the progress image
      // falls in its transparent margins and inside its pixels.
      eng::ui::Slider* s = eng::ui::Slider::create("Pic.png", "Pic.png", "Star.png");
      s->setValue(value);
      s->setPosition(30, 60);
      s->setScale(5);
      return s;
    };
    const auto single = render_test::drawFromRoot(r, atlasFixture().singles, build);
    const auto atlas = render_test::drawFromRoot(r, atlasFixture().atlas, build);
    EXPECT_TRUE(render_test::samePixels(single, atlas, 256, 1000)) << value;
  }
}

}  // namespace
}  // namespace ui_test
