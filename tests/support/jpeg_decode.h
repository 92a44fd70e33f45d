#pragma once
// Decodes JPEG bytes with libjpeg for checking what the program wrote: the
// header's facts and the RGB pixels. A damaged file comes back as an error, never exit().

#include <csetjmp>
#include <string>
#include <string_view>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

namespace zy::test {

struct DecodedJpeg {
  bool ok = false;
  std::string error;
  int width = 0, height = 0, components = 0;
  J_COLOR_SPACE colourSpace = JCS_UNKNOWN;
  bool progressive = false;
  bool arithmetic = false;
  std::vector<unsigned char> rgb;  // width * 3 bytes a row
  const unsigned char* Pixel(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

namespace jpeg_detail {
struct Errors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};
inline void OnError(j_common_ptr c) {
  auto* e = reinterpret_cast<Errors*>(c->err);
  (*c->err->format_message)(c, e->message);
  std::longjmp(e->jump, 1);
}
inline void Quiet(j_common_ptr) {}

// Holds nothing with a destructor: the error path jumps back into it.
inline bool Decode(jpeg_decompress_struct* d, Errors* errors, const unsigned char* bytes, unsigned long size,
                   DecodedJpeg* out, unsigned char* rows, size_t capacity) {
  if (setjmp(errors->jump)) return false;
  jpeg_create_decompress(d);
  jpeg_mem_src(d, bytes, size);
  jpeg_read_header(d, TRUE);
  out->width = static_cast<int>(d->image_width);
  out->height = static_cast<int>(d->image_height);
  out->components = d->num_components;
  out->colourSpace = d->jpeg_color_space;
  out->progressive = d->progressive_mode;
  out->arithmetic = d->arith_code;
  d->out_color_space = JCS_RGB;
  jpeg_start_decompress(d);
  if (static_cast<size_t>(d->output_width) * d->output_height * 3 > capacity) return false;
  while (d->output_scanline < d->output_height) {
    JSAMPROW row = rows + static_cast<size_t>(d->output_scanline) * d->output_width * 3;
    jpeg_read_scanlines(d, &row, 1);
  }
  jpeg_finish_decompress(d);
  return true;
}
}  // namespace jpeg_detail

// Pictures up to `maxPixels` pixels are decoded whole.
inline DecodedJpeg DecodeJpeg(std::string_view bytes, size_t maxPixels = 1 << 20) {
  DecodedJpeg out;
  jpeg_detail::Errors errors{};
  jpeg_decompress_struct d{};
  d.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = jpeg_detail::OnError;
  errors.pub.output_message = jpeg_detail::Quiet;
  out.rgb.resize(maxPixels * 3);
  out.ok = jpeg_detail::Decode(&d, &errors, reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<unsigned long>(bytes.size()), &out, out.rgb.data(), out.rgb.size());
  out.error = errors.message;
  jpeg_destroy_decompress(&d);
  out.rgb.resize(out.ok ? static_cast<size_t>(out.width) * out.height * 3 : 0);
  return out;
}

}  // namespace zy::test
