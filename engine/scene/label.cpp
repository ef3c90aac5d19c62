/*
 * Draws a text as one textured quad. layout() breaks the text into lines and sets the content size
 * in points, without touching pixels. bake() rasterises those lines into a white texture for one
 * pixel density, and draw() calls it when the density differs from the baked one. Setting
 * bakedDensity_ to 0 is therefore how a change asks for a new texture. Colour and opacity are
 * applied through the vertices, so they need no new bake.
 */
#include "engine/scene/label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/render/vertex.h"
#include "engine/scene/clip_cull.h"

namespace eng {

namespace {
// Room around the text box for glyph parts past the advance (italics, the
// left bearing of a first 'j') and for the filter.
constexpr int kPadPixels = 2;
}  // namespace

// A size that is not positive becomes 1. The fields are set directly and laid out once at the end,
// as the setters would lay out each time.
Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  auto* label = new Label();
  label->autorelease();
  label->setAnchorPoint(Vec2(0.5f, 0.5f));
  label->font_ = Font::get(fontFile);
  label->fontFile_ = fontFile;
  label->fontSize_ = fontSize > 0 ? fontSize : 1;
  label->dimensions_ = dimensions;
  label->hAlign_ = hAlignment;
  label->vAlign_ = vAlignment;
  label->text_ = text;
  label->layout();
  return label;
}

Label::~Label() = default;

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

void Label::setTextColor(const Color4B& color) { textColor_ = color; }

// Alignment changes neither line breaks nor content size, so a new bake is enough and layout() is
// not needed.
void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  if (h == hAlign_ && v == vAlign_) return;
  hAlign_ = h;
  vAlign_ = v;
  bakedDensity_ = 0;
}

// A dimension of 0 leaves that axis free: no wrapping for the width, and a size taken from the
// text.
void Label::setDimensions(float width, float height) {
  dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
  layout();
}

void Label::layout() {
  lines_.clear();
  lineWidths_.clear();
  bakedDensity_ = 0;
  if (!font_) {
    setContentSize(Size());
    return;
  }
  const std::u32string all = decodeUtf8(text_);
  const float maxWidth = dimensions_.width;
  size_t start = 0;
  // `<=` keeps the empty line after a final newline, and gives an empty text one line: "a\n" has
  // size 2, so the second round starts at 2 and adds an empty line.
  while (start <= all.size()) {
    size_t end = all.find(U'\n', start);
    if (end == std::u32string::npos) end = all.size();
    std::u32string paragraph = all.substr(start, end - start);
    // Greedy word wrap: break at the last space that still fits; a word
    // wider than the box keeps a line of its own.
    while (maxWidth > 0 && font_->measure(paragraph, fontSize_) > maxWidth) {
      size_t cut = std::u32string::npos;
      for (size_t i = paragraph.find(U' '); i != std::u32string::npos; i = paragraph.find(U' ', i + 1)) {
        // Longer prefixes are taken to be wider still, so the search ends at the first one that
        // does not fit.
        if (font_->measure(paragraph.substr(0, i), fontSize_) > maxWidth) break;
        cut = i;
      }
      // Not even the first word fits, so it is cut off at its own end.
      if (cut == std::u32string::npos) cut = paragraph.find(U' ');
      if (cut == std::u32string::npos || cut == 0) break;
      lines_.push_back(paragraph.substr(0, cut));
      // The space at the cut is dropped with the line: "one two" cut at 3 gives "one" and leaves
      // "two".
      paragraph.erase(0, cut + 1);
    }
    lines_.push_back(std::move(paragraph));
    start = end + 1;
  }
  float widest = 0;
  for (const auto& line : lines_) {
    lineWidths_.push_back(font_->measure(line, fontSize_));
    widest = std::max(widest, lineWidths_.back());
  }
  const float textHeight = float(lines_.size()) * font_->lineHeight(fontSize_);
  // A given dimension wins even when the text is larger; a free one is rounded up to whole points.
  setContentSize(Size(dimensions_.width > 0 ? dimensions_.width : std::ceil(widest),
                      dimensions_.height > 0 ? dimensions_.height : std::ceil(textHeight)));
}

