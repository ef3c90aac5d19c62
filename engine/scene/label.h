#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace eng {

class Font;
class Texture2D;

enum class TextHAlignment { kLeft, kCenter, kRight };
enum class TextVAlignment { kTop, kCenter, kBottom };

// Text in a TrueType font. The whole text is baked into one texture at the
// frame's pixel density (so it stays crisp on large screens) and drawn as one
// quad; it is baked again only when text, font size or density change. The
// anchor is the centre; the content size is the text's extent, or the fixed
// dimensions when given. Lines break at '\n' and, with a fixed width, between words.
class Label : public Node {
 public:
  // `fontSize` is the em size in points. A missing font gives an empty label
  // (size 0) and one log line per font file; never null. Auto-released.
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size(),
                              TextHAlignment hAlignment = TextHAlignment::kLeft,
                              TextVAlignment vAlignment = TextVAlignment::kTop);

  void setString(const std::string& text);  // UTF-8
  const std::string& getString() const { return text_; }
  void setTextColor(const Color4B& color);  // straight alpha; tinted further by setColor()
  const Color4B& getTextColor() const { return textColor_; }
  void setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
  void setAlignment(TextHAlignment h, TextVAlignment v);
  void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
  void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
  TextHAlignment getHorizontalAlignment() const { return hAlign_; }
  TextVAlignment getVerticalAlignment() const { return vAlign_; }
  // A fixed box in points; (0, 0) sizes the label to its text. With only a
  // width the text wraps and the height follows the lines.
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return dimensions_; }
  float getFontSize() const { return fontSize_; }
  size_t getLineCount() const { return lines_.size(); }
  bool hasFont() const { return font_ != nullptr; }

  void draw(Renderer& renderer, const AffineTransform& worldTransform) override;
  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 protected:
  Label() = default;
  ~Label() override;

 private:
  void layout();             // lines and content size
  void bake(float density);  // the texture

  const Font* font_ = nullptr;
  std::string fontFile_;
  std::string text_;
  float fontSize_ = 12;
  Size dimensions_;
  TextHAlignment hAlign_ = TextHAlignment::kLeft;
  TextVAlignment vAlign_ = TextVAlignment::kTop;
  Color4B textColor_{255, 255, 255, 255};
  std::vector<std::u32string> lines_;
  std::vector<float> lineWidths_;
  RefPtr<Texture2D> texture_;
  float bakedDensity_ = 0;  // 0: needs baking
};

}  // namespace eng
