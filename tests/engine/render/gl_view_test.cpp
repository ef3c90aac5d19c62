#include "engine/render/gl_view.h"

#include <gtest/gtest.h>

#include "tests/engine/base/frame_fixture.h"

namespace core_test {
namespace {

// A view without GL, as in the logic-only mode.
class NoGLView : public eng::GLView {
 public:
  NoGLView() : eng::GLView("test") {}
  bool hasGL() const override { return false; }
};

using GLViewTest = FrameTest;

// Exact fit: each axis is stretched on its own; platform pixels have their
// origin at the top left, design points at the bottom left.
TEST_F(GLViewTest, ExactFitMapsPixelsToDesignPoints) {
  struct Case {
    float frameW, frameH;
    eng::Vec2 pixel, point;
  };
  const Case cases[] = {
      {768, 1024, {0, 0}, {0, 1024}},        {768, 1024, {768, 1024}, {768, 0}},
      {768, 1024, {100, 24}, {100, 1000}},   {1080, 1920, {0, 0}, {0, 1024}},
      {1080, 1920, {1080, 1920}, {768, 0}},  {1080, 1920, {540, 960}, {384, 512}},
      {1080, 1920, {270, 1440}, {192, 256}}, {1536, 2048, {3, 2}, {1.5f, 1023}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.frameW << "x" << c.frameH << " at " << c.pixel.x << "," << c.pixel.y);
    NoGLView view;
    view.setFrameSize(c.frameW, c.frameH);
    view.setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::kExactFit);
    EXPECT_FLOAT_EQ(view.getScaleX(), c.frameW / 768);
    EXPECT_FLOAT_EQ(view.getScaleY(), c.frameH / 1024);
    const eng::Vec2 p = view.frameToDesign(c.pixel);
    EXPECT_NEAR(p.x, c.point.x, 1e-3f);
    EXPECT_NEAR(p.y, c.point.y, 1e-3f);
    const eng::Vec2 back = view.designToFrame(c.point);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
  }
}

TEST_F(GLViewTest, FrameSizeChangeKeepsTheDesignSize) {
  NoGLView view;
  view.setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::kExactFit);
  view.setFrameSize(1080, 1920);  // the surface arrives after the design size is set
  EXPECT_EQ(view.getDesignResolutionSize(), eng::Size(768, 1024));
  EXPECT_NEAR(view.frameToDesign({1080, 0}).x, 768, 1e-3f);
}

TEST_F(GLViewTest, DirectorReportsDesignAndFrameSizeOfItsView) {
  NoGLView view;
  view.setFrameSize(1080, 1920);
  view.setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::kExactFit);
  director().setOpenGLView(&view);
  EXPECT_EQ(director().getWinSize(), eng::Size(768, 1024));
  EXPECT_EQ(director().getFrameSize(), eng::Size(1080, 1920));
  // Layers made now fill the design space, whatever the screen.
  EXPECT_EQ(eng::Layer::create()->getContentSize(), eng::Size(768, 1024));
  runLayerScene();
  frames(2);  // frames run with a view that has no GL
  EXPECT_EQ(director().getFrameCount(), 2u);
  director().setOpenGLView(nullptr);
}

}  // namespace
}  // namespace core_test
