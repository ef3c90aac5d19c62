#include "engine/render/image_decoder.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <memory>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace eng {

namespace {

// JPEG goes through libjpeg-turbo: stb_image's JPEG reader reads and
// writes out of bounds on damaged Huffman tables. Its errors come back
// through longjmp, so all state it may leave half done lives in `Jpeg`,
// which outlives the jump.
struct Jpeg {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  jpeg_progress_mgr progress{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = "";
  bool tooLarge = false;
};

// Enough scans for any real progressive file; thousands of tiny scans are a
// way to make one small file cost minutes.
constexpr int kMaxJpegScans = 200;

bool isJpeg(const std::vector<unsigned char>& b) {
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

bool decodeJpegInto(Jpeg& j, const std::vector<unsigned char>& bytes, DecodedImage& out) {
  j.info.err = jpeg_std_error(&j.errors);
  j.errors.error_exit = [](j_common_ptr c) {
    Jpeg* self = reinterpret_cast<Jpeg*>(c->client_data);
    c->err->format_message(c, self->message);
    std::longjmp(self->jump, 1);
  };
  j.errors.output_message = [](j_common_ptr) {};  // warnings about damaged data are not worth a line each
  j.info.client_data = &j;
  if (setjmp(j.jump)) return false;
  jpeg_create_decompress(&j.info);
  j.progress.progress_monitor = [](j_common_ptr c) {
    auto* d = reinterpret_cast<j_decompress_ptr>(c);
    if (d->input_scan_number > kMaxJpegScans) {
      Jpeg* self = reinterpret_cast<Jpeg*>(c->client_data);
      std::snprintf(self->message, sizeof self->message, "more than %d scans", kMaxJpegScans);
      std::longjmp(self->jump, 1);
    }
  };
  j.info.progress = &j.progress;
  jpeg_mem_src(&j.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&j.info, TRUE);
  if (j.info.image_width > unsigned(kMaxImageSide) || j.info.image_height > unsigned(kMaxImageSide)) {
    out.width = int(j.info.image_width);
    out.height = int(j.info.image_height);
    j.tooLarge = true;
    return false;
  }
  j.info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&j.info);
  out.width = int(j.info.output_width);
  out.height = int(j.info.output_height);
  out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
  while (j.info.output_scanline < j.info.output_height) {
    JSAMPROW row = out.rgba.data() + size_t(j.info.output_scanline) * size_t(out.width) * 4;
    jpeg_read_scanlines(&j.info, &row, 1);
  }
  jpeg_finish_decompress(&j.info);
  return true;
}

// stb_image grows its buffer to a data chunk's stated length before reading
// it, so a few hundred bytes could ask for gigabytes. No chunk can be longer
// than what is left of the file.
bool pngChunksFit(const std::vector<unsigned char>& b) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 8 || !std::equal(kSignature, kSignature + 8, b.begin())) return true;  // not a PNG
  size_t at = 8;
  while (b.size() - at >= 8) {
    const size_t length = size_t(b[at]) << 24 | size_t(b[at + 1]) << 16 | size_t(b[at + 2]) << 8 | b[at + 3];
    if (length > b.size() - at - 8) return false;  // the data alone would run past the end
    at += 8 + length;
    if (b.size() - at < 4) break;
    at += 4;  // the checksum
  }
  return true;
}

std::string overLimit(int w, int h) {
  return std::to_string(w) + " x " + std::to_string(h) + " is over the limit of " +
         std::to_string(kMaxImageSide) + " x " + std::to_string(kMaxImageSide);
}

}  // namespace

bool decodeImage(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (bytes.empty()) return fail("empty file");
  if (bytes.size() > size_t(INT_MAX)) return fail("file too large");
  if (isJpeg(bytes)) {
    auto j = std::make_unique<Jpeg>();
    const bool ok = decodeJpegInto(*j, bytes, out);
    jpeg_destroy_decompress(&j->info);
    if (ok) return true;
    out.rgba.clear();
    return fail(j->tooLarge ? overLimit(out.width, out.height) : std::string(j->message));
  }
  if (!pngChunksFit(bytes)) return fail("a PNG chunk runs past the end of the file");
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels))
    return fail(stbi_failure_reason());
  if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide) return fail(overLimit(w, h));
  stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
  if (!data) return fail(stbi_failure_reason());
  out.width = w;
  out.height = h;
  out.rgba.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace eng
