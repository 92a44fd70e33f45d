/*
 * Checks EncodeJpeg and WriteJpegFile, which turn an 8-bit RGB buffer with a given row stride into
 * a baseline, Huffman-coded YCbCr JPEG. Results are decoded again by a test decoder and compared
 * by colour with a tolerance, because JPEG loses detail. Bad sizes, a short stride or a null
 * buffer must throw JpegError, and a failed write must leave an existing file as it was.
 */
#include "platform/jpeg_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/jpeg_decode.h"
#include "support/test_support.h"

namespace zy {
namespace {

// A picture whose rows are padded past width * 3, as a QImage's are: the left
// half red, the right half blue, the padding bytes green, which must never show.
struct PaddedPicture {
  int width = 37, height = 20;
  // Each row has five padding bytes after its 111 pixel bytes.
  std::ptrdiff_t stride = 37 * 3 + 5;
  std::vector<unsigned char> bytes;
  PaddedPicture() : bytes(static_cast<size_t>(stride * height), 0) {
    for (int y = 0; y < height; ++y) {
      unsigned char* row = &bytes[static_cast<size_t>(y * stride)];
      for (int x = 0; x < width; ++x) {
        // width / 2 is 18, so pixels 0 to 17 are red and 18 to 36 are blue.
        row[x * 3] = x < width / 2 ? 255 : 0;
        row[x * 3 + 2] = x < width / 2 ? 0 : 255;
      }
      // In the padding, bytes 112 and 115 are set to 255. An encoder that read rows as width * 3
      // bytes apart would shift these green bytes into the next row's pixels.
      for (std::ptrdiff_t p = width * 3; p < stride; ++p) row[p] = (p % 3 == 1) ? 255 : 0;
    }
  }
};

// Allows 24 per channel for the loss of JPEG encoding.
bool Near(const unsigned char* px, int r, int g, int b) {
  return std::abs(px[0] - r) <= 24 && std::abs(px[1] - g) <= 24 && std::abs(px[2] - b) <= 24;
}

TEST(JpegWriter, WritesABaselineColourPictureReadingRowsByStride) {
  PaddedPicture p;
  std::string jpeg = EncodeJpeg(p.bytes.data(), p.width, p.height, p.stride);
  test::DecodedJpeg d = test::DecodeJpeg(jpeg);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.width, 37);
  EXPECT_EQ(d.height, 20);
  EXPECT_EQ(d.components, 3);
  EXPECT_EQ(d.colourSpace, JCS_YCbCr);
  EXPECT_FALSE(d.progressive);
  EXPECT_FALSE(d.arithmetic);
  for (int y : {0, 10, 19}) {
    // Columns 2 and 34 lie far from the red-blue edge at 18, so any blurring of the edge does not
    // reach them.
    EXPECT_TRUE(Near(d.Pixel(2, y), 255, 0, 0)) << "row " << y;
    EXPECT_TRUE(Near(d.Pixel(34, y), 0, 0, 255)) << "row " << y;
  }
}

TEST(JpegWriter, QualityNinetyIsTheDefault) {
  PaddedPicture p;
  // Equal outputs show the default quality is 90, and the encoder gives the same bytes each time
  // it is run.
  EXPECT_EQ(EncodeJpeg(p.bytes.data(), p.width, p.height, p.stride),
            EncodeJpeg(p.bytes.data(), p.width, p.height, p.stride, 90));
  // A different quality must change the bytes, which shows the quality argument is used.
  EXPECT_NE(EncodeJpeg(p.bytes.data(), p.width, p.height, p.stride),
            EncodeJpeg(p.bytes.data(), p.width, p.height, p.stride, 50));
}

// libjpeg's own refusal comes back as an error; the program goes on.
TEST(JpegWriter, EncoderErrorsAreThrownNotFatal) {
  std::vector<unsigned char> wide(70000 * 3);
  try {
    // 70000 is past JPEG's width limit, and libjpeg's refusal, whose text names 65500, must come
    // back as a JpegError.
    EncodeJpeg(wide.data(), 70000, 1, 70000 * 3);
    FAIL() << "a picture wider than JPEG allows was encoded";
  } catch (const JpegError& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("65500"));
  }
  PaddedPicture p;
  // A stride shorter than one row, a width of zero and a null buffer are each refused before
  // encoding.
  EXPECT_THROW(EncodeJpeg(p.bytes.data(), p.width, p.height, p.width * 3 - 1), JpegError);
  EXPECT_THROW(EncodeJpeg(p.bytes.data(), 0, p.height, p.stride), JpegError);
  EXPECT_THROW(EncodeJpeg(nullptr, p.width, p.height, p.stride), JpegError);
}

TEST(JpegWriter, FileIsWrittenWholeOrNotAtAll) {
  test::TempDir dir;
  PaddedPicture p;
  test::WriteFile(dir / "chart.jpg", "old");
  std::vector<unsigned char> wide(70000 * 3);
  // The failed encode must leave the old file untouched.
  EXPECT_THROW(WriteJpegFile(dir / "chart.jpg", wide.data(), 70000, 1, 70000 * 3), JpegError);
  EXPECT_EQ(test::ReadFile(dir / "chart.jpg"), "old");
  WriteJpegFile(dir / "chart.jpg", p.bytes.data(), p.width, p.height, p.stride);
  EXPECT_EQ(test::ReadFile(dir / "chart.jpg"), EncodeJpeg(p.bytes.data(), p.width, p.height, p.stride));
  // A folder that does not exist gives FileError, not JpegError.
  EXPECT_THROW(WriteJpegFile(dir / "missing" / "chart.jpg", p.bytes.data(), p.width, p.height, p.stride), FileError);
}

}  // namespace
}  // namespace zy
