#include "engine/scene/sprite.h"

#include "engine/render/gl_program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "engine/render/vertex.h"

namespace eng {

Sprite* Sprite::create() {
  auto* s = new Sprite();
  s->autorelease();
  return s;
}

Sprite* Sprite::create(const std::string& file) {
  Sprite* s = create();
  s->setTexture(file);
  return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  Sprite* s = create();
  s->setTexture(texture);
  return s;
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() = default;

void Sprite::setTexture(const std::string& file) {
  file_ = file;
  Texture2D* texture = file.empty() ? nullptr : TextureCache::instance().addImage(file);
  setTexture(texture);
  file_ = file;  // setTexture(Texture2D*) forgets the name
}

void Sprite::setTexture(Texture2D* texture) {
  texture_ = texture;
  // The name follows the texture, so that dumps show what is drawn after a swap.
  file_ = texture_ ? texture_->path() : std::string();
  const Size size = texture_ ? texture_->contentSize() : Size();
  setTextureRect(Rect(0, 0, size.width, size.height));
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  setContentSize(rect.size);
}

void Sprite::setGLProgramState(GLProgramState* state) { programState_ = state; }

void Sprite::setOpacity(uint8_t opacity) {
  Node::setOpacity(opacity);
  onColorOrOpacityChanged();
}

void Sprite::setColor(const Color3B& color) {
  Node::setColor(color);
  onColorOrOpacityChanged();
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
  const uint8_t before = getDisplayedOpacity();
  Node::updateDisplayedOpacity(parentOpacity);
  if (getDisplayedOpacity() != before) onColorOrOpacityChanged();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& m) {
  if (!texture_ || rect_.size.empty()) return;
  const float w = rect_.size.width, h = rect_.size.height;
  const float tw = float(texture_->pixelsWide()), th = float(texture_->pixelsHigh());
  float u0 = rect_.minX() / tw, u1 = rect_.maxX() / tw;
  float v0 = rect_.minY() / th, v1 = rect_.maxY() / th;  // v0 is the top row
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);

  // Premultiplied colour: the texture is premultiplied, so tint and opacity
  // scale all four channels alike.
  const unsigned a = getDisplayedOpacity();
  const Color3B& c = getColor();
  const Color4B color{uint8_t(c.r * a / 255), uint8_t(c.g * a / 255), uint8_t(c.b * a / 255), uint8_t(a)};

  auto vertex = [&](float x, float y, float u, float v) {
    const Vec2 p = m.apply(Vec2(x, y));
    return V3F_C4B_T2F{p.x, p.y, 0.0f, color, u, v};
  };
  const V3F_C4B_T2F_Quad quad{vertex(0, 0, u0, v1), vertex(w, 0, u1, v1), vertex(0, h, u0, v0),
                              vertex(w, h, u1, v0)};
  renderer.drawQuads(texture_.get(), programState_.get(), blend_, &quad, 1);
}

void Sprite::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("image", file_);
}

}  // namespace eng
