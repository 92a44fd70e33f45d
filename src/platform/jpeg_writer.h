#pragma once
// JPEG encoding over the libjpeg API: colour (YCbCr), baseline, as the mash
// chart picture is saved for the HTML export and the site.

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/user_error.h"

namespace zy {

// The encoder refused the picture or failed; what() is libjpeg's own message.
class JpegError : public UserError {
 public:
  using UserError::UserError;
};

inline constexpr int kJpegQuality = 90;

// Encodes 8-bit RGB pixels (3 bytes a pixel, rows `stride` bytes apart, as a
// QImage's bytesPerLine) into a baseline JPEG file's bytes. Throws JpegError.
std::string EncodeJpeg(const unsigned char* rgb, int width, int height, std::ptrdiff_t stride,
                       int quality = kJpegQuality);

// EncodeJpeg written to `path` atomically. Throws JpegError or FileError.
void WriteJpegFile(const std::filesystem::path& path, const unsigned char* rgb, int width, int height,
                   std::ptrdiff_t stride, int quality = kJpegQuality);

}  // namespace zy
