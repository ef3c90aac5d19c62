#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/sprite.h"

namespace eng {
class RenderTexture;
}

namespace legcare {

// Cuts the picture held in a render texture away along a finger's path.
// Each stamp is "CloseNormal.png" drawn at opacity 0 with blend (ONE, ZERO),
// so it replaces every pixel under its rectangle by transparent ones and the
// layers below show through. All stamps of one move go to the renderer in a
// row with the same texture and blend, so they become a single draw call.
class Scratcher {
 public:
  static constexpr const char* kStampImage = "CloseNormal.png";

  // Where the stamps of one move land before the tool's offset: one per point
  // of travel, the first at `current`, evenly towards (never at) `previous`.
  // None when the finger moved 1 point or less.
  static std::vector<eng::Vec2> stampPoints(eng::Vec2 current, eng::Vec2 previous);

  // Draws the stamps of one move into `target` (whose points are the layer's
  // points), each at its point + `offset` with scale (scaleX, scaleY).
  // Returns how many were drawn; null target draws nothing.
  int scratch(eng::RenderTexture* target, eng::Vec2 current, eng::Vec2 previous, eng::Vec2 offset,
              float scaleX, float scaleY);

  // The stamps of the move being drawn (empty between moves).
  const std::vector<eng::RefPtr<eng::Sprite>>& stamps() const { return stamp_list; }

 private:
  std::vector<eng::RefPtr<eng::Sprite>> stamp_list;
};

}  // namespace legcare
