#include "engine/render/texture2d.h"

#include <GLES2/gl2.h>

#include <atomic>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/render/gl_context_state.h"
#include "engine/render/gl_state_cache.h"
#include "engine/render/image_decoder.h"

namespace eng {

namespace {

std::atomic<uint64_t> decodes{0};
thread_local uint64_t decodesHere = 0;

// Premultiplied alpha keeps linear filtering from dragging the colour of
// fully transparent texels (usually black) into the edges: no dark fringes.
// True when every pixel is opaque (such an image is drawn without blending).
bool premultiply(uint8_t* rgba, size_t pixelCount) {
  bool opaque = true;
  for (size_t i = 0; i < pixelCount; ++i, rgba += 4) {
    const unsigned a = rgba[3];
    if (a == 255) continue;
    opaque = false;
    for (int c = 0; c < 3; ++c) rgba[c] = uint8_t((rgba[c] * a + 127) / 255);
  }
  return opaque;
}

}  // namespace

bool Texture2D::decodePremultiplied(const std::vector<unsigned char>& bytes, DecodedImage& out,
                                    std::string* error) {
  decodes.fetch_add(1, std::memory_order_relaxed);
  ++decodesHere;
  if (!decodeImage(bytes, out, error)) return false;
  out.opaque = premultiply(out.rgba.data(), size_t(out.width) * size_t(out.height));
  return true;
}

uint64_t Texture2D::decodeCount() { return decodes.load(std::memory_order_relaxed); }
uint64_t Texture2D::decodeCountOnThisThread() { return decodesHere; }

Texture2D* Texture2D::createWithImageData(std::vector<unsigned char> bytes, const std::string& path,
                                          std::string* error) {
  auto* t = new Texture2D();
  t->path_ = path;
  if (GLContextState::isCurrent()) {
    // With a context at hand the decode is uploaded at once.
    DecodedImage image;
    if (!decodePremultiplied(bytes, image, error)) {
      t->release();
      return nullptr;
    }
    t->width_ = image.width;
    t->height_ = image.height;
    t->opaque_ = image.opaque;
    t->pixels_ = std::move(image.rgba);
    t->upload();
  } else {
    // Logic only needs the size, which the header tells; the compressed bytes
    // (far smaller than the pixels) wait for a first bind.
    // Refused as decodeImage would refuse it, so logic and drawing agree on what exists.
    int w = 0, h = 0;
    if (!readImageSize(bytes, w, h) || w > kMaxImageSide || h > kMaxImageSide) {
      if (error) *error = w > kMaxImageSide || h > kMaxImageSide ? overLimit(w, h) : "no PNG or JPEG header";
      t->release();
      return nullptr;
    }
    t->width_ = w;
    t->height_ = h;
    t->encoded_ = std::move(bytes);
  }
  t->autorelease();
  return t;
}

Texture2D* Texture2D::createWithDecodedImage(DecodedImage image, const std::string& path) {
  if (image.width < 1 || image.height < 1 ||
      image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
    return nullptr;
  auto* t = new Texture2D();
  t->path_ = path;
  t->width_ = image.width;
  t->height_ = image.height;
  t->opaque_ = image.opaque;
  t->pixels_ = std::move(image.rgba);
  t->upload();  // without a context the pixels wait for the first bind
  t->autorelease();
  return t;
}

Texture2D* Texture2D::createWithRGBA(const uint8_t* pixels, int width, int height,
                                     bool alreadyPremultiplied) {
  if (!pixels || width < 1 || height < 1) return nullptr;
  auto* t = new Texture2D();
  t->width_ = width;
  t->height_ = height;
  t->pixels_.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
  if (!alreadyPremultiplied) premultiply(t->pixels_.data(), size_t(width) * size_t(height));
  t->autorelease();
  return t;
}

Texture2D* Texture2D::createRenderTarget(int width, int height) {
  if (width < 1 || height < 1) return nullptr;
  auto* t = new Texture2D();
  t->width_ = width;
  t->height_ = height;
  t->renderTarget_ = true;
  t->autorelease();
  return t;
}

Texture2D::~Texture2D() {
  if (id_ && generation_ == GLContextState::generation() && GLContextState::isCurrent()) {
    GLStateCache::forgetTexture(id_);
    const GLuint id = id_;
    glDeleteTextures(1, &id);
  }
}

uint32_t Texture2D::name() const {
  return generation_ == GLContextState::generation() && GLContextState::isCurrent() ? id_ : 0;
}

bool Texture2D::decode(const std::vector<unsigned char>& bytes, std::vector<uint8_t>& out,
                       std::string* error) {
  DecodedImage image;
  if (!decodePremultiplied(bytes, image, error)) return false;
  if (image.width != width_ || image.height != height_) {
    // The file changed under us (or its header lied): keep the size logic already used.
    if (error) *error = "the image is no longer " + std::to_string(width_) + " x " + std::to_string(height_);
    return false;
  }
  out = std::move(image.rgba);
  return true;
}

bool Texture2D::bind() {
  if (!GLContextState::isCurrent()) return false;
  if (!name() && !upload()) return false;
  GLStateCache::bindTexture(id_);
  return true;
}

bool Texture2D::upload() {
  if (!GLContextState::isCurrent()) return false;
  if (uploadFailed_) return false;
  std::vector<uint8_t> decoded;
  const uint8_t* data = nullptr;
  if (!pixels_.empty()) {
    data = pixels_.data();
  } else if (renderTarget_) {
    decoded.assign(size_t(width_) * size_t(height_) * 4, 0);  // start transparent, not undefined
    data = decoded.data();
  } else {
    // After a context loss the file is read again: keeping every decoded
    // image in memory for that rare case would cost far more.
    std::vector<unsigned char> bytes;
    if (!encoded_.empty()) {
      bytes = std::move(encoded_);
    } else if (auto read = FileUtils::instance().readBytes(path_)) {
      bytes = std::move(*read);
    }
    std::string error;
    if (!decode(bytes, decoded, &error)) {
      log("cannot reload image %s: %s", path_.c_str(), error.c_str());
      uploadFailed_ = true;
      return false;
    }
    data = decoded.data();
  }

  GLuint id = 0;
  glGenTextures(1, &id);
  GLStateCache::bindTexture(id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping keeps the opposite edge from bleeding in; it is also what lets
  // GLES2 sample textures whose size is not a power of two.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
  id_ = id;
  generation_ = GLContextState::generation();
  // An image from a file is read again after a context loss; only made
  // textures must keep their pixels for that.
  if (!path_.empty()) pixels_ = {};
  return true;
}

}  // namespace eng
