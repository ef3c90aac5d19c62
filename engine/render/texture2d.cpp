#include "engine/render/texture2d.h"

#include <GLES2/gl2.h>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/render/gl_context_state.h"
#include "engine/render/image_decoder.h"

namespace eng {

namespace {

// Premultiplied alpha keeps linear filtering from dragging the colour of
// fully transparent texels (usually black) into the edges: no dark fringes.
void premultiply(uint8_t* rgba, size_t pixelCount) {
  for (size_t i = 0; i < pixelCount; ++i, rgba += 4) {
    const unsigned a = rgba[3];
    if (a == 255) continue;
    for (int c = 0; c < 3; ++c) rgba[c] = uint8_t((rgba[c] * a + 127) / 255);
  }
}

}  // namespace

Texture2D* Texture2D::createWithImageData(std::vector<unsigned char> bytes, const std::string& path,
                                          std::string* error) {
  auto* t = new Texture2D();
  t->path_ = path;
  std::vector<uint8_t> pixels;
  if (!t->decode(bytes, pixels, error)) {
    t->release();
    return nullptr;
  }
  // With a context at hand the decode is uploaded at once; otherwise only the
  // compressed bytes are kept, which is far smaller than the pixels.
  if (GLContextState::isCurrent()) {
    t->pixels_ = std::move(pixels);
    t->upload();
    t->pixels_ = {};
  } else {
    t->encoded_ = std::move(bytes);
  }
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
  if (!decodeImage(bytes, image, error)) return false;
  width_ = image.width;
  height_ = image.height;
  out = std::move(image.rgba);
  premultiply(out.data(), size_t(width_) * size_t(height_));
  return true;
}

bool Texture2D::bind() {
  if (!GLContextState::isCurrent()) return false;
  if (!name() && !upload()) return false;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, id_);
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
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, id);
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
  return true;
}

}  // namespace eng
