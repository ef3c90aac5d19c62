#include "game/screens/draw_warmup.h"

#include <iterator>

#include "engine/render/renderer.h"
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

}  // namespace

DrawWarmup::DrawWarmup() = default;
DrawWarmup::~DrawWarmup() = default;

bool DrawWarmup::done() const { return next_ >= std::size(kVariants); }

bool DrawWarmup::step(eng::Renderer& renderer, size_t count) {
  if (!renderer.hasGL()) next_ = std::size(kVariants);
  for (; count > 0 && !done(); --count, ++next_) {
    const Variant& v = kVariants[next_];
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
      renderer.prepareVariant(state, v.blend);
      target_->end();
    } else {
      renderer.prepareVariant(state, v.blend);
    }
  }
  return done();
}
