/*
 * Gives the render tests a GL context, simple things to draw and ways to check the result. The
 * context sits in a function static, so the tests of one run share it and each asks for its own
 * size first. Once a frame is read back, framePixelAtPoint finds the pixel for a design point
 * through pixelAt, and near compares its colour.
 */
#include "tests/engine/render/gl_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/platform/headless/egl_context.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"

namespace render_test {

eng::V3F_C4B_T2F_Quad quadOver(const eng::Rect& r, eng::Color4B c) {
  eng::V3F_C4B_T2F_Quad q;
  // v is 1 at the bottom and 0 at the top, so the texture's first row lands on the top edge.
  q.bl = {r.minX(), r.minY(), 0, c, 0, 1};
  q.br = {r.maxX(), r.minY(), 0, c, 1, 1};
  q.tl = {r.minX(), r.maxY(), 0, c, 0, 0};
  q.tr = {r.maxX(), r.maxY(), 0, c, 1, 0};
  return q;
}

eng::EglContext* sharedGL(int width, int height) {
  static std::unique_ptr<eng::EglContext> context;
  static bool tried = false;
  // Creation is tried once; after a failure later calls return nullptr at once.
  if (!tried) {
    tried = true;
    context = eng::EglContext::create(width, height);
  }
  if (!context) return nullptr;
  context->makeCurrent();
  return context->resize(width, height) ? context.get() : nullptr;
}

void setUpRenderer(eng::Renderer& r, eng::Size frame, eng::Size design) {
  r.setFrameSize(frame);
  r.setDesignSize(design);
}

eng::Texture2D* solidTexture(int w, int h, eng::Color4B color) {
  std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = color.r;
    pixels[i + 1] = color.g;
    pixels[i + 2] = color.b;
    pixels[i + 3] = color.a;
  }
  return eng::Texture2D::createWithRGBA(pixels.data(), w, h, false);
}

eng::Color4B pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
  if (i + 3 >= rgba.size()) return {0, 0, 0, 0};
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

eng::Color4B framePixelAtPoint(const std::vector<uint8_t>& rgba, eng::Size frame, eng::Size design,
                               eng::Vec2 p) {
  // Buffer row 0 is the top, so y is flipped. With a 1080 x 1920 frame over 768 x 1024 points,
  // (192, 256) becomes pixel (270, 1440). A p.y of 0 gives row 1920, past the end, which pixelAt
  // answers with transparent black.
  const int x = int(p.x * frame.width / design.width);
  const int y = int((design.height - p.y) * frame.height / design.height);
  return pixelAt(rgba, int(frame.width), x, y);
}

::testing::AssertionResult near(eng::Color4B a, eng::Color4B e, int tolerance) {
  auto close = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
  if (close(a.r, e.r) && close(a.g, e.g) && close(a.b, e.b) && close(a.a, e.a))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << int(a.r) << ", " << int(a.g) << ", " << int(a.b) << ", " << int(a.a) << "), want ("
         << int(e.r) << ", " << int(e.g) << ", " << int(e.b) << ", " << int(e.a) << ") within " << tolerance;
}

std::string scratchDir() {
  const std::string dir = std::string(TAMBUREL_BINARY_DIR) + "/render_test_files/";
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace render_test
