// PNGs for the native builds, through libspng: on the atlas pages the game
// packs (large RGBA pages written by stb_image_write) it decodes faster than
// stb_image, and it writes into the caller's buffer, so the pixels are never
// copied (bench/render/png_decode_bench.cpp measures both). The browser build
// has its own reader, engine/render/web/.
#include "engine/render/png_reader.h"

#include <spng.h>

#include <algorithm>
#include <memory>

namespace eng {

namespace {

struct SpngFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

// Text and colour-profile chunks are read (and inflated) into memory the
// decoder keeps; the game needs none, so a file gets no more than this.
constexpr size_t kMaxChunkCache = size_t(4) << 20;

}  // namespace

bool decodePng(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string* error,
               bool* tooLarge) {
  std::unique_ptr<spng_ctx, SpngFree> ctx(spng_ctx_new(0));
  if (!ctx) {
    *error = "out of memory";
    return false;
  }
  // Checksums are not checked, as stb_image never did: every file reaches us
  // through a package that already verifies its bytes, and the check costs
  // about a tenth of the decode. A damaged file still fails where its chunks
  // or its compressed data break; only damage inside the pixels gets through.
  spng_set_crc_action(ctx.get(), SPNG_CRC_USE, SPNG_CRC_USE);
  // No chunk can be longer than the file that holds it.
  spng_set_chunk_limits(ctx.get(), bytes.size(), std::min(bytes.size(), kMaxChunkCache));
  spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
  spng_ihdr ihdr{};
  int err = spng_get_ihdr(ctx.get(), &ihdr);
  if (err) {
    *error = spng_strerror(err);
    return false;
  }
  if (ihdr.width > unsigned(kMaxImageSide) || ihdr.height > unsigned(kMaxImageSide)) {
    out.width = int(ihdr.width);
    out.height = int(ihdr.height);
    *tooLarge = true;
    return false;
  }
  size_t size = 0;
  err = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
  if (!err) {
    out.rgba.resize(size);
    err = spng_decode_image(ctx.get(), out.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
  }
  if (err) {
    *error = spng_strerror(err);
    return false;
  }
  out.width = int(ihdr.width);
  out.height = int(ihdr.height);
  return true;
}

}  // namespace eng
