#pragma once
// The mash chart's drawing primitives turned into pixels with QtGui (QPainter
// on a QImage), the way the old toolkit drew them. Works offscreen; a
// QGuiApplication must exist (fonts).

#include <QImage>
#include <filesystem>
#include <vector>

#include "mash/mash_chart.h"

namespace zy {

// The old toolkit's font sizes were points at 96 dpi, the em height in pixels
// being size * 96 / 72: 8 gives 11 px, 12 gives 16 px. Pixel sizes keep the
// picture the same whatever the screen's resolution.
int ChartFontPixelSize(int size);

// A white 473 x 302 picture with the primitives drawn in order.
QImage PaintMashChart(const std::vector<ChartPrimitive>& chart);

// The painted chart as a baseline colour JPEG (quality 90) or a PNG, written
// atomically. Throw JpegError or FileError.
void SaveMashChartJpeg(const std::vector<ChartPrimitive>& chart, const std::filesystem::path& path);
void SaveMashChartPng(const std::vector<ChartPrimitive>& chart, const std::filesystem::path& path);

// The chart of the first default scheme ("Однопаузное"), as the mash window
// shows it after that scheme is loaded, saved as PNG: for screenshots.
void SaveDefaultSchemeChartPng(const std::filesystem::path& path);

}  // namespace zy
