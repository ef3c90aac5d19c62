#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/texture2d.h"
#include "engine/render/vertex.h"

namespace eng {

// Where an image's pixels are: a rectangle of a texture (an atlas page, or
// the image's own file), and where that rectangle lies in the image as it was
// drawn. Atlases trim transparent borders, so the logical image (what game
// code sizes and places) can be larger than the rectangle that holds pixels.
// Logical and page coordinates are pixels, origin top left, y down.
class SpriteFrame : public Ref {
 public:
  // A cover of the image's visible pixels, for images with big empty areas:
  // drawing these triangles instead of the whole rectangle skips the empty parts.
  struct Mesh {
    std::vector<Vec2> points;         // logical pixels, inside the trimmed rectangle
    std::vector<uint16_t> triangles;  // indices into points, three per triangle
    std::vector<Rect> rects;          // the upright rectangles they tile, when known
  };

  // `rect` in the page, `trim`: its top-left in the logical image of `originalSize`. Auto-released.
  static SpriteFrame* create(Texture2D* page, std::string name, const Rect& rect, Vec2 trim,
                             Size originalSize, bool opaque, Mesh mesh = {});
  // The whole texture as its own image, named after its file. nullptr for null. Auto-released.
  static SpriteFrame* createWithTexture(Texture2D* texture, bool opaque = false);

  Texture2D* texture() const { return texture_.get(); }
  const std::string& name() const { return name_; }
  const Rect& rect() const { return rect_; }
  Vec2 trimOffset() const { return trim_; }
  const Size& originalSize() const { return originalSize_; }
  Rect logicalBounds() const { return Rect(0, 0, originalSize_.width, originalSize_.height); }
  Rect trimmedBounds() const { return Rect(trim_.x, trim_.y, rect_.size.width, rect_.size.height); }
  bool isOpaque() const { return opaque_; }  // every pixel of the rectangle has full alpha
  const Mesh* mesh() const { return mesh_.triangles.empty() ? nullptr : &mesh_; }
  // The mesh as upright rectangles (logical pixels), when it is made of them:
  // the rectangles the atlas packer lists, else found in the points (each
  // four a rectangle's corners, two triangles over them); empty otherwise.
  const std::vector<Rect>& meshRects() const { return meshRects_; }
  // A logical rectangle of full-alpha pixels whose filtered samples are all
  // opaque too: what the image hides of anything drawn under it. Empty when
  // the index names none; the whole image for an opaque image of its own.
  const Rect& opaqueCore() const { return core_; }
  void setOpaqueCore(const Rect& core) { core_ = core; }

  // The page texel under a logical image point.
  Vec2 pageTexel(Vec2 logical) const {
    return {rect_.minX() + logical.x - trim_.x, rect_.minY() + logical.y - trim_.y};
  }
  // The part of logical rectangle `part` that holds pixels (its intersection
  // with the trimmed rectangle and the one-texel ring the page keeps around
  // it, within the image) and the same part in page texels. False when
  // nothing of it holds pixels.
  bool mapToPage(const Rect& part, Rect* visible, Rect* texels) const;

  // How a sprite shows a frame: logical rectangle `shown` fills the node's
  // content box (0, 0, shown's size; y up), mirrored by the flips, and then
  // goes through `transform`.
  struct Placement {
    Rect shown;
    bool flipX = false, flipY = false;
    AffineTransform transform;
    Color4B color;  // premultiplied
  };
  // The quad of `part` (logical, inside `shown`) clipped to the pixels. False when empty.
  bool quad(const Placement& placement, const Rect& part, V3F_C4B_T2F_Quad* out) const;
  // The mesh's vertices (needs a mesh; `shown` should be the whole image).
  void meshVertices(const Placement& placement, std::vector<V3F_C4B_T2F>& out) const;

 protected:
  SpriteFrame() = default;
  ~SpriteFrame() override;

 private:
  V3F_C4B_T2F vertex(const Placement& placement, Vec2 logical) const;

  RefPtr<Texture2D> texture_;
  std::string name_;
  Rect rect_;
  Vec2 trim_;
  Size originalSize_;
  bool opaque_ = false;
  Mesh mesh_;
  std::vector<Rect> meshRects_;
  Rect core_;
};

}  // namespace eng
