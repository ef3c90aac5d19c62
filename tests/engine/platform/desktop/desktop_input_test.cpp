#include "engine/platform/desktop/desktop_input.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "engine/render/gl_view.h"

namespace {

using eng::KeyCode;
using eng::Size;
using eng::Vec2;

TEST(DesktopInputTest, KeysMapToTheGamesKeys) {
  const struct {
    SDL_Keycode sdl;
    KeyCode key;
  } cases[] = {
      {SDLK_ESCAPE, KeyCode::kBack}, {SDLK_BACKSPACE, KeyCode::kBack}, {SDLK_AC_BACK, KeyCode::kBack},
      {SDLK_F12, KeyCode::kF12},     {SDLK_RETURN, KeyCode::kEnter},   {SDLK_SPACE, KeyCode::kSpace},
      {SDLK_a, KeyCode::kUnknown},   {SDLK_DELETE, KeyCode::kUnknown}, {SDLK_F11, KeyCode::kUnknown},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::keyCodeForSdlKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

// A view with only the frame-to-design mapping, as the window has it.
class FrameOnlyView : public eng::GLView {
 public:
  FrameOnlyView(Size frame) : GLView("test") {
    setFrameSize(frame.width, frame.height);
    setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::kExactFit);
  }
  bool hasGL() const override { return false; }
};

Vec2 mouseToDesign(Vec2 mouse, Size window, Size drawable) {
  FrameOnlyView view(drawable);
  return view.frameToDesign(eng::windowPointToFramePixel(mouse, window, drawable));
}

TEST(DesktopInputTest, MouseMapsOntoTheStretchedDesignArea) {
  const struct {
    const char* what;
    Size window, drawable;
    Vec2 mouse, design;
  } cases[] = {
      // The default window: 0.75 pixels per point, y flipped.
      {"centre", {576, 768}, {576, 768}, {288, 384}, {384, 512}},
      {"top left", {576, 768}, {576, 768}, {0, 0}, {0, 1024}},
      {"bottom right", {576, 768}, {576, 768}, {576, 768}, {768, 0}},
      // HiDPI: the same window with twice the pixels maps the same points.
      {"hidpi centre", {576, 768}, {1152, 1536}, {288, 384}, {384, 512}},
      {"hidpi corner", {576, 768}, {1152, 1536}, {144, 192}, {192, 768}},
      // A wide window stretches each axis on its own: no border, no crop.
      {"wide", {1000, 500}, {1000, 500}, {250, 125}, {192, 768}},
      {"wide hidpi", {1000, 500}, {2000, 1000}, {1000, 0}, {768, 1024}},
  };
  for (const auto& c : cases) {
    const Vec2 p = mouseToDesign(c.mouse, c.window, c.drawable);
    EXPECT_FLOAT_EQ(p.x, c.design.x) << c.what;
    EXPECT_FLOAT_EQ(p.y, c.design.y) << c.what;
  }
}

TEST(DesktopInputTest, EmptySizesLeaveThePointAlone) {
  const Vec2 p = eng::windowPointToFramePixel({10, 20}, Size(0, 0), Size(100, 100));
  EXPECT_FLOAT_EQ(p.x, 10);
  EXPECT_FLOAT_EQ(p.y, 20);
}

TEST(DesktopInputTest, FingerIdsAreSmallAndFreedWhenTheFingerLifts) {
  eng::FingerIds ids;
  EXPECT_EQ(ids.down(123456789012LL), 1);
  EXPECT_EQ(ids.down(-4), 2);
  EXPECT_EQ(ids.down(123456789012LL), 1);  // a repeated down keeps its id
  EXPECT_EQ(ids.find(-4), 2);
  EXPECT_EQ(ids.up(123456789012LL), 1);
  EXPECT_EQ(ids.find(123456789012LL), -1);
  EXPECT_EQ(ids.up(123456789012LL), -1);
  EXPECT_EQ(ids.down(99), 1);  // the smallest free id
  for (int64_t f = 100; f < 108; ++f) EXPECT_EQ(ids.down(f), int(f - 97));
  EXPECT_EQ(ids.count(), size_t(eng::FingerIds::kMaxFingers));
  EXPECT_EQ(ids.down(500), -1);  // an eleventh finger is ignored
  EXPECT_EQ(ids.up(500), -1);
}

}  // namespace
