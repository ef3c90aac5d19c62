#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/image_decoder.h"

namespace eng {

// An image for drawing. Its size is known without GL (from the file's header),
// so logic-only runs (hit tests on sprite sizes) decode nothing; the GL
// texture is made when a context is current, and made again after a context
// loss. Pixels are stored premultiplied, filtered linearly and clamped at the edges.
class Texture2D : public Ref {
 public:
  // From PNG or JPEG bytes; `path` names the asset for logs and reloads. With
  // a context they are decoded and uploaded now; without one only the header
  // is read, and the decode waits for the first bind. nullptr (and `error`
  // set, when given) if the bytes are no readable image. Auto-released.
  static Texture2D* createWithImageData(std::vector<unsigned char> bytes, const std::string& path,
                                        std::string* error = nullptr);
  // From pixels decodePremultiplied() made (on any thread) from the file `path`,
  // which is read again after a context loss. Uploaded now when a context is
  // current. nullptr for an empty or inconsistent image. Auto-released.
  static Texture2D* createWithDecodedImage(DecodedImage image, const std::string& path);
  // Decodes PNG or JPEG bytes to premultiplied RGBA; safe on any thread.
  static bool decodePremultiplied(const std::vector<unsigned char>& bytes, DecodedImage& out,
                                  std::string* error);
  // Image decodes so far (every thread), for tests and stats.
  static uint64_t decodeCount();
  static uint64_t decodeCountOnThisThread();  // ... of them, those made on the calling thread
  // RGBA rows, top row first; straight alpha is premultiplied here. nullptr for
  // a size < 1 or a null buffer. Auto-released.
  static Texture2D* createWithRGBA(const uint8_t* pixels, int width, int height, bool alreadyPremultiplied);
  // A GPU-only texture for render targets, transparent at first; nullptr for
  // a size < 1. Its rows are bottom-up, as GL renders them. Auto-released.
  static Texture2D* createRenderTarget(int width, int height);

  int pixelsWide() const { return width_; }
  int pixelsHigh() const { return height_; }
  Size contentSize() const {
    return Size(float(width_), float(height_));
  }                                                  // points; textures are at design resolution
  uint32_t name() const;                             // GL texture id; 0 without GL or before the first upload
  const std::string& path() const { return path_; }  // asset name; empty for made textures
  bool hasPremultipliedAlpha() const { return true; }
  bool isRenderTarget() const { return renderTarget_; }
  // Every pixel has full alpha, as the decode found (false when not decoded yet).
  bool isOpaque() const { return opaque_; }

  // Makes the GL texture if needed and binds it to texture unit 0. False
  // without a current context or when the image cannot be made (logged once).
  bool bind();

 protected:
  Texture2D() = default;
  ~Texture2D() override;

 private:
  bool upload();
  bool decode(const std::vector<unsigned char>& bytes, std::vector<uint8_t>& out, std::string* error);

  int width_ = 0, height_ = 0;
  std::string path_;
  bool renderTarget_ = false;
  bool uploadFailed_ = false;
  bool opaque_ = false;
  uint32_t id_ = 0;
  uint32_t generation_ = 0;             // context generation id_ belongs to
  std::vector<uint8_t> pixels_;         // made textures keep their pixels for re-uploads
  std::vector<unsigned char> encoded_;  // file bytes kept until the first upload
};

}  // namespace eng
