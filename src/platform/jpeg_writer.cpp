#include "platform/jpeg_writer.h"

#include <csetjmp>
#include <cstdlib>
#include <memory>

// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include "platform/text_file.h"

namespace zy {

namespace {

// libjpeg's own error manager calls exit(); ours jumps back to the encoder
// with the message kept, and keeps warnings off stderr.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

void OnJpegMessage(j_common_ptr) {}

// jpeg_destroy_compress is safe on a zeroed or half-created compressor.
struct CompressDeleter {
  void operator()(jpeg_compress_struct* c) const {
    jpeg_destroy_compress(c);
    delete c;
  }
};

struct BufferDeleter {
  void operator()(unsigned char* p) const { std::free(p); }
};

// Everything that may jump back lives in this frame, which holds nothing with
// a destructor: a longjmp must not skip one.
bool Compress(jpeg_compress_struct* c, ErrorManager* errors, const unsigned char* rgb, int width, int height,
              std::ptrdiff_t stride, int quality, unsigned char** buffer, unsigned long* size) {
  if (setjmp(errors->jump)) return false;
  jpeg_create_compress(c);
  jpeg_mem_dest(c, buffer, size);
  c->image_width = static_cast<JDIMENSION>(width);
  c->image_height = static_cast<JDIMENSION>(height);
  c->input_components = 3;
  c->in_color_space = JCS_RGB;
  jpeg_set_defaults(c);
  jpeg_set_quality(c, quality, TRUE);  // baseline quantisation tables
  jpeg_start_compress(c, TRUE);
  while (c->next_scanline < c->image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<std::ptrdiff_t>(c->next_scanline) * stride);
    jpeg_write_scanlines(c, &row, 1);
  }
  jpeg_finish_compress(c);
  return true;
}

}  // namespace

std::string EncodeJpeg(const unsigned char* rgb, int width, int height, std::ptrdiff_t stride, int quality) {
  if (!rgb || width <= 0 || height <= 0)
    throw JpegError("Неверный размер изображения для JPEG: " + std::to_string(width) + " x " + std::to_string(height));
  if (stride < static_cast<std::ptrdiff_t>(width) * 3)
    throw JpegError("Неверная длина строки изображения для JPEG: " + std::to_string(stride));

  auto errors = std::make_unique<ErrorManager>();
  std::unique_ptr<jpeg_compress_struct, CompressDeleter> c(new jpeg_compress_struct{});
  c->err = jpeg_std_error(&errors->pub);
  errors->pub.error_exit = OnJpegError;
  errors->pub.output_message = OnJpegMessage;
  errors->message[0] = '\0';

  unsigned char* raw = nullptr;
  unsigned long size = 0;
  bool ok = Compress(c.get(), errors.get(), rgb, width, height, stride, quality, &raw, &size);
  std::unique_ptr<unsigned char, BufferDeleter> buffer(raw);
  if (!ok) throw JpegError(std::string("Не удалось записать JPEG: ") + errors->message);
  return std::string(reinterpret_cast<const char*>(buffer.get()), size);
}

void WriteJpegFile(const std::filesystem::path& path, const unsigned char* rgb, int width, int height,
                   std::ptrdiff_t stride, int quality) {
  WriteFileAtomically(path, EncodeJpeg(rgb, width, height, stride, quality));
}

}  // namespace zy
