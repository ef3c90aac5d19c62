#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ref_ptr.h"
#include "engine/base/weak_ptr.h"
#include "engine/render/gl_program_state.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture2d.h"
#include "engine/scene/node.h"

namespace eng {

class GLProgramState;
class Texture2D;

// An image on screen. Its anchor is its centre and its content size is its
// image's size in points, however much of it an atlas trimmed away. A
// missing image gives an empty sprite of size 0 (logged once), never a failure.
class Sprite : public Node {
 public:
  static Sprite* create();                                   // empty; auto-released
  static Sprite* create(const std::string& file);            // never null
  static Sprite* createWithTexture(Texture2D* texture);      // never null
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);  // never null

  // Shows another image; the content size becomes the new image's size. By
  // name, the image is taken from the page already shown when it is on it,
  // so swapping images keeps the sprite in its batch.
  void setTexture(const std::string& file);
  void setTexture(Texture2D* texture);  // the whole texture as the image
  void setSpriteFrame(SpriteFrame* frame);
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  Texture2D* getTexture() const { return frame_ ? frame_->texture() : nullptr; }  // the page drawn from
  const std::string& getFileName() const { return file_; }
  // Part of the image to show, in the image's own pixels (origin top left),
  // whether or not an atlas trimmed it.
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return rect_; }

  // Mirrors the image within its box (trimmed borders included).
  void setFlippedX(bool flipped) { flipX_ = flipped; }
  void setFlippedY(bool flipped) { flipY_ = flipped; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }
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

  // Nodes drawn after this one, on the same target and unclipped, that may
  // hide parts of it (a panel, a button, a skeletal character). Wherever one
  // shows opaque pixels over this sprite (appendOpaqueCoresInWorld: for a
  // sprite, the opaque core of its image, at full alpha, with the standard
  // program, turned less than 45 degrees), that part of this sprite is left
  // undrawn: a full-screen background then skips what a panel or a character
  // covers, on every frame (each hole shrunk to whole 4 x 4 pixel blocks of
  // the frame, which a software rasteriser shades whole). The sprite must be
  // upright; a mesh is cut only when made of upright quads (as the atlas
  // packer makes them). A cover that is hidden, turned 45 degrees or more,
  // fading or not in the scene leaves no hole, and one too small to pay for
  // the extra quads neither.
  void setCoveredBy(std::vector<Node*> covers);
  // The opaque core of the image as this sprite shows it now, in world
  // points (the upright box inside it when turned); false when it is not in
  // a running scene, not shown at full alpha, turned 45 degrees or more,
  // drawn with another program or blend, or its image has no core.
  bool opaqueCoreInWorld(Rect* out) const;
  void appendOpaqueCoresInWorld(std::vector<Rect>& out) const override;

  void draw(Renderer& renderer, const AffineTransform& worldTransform) override;
  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 protected:
  Sprite();
  ~Sprite() override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;
  // draw() with `state` (null: the standard program) instead of the sprite's own.
  void drawWith(Renderer& renderer, const AffineTransform& worldTransform, GLProgramState* state);

 private:
  BlendFunc drawnBlend() const;
  // A draw at opacity 0 with `state` would change no pixel.
  bool addsNothingWhenClear(const GLProgramState* state) const;
  // Draws `placement` less what the covers hide; false when nothing is hidden.
  bool drawAroundCovers(Renderer& renderer, const SpriteFrame::Placement& placement, GLProgramState* state,
                        const BlendFunc& blend, const V3F_C4B_T2F_Quad& whole);

  RefPtr<SpriteFrame> frame_;
  RefPtr<GLProgramState> programState_;  // null: the standard one
  std::string file_;
  Rect rect_;
  bool flipX_ = false, flipY_ = false;
  BlendFunc blend_ = BlendFunc::premultiplied();
  // Weak: covers are the scene's to keep, and two sprites that cover each
  // other must not keep each other alive.
  std::vector<WeakPtr<Node>> covers_;
};

}  // namespace eng
