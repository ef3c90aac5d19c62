#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/texture2d.h"
#include "engine/scene/node.h"

namespace eng {

class Renderer;
class Sprite;

// An offscreen picture that nodes are drawn into and that shows in the scene
// like a sprite (its sprite child covers the content size; the node's anchor
// is its centre). Sprites drawn into it keep their blend function, so a stamp
// with (ONE, ZERO) at opacity 0 cuts a transparent hole: scratching.
// It keeps the box of what was drawn into it, and its sprite draws only that
// box: a window-sized layer that holds a small picture costs only the
// picture's pixels. Without GL it keeps its size, the box and the calls but
// holds no pixels.
class RenderTexture : public Node {
 public:
  enum class Format { kRGBA8888 };
  enum class ImageFormat { kPNG };

  // A width x height (points = pixels) texture, transparent at first, drawn
  // into through `renderer` (which must outlive it); nullptr when a side is
  // < 1. Auto-released.
  static RenderTexture* create(Renderer& renderer, int width, int height, Format format = Format::kRGBA8888,
                               bool depthStencil = false);

  // Later draws go into the texture until end(); nested calls are ignored.
  // Draw through clear() and drawNode(): they keep the painted bounds.
  void begin();
  void beginWithClear(float r, float g, float b, float a);  // begin(), then clear (straight alpha)
  void end();  // back to the previous target; ignored without begin()
  // Inside or outside begin()/end(). Alpha 0 empties the painted bounds, any
  // other alpha makes them the whole texture.
  void clear(float r, float g, float b, float a);
  // Draws `node` and its subtree into the texture as if the texture were its
  // parent's space (its own transform applies, its parent's do not), and adds
  // the box of its visible nodes' content rectangles to the painted bounds
  // (but for sprites that only erase: no blending, opacity 0).
  // What draws outside its content box (a particle system or a skeleton has
  // none) shows only inside the box of the rest: draw it within a node that
  // covers it (a scene, a layer). Outside begin()/end() it wraps itself in them.
  void drawNode(Node* node);
  // Copies the renderer's current target (the frame being drawn) into the
  // texture, which then counts as painted whole. False without GL.
  bool copyFromCurrentTarget();

  // Where the texture may hold pixels, in its points (= pixels, origin bottom
  // left), rounded outward to whole pixels and clipped to the texture; empty
  // when it is all transparent. Everything outside is transparent; the
  // sprite draws them and a one-pixel ring for filtering. (After a context
  // loss the picture is gone but the bounds stay: too big is safe.)
  const Rect& paintedBounds() const { return painted_; }

  // Writes the picture (straight alpha) to FileUtils' writable path + `fileName`.
  // False without GL or when the file cannot be written.
  bool saveToFile(const std::string& fileName, ImageFormat format = ImageFormat::kPNG);
  // The picture as premultiplied RGBA rows, top row first; empty without GL.
  std::vector<uint8_t> readPixels();

  // Each live render texture with a picture copies it to memory, to be put
  // back when its framebuffer is made in the next GL context. For a platform
  // that knows its context is about to go (Android, on pause), while it is
  // still current. Returns how many kept one.
  static size_t keepPicturesForNextContext();

  // The painted bounds as "x y w h", for the runner's node dump.
  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

  Sprite* getSprite() const { return sprite_; }
  // Draw into it only through this class, which must know what it holds.
  Texture2D* getTexture() const { return texture_.get(); }
  int pixelsWide() const { return width_; }
  int pixelsHigh() const { return height_; }

 protected:
  explicit RenderTexture(Renderer& renderer) : renderer_(renderer) {}
  ~RenderTexture() override;

 private:
  bool initWithSize(int width, int height, bool depthStencil);
  bool ensureFramebuffer();
  void paint(const Rect& box);  // adds `box` (points) to the painted bounds
  void showPaintedBounds();     // points the sprite at the painted bounds

  Renderer& renderer_;
  int width_ = 0, height_ = 0;
  bool depthStencil_ = false;
  bool begun_ = false;
  RefPtr<Texture2D> texture_;
  Sprite* sprite_ = nullptr;  // child
  Rect painted_, shown_;      // painted bounds; those the sprite draws now
  uint32_t fbo_ = 0, depthBuffer_ = 0, generation_ = 0;
};

}  // namespace eng
