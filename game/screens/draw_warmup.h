#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/ref_ptr.h"

namespace eng {
class Renderer;
class RenderTexture;
class Texture2D;
}  // namespace eng
class SpriteWithHue;

// Has the GL driver build every shader variant the game's scenes draw with
// (each program with each blend it is used with, on the frame and into a
// render texture), one a step: the director steps it in frames that show
// only a plain colour, at launch and in each new GL context. A software
// driver builds each one in some 70-370 M instructions; done inside a touch,
// a scene change or even a loading screen's frame, that frame would stutter.
class DrawWarmup {
 public:
  DrawWarmup();
  ~DrawWarmup();
  DrawWarmup(const DrawWarmup&) = delete;
  DrawWarmup& operator=(const DrawWarmup&) = delete;

  // Prepares the next `count` variants; true when none is left.
  bool step(eng::Renderer& renderer, size_t count = 1);
  bool done() const;

 private:
  eng::Texture2D* sample(size_t shape);  // a white image of that shape

  size_t next_ = 0;
  std::vector<eng::RefPtr<eng::Texture2D>> images_;
  eng::RefPtr<SpriteWithHue> hue_;          // lends its program state (the hue program's uniforms)
  eng::RefPtr<eng::RenderTexture> target_;  // stands for the game's render textures
};