void Label::bake(float density) {
  // Recorded before anything can fail, so a label without a texture is not baked again each frame.
  bakedDensity_ = density;
  texture_ = nullptr;
  const Size box = getContentSize();
  if (!font_ || box.empty()) return;
  // The padding is in pixels, on both sides: a box 10.5 points wide at density 2 gives 21 + 4 = 25
  // pixels.
  const int w = int(std::ceil(box.width * density)) + 2 * kPadPixels;
  const int h = int(std::ceil(box.height * density)) + 2 * kPadPixels;
  std::vector<uint8_t> coverage(size_t(w) * size_t(h), 0);

  const float lineHeight = font_->lineHeight(fontSize_);
  const float textHeight = float(lines_.size()) * lineHeight;
  // Top of the first line, in points down from the top of the box.
  const float top = vAlign_ == TextVAlignment::kTop      ? 0.0f
                    : vAlign_ == TextVAlignment::kCenter ? (box.height - textHeight) / 2
                                                         : box.height - textHeight;
  for (size_t i = 0; i < lines_.size(); ++i) {
    // In a box of 100 a line of 60 leaves 40, so it starts at 0, 20 or 40. The slack is negative
    // for a word wider than the box.
    const float slack = box.width - lineWidths_[i];
    const float x = hAlign_ == TextHAlignment::kLeft     ? 0.0f
                    : hAlign_ == TextHAlignment::kCenter ? slack / 2
                                                         : slack;
    const float baseline = top + float(i) * lineHeight + font_->ascent(fontSize_);
    font_->drawLine(lines_[i], fontSize_, density, x * density + kPadPixels, baseline * density + kPadPixels,
                    coverage.data(), w, h);
  }
  // White premultiplied by coverage; the vertex colour gives the text its colour.
  std::vector<uint8_t> rgba(coverage.size() * 4);
  for (size_t i = 0; i < coverage.size(); ++i) std::fill_n(rgba.begin() + ptrdiff_t(i * 4), 4, coverage[i]);
  texture_ = Texture2D::createWithRGBA(rgba.data(), w, h, true);
}

void Label::draw(Renderer& renderer, const AffineTransform& m) {
  if (!font_ || getContentSize().empty()) return;
  // Never below 1, so a bakedDensity_ of 0 always differs and forces a bake.
  const float density = std::clamp(renderer.pixelsPerPoint(), 1.0f, 4.0f);
  if (bakedDensity_ != density) bake(density);
  if (!texture_) return;

  const unsigned alpha = textColor_.a * unsigned(getDisplayedOpacity()) / 255;
  const Color3B& tint = getColor();
  // Multiplied by alpha because the blend expects premultiplied colour: text 255, tint 128 and
  // alpha 128 give 128, then 64.
  auto channel = [&](uint8_t text, uint8_t t) { return uint8_t(unsigned(text) * t / 255 * alpha / 255); };
  const Color4B color{channel(textColor_.r, tint.r), channel(textColor_.g, tint.g),
                      channel(textColor_.b, tint.b), uint8_t(alpha)};
  // The bitmap's padding in points, so the quad grows by the same margin and the text stays in
  // place: 2 pixels at density 2 are 1 point.
  const float pad = float(kPadPixels) / density;
  const float x0 = -pad, y0 = -pad, x1 = getContentSize().width + pad, y1 = getContentSize().height + pad;
  auto vertex = [&](float x, float y, float u, float v) {
    const Vec2 p = m.apply(Vec2(x, y));
    return V3F_C4B_T2F{p.x, p.y, 0.0f, color, u, v};
  };
  // v is 1 at the bottom corners, as the bitmap's first row is the top of the text.
  const V3F_C4B_T2F_Quad quad{vertex(x0, y0, 0, 1), vertex(x1, y0, 1, 1), vertex(x0, y1, 0, 0),
                              vertex(x1, y1, 1, 0)};
  if (outsideClip(renderer.currentScissor(), quad)) return;
  renderer.drawQuads(texture_.get(), nullptr, BlendFunc::premultiplied(), &quad, 1);
}

void Label::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("text", text_);
  out.emplace_back("font", fontFile_);
}

}  // namespace eng
