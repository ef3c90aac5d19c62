// JPEGs for the native builds, through libjpeg-turbo (the browser build has
// its own, engine/render/web/).
#include "engine/render/jpeg_reader.h"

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

bool decodeJpegInto(Jpeg& j, const std::vector<unsigned char>& bytes, DecodedImage& out) {
  j.info.err = jpeg_std_error(&j.errors);
  j.errors.error_exit = [](j_common_ptr c) {
    Jpeg* self = reinterpret_cast<Jpeg*>(c->client_data);
    c->err->format_message(c, self->message);
    std::longjmp(self->jump, 1);
  };
  // A warning is damaged data: a file cut short (the rest drawn grey) or a
  // bad marker. The image is refused then, as a damaged PNG is.
  j.errors.emit_message = [](j_common_ptr c, int level) {
    if (level >= 0) return;  // trace messages
    Jpeg* self = reinterpret_cast<Jpeg*>(c->client_data);
    c->err->format_message(c, self->message);
    std::longjmp(self->jump, 1);
  };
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

}  // namespace

bool decodeJpeg(const std::vector<unsigned char>& bytes, DecodedImage& out, std::string* error,
                bool* tooLarge) {
  auto j = std::make_unique<Jpeg>();
  const bool ok = decodeJpegInto(*j, bytes, out);
  jpeg_destroy_decompress(&j->info);
  if (ok) return true;
  *tooLarge = j->tooLarge;
  *error = j->message;
  return false;
}

}  // namespace eng
