#include "chartpaint/chart_painter.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "mash/mash_schedule.h"
#include "support/jpeg_decode.h"
#include "support/test_support.h"

namespace zy {
namespace {

// Fonts need a QGuiApplication; offscreen, so no screen is needed.
class GuiEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = new QGuiApplication(argc_, argv_);
  }
  void TearDown() override { delete app_; }

 private:
  int argc_ = 1;
  char name_[16] = "test_chartpaint";
  char* argv_[2] = {name_, nullptr};
  QGuiApplication* app_ = nullptr;
};
[[maybe_unused]] testing::Environment* const kGui = testing::AddGlobalTestEnvironment(new GuiEnvironment);

std::vector<ChartPrimitive> Chart(const std::vector<std::pair<std::string, std::string>>& rests) {
  MashSchedule s;
  for (const auto& [t, m] : rests) s.AppendRest(t, m);
  s.Draw();
  return s.chart;
}

std::vector<ChartPrimitive> DefaultScheme() { return Chart({{"67", "60"}, {"72", "20"}, {"76", "5"}}); }

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
constexpr QRgb kWhite = 0xFFFFFF, kBlackPx = 0x000000, kRedPx = 0xFF0000;

TEST(ChartPainter, FontSizesArePointsAtNinetySixDpi) {
  EXPECT_EQ(ChartFontPixelSize(8), 11);
  EXPECT_EQ(ChartFontPixelSize(12), 16);
}

TEST(ChartPainter, AxesAndCurveLandOnTheirPixels) {
  QImage image = PaintMashChart(DefaultScheme());
  ASSERT_EQ(image.size(), QSize(473, 302));
  EXPECT_EQ(At(image, 0, 0), kWhite);
  EXPECT_EQ(At(image, 472, 301), kWhite);
  // Axes one pixel wide, the last pixel of each line left out.
  EXPECT_EQ(At(image, 1, 150), kBlackPx);
  EXPECT_EQ(At(image, 0, 150), kWhite);
  EXPECT_EQ(At(image, 2, 150), kWhite);
  EXPECT_EQ(At(image, 50, 300), kBlackPx);
  EXPECT_EQ(At(image, 50, 299), kWhite);
  EXPECT_EQ(At(image, 50, 301), kWhite);
  EXPECT_EQ(At(image, 469, 300), kBlackPx);
  EXPECT_EQ(At(image, 470, 300), kWhite);
  // The first hold at 67 °C (y = 99), three pixels thick.
  for (int y : {98, 99, 100}) EXPECT_EQ(At(image, 100, y), kRedPx) << y;
  EXPECT_EQ(At(image, 100, 97), kWhite);
  EXPECT_EQ(At(image, 100, 101), kWhite);
  // The last hold at 76 °C (y = 72) runs to x = 316; nothing beyond its round end.
  EXPECT_EQ(At(image, 310, 72), kRedPx);
  EXPECT_EQ(At(image, 320, 72), kWhite);
}

// A label is drawn on an opaque white box: the total line, 16 px high from
// y = 283, hides the time axis under it.
TEST(ChartPainter, LabelsCoverTheLinesUnderThem) {
  QImage image = PaintMashChart(DefaultScheme());
  EXPECT_EQ(At(image, 60, 300), kBlackPx);  // left of the total line
  EXPECT_EQ(At(image, 102, 300), kWhite);   // under its leading blank
  int dark = 0;
  for (int x = 100; x < 400; ++x)
    for (int y = 283; y < 300; ++y) dark += qGray(image.pixel(x, y)) < 96;
  EXPECT_GT(dark, 100) << "the total line's letters";
}

// Rests loaded from a file may put the curve billions of pixels away; the
// part inside the picture is still drawn.
TEST(ChartPainter, FarAwayLinesAreCutToThePicture) {
  QImage image = PaintMashChart(Chart({{"50", "2000000000"}}));
  EXPECT_EQ(At(image, 300, 150), kRedPx);
  EXPECT_EQ(At(image, 472, 150), kRedPx);
  QImage steep = PaintMashChart(Chart({{"-2000000000", "10"}, {"50", "10"}}));
  EXPECT_EQ(steep.size(), QSize(473, 302));
}

TEST(ChartPainter, DefaultSchemeJpegDecodesToTheChartSize) {
  PaintedChartPicture painter;
  ChartPicture& picture = painter;  // as the exports ask for it
  test::DecodedJpeg d = test::DecodeJpeg(picture.Jpeg(DefaultScheme()));
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.width, 473);
  EXPECT_EQ(d.height, 302);
  EXPECT_EQ(d.components, 3);
  EXPECT_EQ(d.colourSpace, JCS_YCbCr);
  EXPECT_FALSE(d.progressive);
  const unsigned char* paper = d.Pixel(420, 150);
  EXPECT_GT(paper[0] + paper[1] + paper[2], 3 * 240);
  const unsigned char* curve = d.Pixel(100, 99);
  EXPECT_GT(curve[0], 200);
  EXPECT_LT(curve[1], 80);
  EXPECT_LT(curve[2], 80);
}

TEST(ChartPainter, StampedChartShowsTheDomain) {
  std::vector<ChartPrimitive> chart = DefaultScheme();
  QImage plain = PaintMashChart(chart);
  StampMashChart(chart);
  QImage stamped = PaintMashChart(chart);
  int changed = 0;
  for (int x = 250; x < 350; ++x)
    for (int y = 210; y < 229; ++y) changed += plain.pixel(x, y) != stamped.pixel(x, y);
  EXPECT_GT(changed, 50);
  EXPECT_EQ(plain.copy(0, 0, 240, 302), stamped.copy(0, 0, 240, 302));
}

// Also leaves the picture in the build tree's screenshots for a look.
TEST(ChartPainter, DefaultSchemePngForScreenshots) {
  test::TempDir dir;
  SaveDefaultSchemeChartPng(dir / "mash-chart.png");
  QImage png(QString::fromStdString((dir / "mash-chart.png").string()));
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), PaintMashChart(DefaultScheme()));

  std::filesystem::create_directories(ZY_SCREENSHOT_DIR);
  SaveDefaultSchemeChartPng(std::filesystem::path(ZY_SCREENSHOT_DIR) / "mash-chart.png");
}

}  // namespace
}  // namespace zy
