#include "game/screens/draw_warmup.h"

#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/scene/render_texture.h"
#include "game/widgets/sprite_with_hue.h"

using eng::BlendFunc;

namespace {

enum class Program { kStandard, kHue };
enum class Target { kFrame, kTexture };

struct Variant {
  Program program;
  BlendFunc blend;
  Target target;
};

// What the scenes draw with. Opaque images are drawn unblended, the rest
// premultiplied; particles add (one, one); the hue backgrounds are opaque;
// the leg care phase scratches into a render texture over a picture drawn
// into it premultiplied. A hue sprite that fades is blended. The runner's
// "draw-variant" events list what a playthrough really uses.
constexpr Variant kVariants[] = {
    {Program::kStandard, BlendFunc::disabled(), Target::kFrame},
    {Program::kStandard, BlendFunc::premultiplied(), Target::kFrame},
    {Program::kHue, BlendFunc::disabled(), Target::kFrame},
    {Program::kStandard, {BlendFunc::kOne, BlendFunc::kOne}, Target::kFrame},
    {Program::kHue, BlendFunc::premultiplied(), Target::kFrame},
    {Program::kStandard, BlendFunc::premultiplied(), Target::kTexture},
    {Program::kStandard, BlendFunc::disabled(), Target::kTexture},
};

// The shapes of image a driver may build a variant apiece for: a side a
// power of two or not (the pages are neither, the backgrounds 768 x 1024,
// the particles and stamps square powers of two).
constexpr struct { int width, height; } kShapes[] = {{3, 3}, {3, 4}, {1, 1}};

constexpr size_t kSteps = std::size(kVariants) * std::size(kShapes);

}  // namespace

DrawWarmup::DrawWarmup() = default;
DrawWarmup::~DrawWarmup() = default;

bool DrawWarmup::done() const { return next_ >= kSteps; }

eng::Texture2D* DrawWarmup::sample(size_t shape) {
  if (images_.empty()) {
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    for (const auto& s : kShapes)
      images_.push_back(eng::Texture2D::createWithRGBA(white.data(), s.width, s.height, true));
  }
  return images_[shape].get();
}

bool DrawWarmup::step(eng::Renderer& renderer, size_t count) {
  if (!renderer.hasGL()) next_ = kSteps;
  for (; count > 0 && !done(); --count, ++next_) {
    const Variant& v = kVariants[next_ % std::size(kVariants)];
    eng::Texture2D* image = sample(next_ / std::size(kVariants));
    eng::GLProgramState* state = nullptr;  // the standard program
    if (v.program == Program::kHue) {
      if (!hue_) hue_ = SpriteWithHue::createWithTexture(nullptr);  // its program, no image to decode
      if (!hue_) continue;
      hue_->setHue(1);  // at hue 0 it would draw with the standard program
      state = hue_->getGLProgramState();
    }
    if (v.target == Target::kTexture) {
      if (!target_) target_ = eng::RenderTexture::create(renderer, 4, 4);
      if (!target_) continue;
      target_->begin();
      renderer.prepareVariant(state, v.blend, image);
      target_->end();
    } else {
      renderer.prepareVariant(state, v.blend, image);
    }
  }
  return done();
}
