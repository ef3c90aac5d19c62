#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/gl_program_state.h"
#include "engine/render/texture2d.h"
#include "engine/scene/node.h"

namespace eng {

class GLProgramState;
class Texture2D;

// A textured quad. Its anchor is its centre and its content size is its
// image's size in points. A missing image gives an empty sprite of size 0
// (the texture cache logs it once), never a failure.
class Sprite : public Node {
 public:
  static Sprite* create();                               // empty; auto-released
  static Sprite* create(const std::string& file);        // never null
  static Sprite* createWithTexture(Texture2D* texture);  // never null

  // Shows another image; the content size becomes the new image's size.
  void setTexture(const std::string& file);
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return texture_.get(); }
  const std::string& getFileName() const { return file_; }
  // Part of the texture to show, in texture pixels (origin top left).
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return rect_; }

  void setFlippedX(bool flipped) { flipX_ = flipped; }
  void setFlippedY(bool flipped) { flipY_ = flipped; }
  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
  const BlendFunc& getBlendFunc() const { return blend_; }

  // Another shader for this sprite; null restores the standard one.
  void setGLProgramState(GLProgramState* state);
  GLProgramState* getGLProgramState() const { return programState_.get(); }

  // Colour and opacity changes are announced so that shader-driven sprites
  // can refresh their uniforms.
  void setOpacity(uint8_t opacity) override;
  void setColor(const Color3B& color) override;
  virtual void onColorOrOpacityChanged() {}

  void draw(Renderer& renderer, const AffineTransform& worldTransform) override;
  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 protected:
  Sprite();
  ~Sprite() override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;

 private:
  RefPtr<Texture2D> texture_;
  RefPtr<GLProgramState> programState_;  // null: the standard one
  std::string file_;
  Rect rect_;
  bool flipX_ = false, flipY_ = false;
  BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace eng
