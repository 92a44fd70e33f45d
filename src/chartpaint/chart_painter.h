#pragma once
// The mash chart's drawing primitives turned into pixels with QtGui (QPainter
// on a QImage), the way the old toolkit drew them. Works offscreen; a
// QGuiApplication must exist (fonts).

#include <QImage>
#include <filesystem>
#include <memory>
#include <vector>

#include "mash/chart_picture.h"
#include "mash/mash_chart.h"

class QGuiApplication;

namespace zy {

// The old toolkit's font sizes were points at 96 dpi, the em height in pixels
// being size * 96 / 72: 8 gives 11 px, 12 gives 16 px. Pixel sizes keep the
// picture the same whatever the screen's resolution.
int ChartFontPixelSize(int size);

// A white 473 x 302 picture with the primitives drawn in order.
QImage PaintMashChart(const std::vector<ChartPrimitive>& chart);

// The chart as the HTML export and the site sharing save it: painted, then
// encoded by the program's JPEG writer.
class PaintedChartPicture : public ChartPicture {
 public:
  std::string Jpeg(const std::vector<ChartPrimitive>& chart) override;
};

// For programs without a window (zymarta-cli): a QGuiApplication on the
// offscreen platform while this lives, unless one exists already. Painting
// text needs one for its fonts; no screen is needed.
class OffscreenGui {
 public:
  OffscreenGui();
  ~OffscreenGui();
  OffscreenGui(const OffscreenGui&) = delete;
  OffscreenGui& operator=(const OffscreenGui&) = delete;

 private:
  std::unique_ptr<QGuiApplication> app_;
};

// The painted chart as a PNG, written atomically. Throws FileError.
void SaveMashChartPng(const std::vector<ChartPrimitive>& chart, const std::filesystem::path& path);

// The chart of the first default scheme ("Однопаузное"), as the mash window
// shows it after that scheme is loaded, saved as PNG: for screenshots.
void SaveDefaultSchemeChartPng(const std::filesystem::path& path);

}  // namespace zy
