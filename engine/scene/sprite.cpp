#include "engine/scene/sprite.h"

#include <vector>

#include "engine/render/draw_shortcuts.h"
#include "engine/render/gl_program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture2d.h"
#include "engine/render/vertex.h"
#include "engine/scene/clip_cull.h"

namespace eng {

namespace {
// Mesh vertices of the sprite being drawn; kept to spare an allocation per draw.
std::vector<V3F_C4B_T2F>& meshScratch() {
  static std::vector<V3F_C4B_T2F> vertices;
  return vertices;
}
}  // namespace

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

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  Sprite* s = create();
  s->setSpriteFrame(frame);
  return s;
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() = default;

void Sprite::setTexture(const std::string& file) {
  SpriteFrame* frame = file.empty() ? nullptr : SpriteFrameCache::instance().frameFor(file, getTexture());
  setSpriteFrame(frame);
  file_ = file;  // a missing image keeps its name, so dumps show what was asked for
}

void Sprite::setTexture(Texture2D* texture) { setSpriteFrame(SpriteFrame::createWithTexture(texture)); }

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  frame_ = frame;
  // The name follows the image, so that dumps show what is drawn after a swap.
  file_ = frame_ ? frame_->name() : std::string();
  setTextureRect(frame_ ? frame_->logicalBounds() : Rect());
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

BlendFunc Sprite::drawnBlend() const {
  // Opaque pixels at full opacity replace what is under them whether or not
  // they blend; unblended, the GPU need not read the target. (A shader of
  // our own keeps an opaque texel's alpha at full opacity too.)
  if (frame_->isOpaque() && getDisplayedOpacity() == 255 && blend_ == BlendFunc::premultiplied() &&
      drawShortcutsOn())
    return BlendFunc::disabled();
  return blend_;
}

bool Sprite::addsNothingWhenClear(const GLProgramState* state) const {
  // At opacity 0 every colour channel is 0: a blend that keeps the target
  // where the source is clear leaves every pixel as it was. The standard
  // program only: another may not scale its colour by the vertex colour.
  // (ONE, ZERO) at opacity 0 erases, so it must still be drawn.
  const bool keepsTarget = blend_.dst == BlendFunc::kOneMinusSrcAlpha || blend_.dst == BlendFunc::kOne;
  const bool scalesSource = blend_.src == BlendFunc::kOne || blend_.src == BlendFunc::kSrcAlpha;
  return keepsTarget && scalesSource && (!state || state == GLProgramState::getDefault());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& m) {
  drawWith(renderer, m, programState_.get());
}

void Sprite::drawWith(Renderer& renderer, const AffineTransform& m, GLProgramState* state) {
  if (!frame_ || rect_.size.empty()) return;
  // Premultiplied colour: the texture is premultiplied, so tint and opacity
  // scale all four channels alike.
  const unsigned a = getDisplayedOpacity();
  const Color3B& c = getColor();
  const Color4B color{uint8_t(c.r * a / 255), uint8_t(c.g * a / 255), uint8_t(c.b * a / 255), uint8_t(a)};
  const SpriteFrame::Placement placement{rect_, flipX_, flipY_, m, color};

  const bool shortcuts = drawShortcutsOn();
  if (a == 0 && shortcuts && addsNothingWhenClear(state)) return;
  V3F_C4B_T2F_Quad quad;
  if (!frame_->quad(placement, rect_, &quad)) return;  // the part shown has no pixels
  if (outsideClip(renderer.currentScissor(), quad)) return;
  const BlendFunc blend = drawnBlend();
  const SpriteFrame::Mesh* mesh = shortcuts ? frame_->mesh() : nullptr;
  if (shortcuts && !covers_.empty() && drawAroundCovers(renderer, placement, state, blend, quad)) return;
  if (mesh && rect_ == frame_->logicalBounds()) {
    std::vector<V3F_C4B_T2F>& vertices = meshScratch();
    frame_->meshVertices(placement, vertices);
    renderer.drawTriangles(frame_->texture(), state, blend, vertices.data(), vertices.size(),
                           mesh->triangles.data(), mesh->triangles.size());
    return;
  }
  renderer.drawQuads(frame_->texture(), state, blend, &quad, 1);
}

void Sprite::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("image", file_);
}

}  // namespace eng
