#pragma once
// The mash chart: temperature over time on a 473 x 302 white picture, as a list
// of drawing primitives in drawing order. The chart painter turns them into pixels.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/control.h"
#include "platform/text_grid.h"

namespace zy {

inline constexpr int kChartWidth = 473;
inline constexpr int kChartHeight = 302;

// Chart coordinates: 64-bit, because a rest loaded from a file may hold any
// 32-bit number of minutes or degrees and the geometry multiplies and sums them.
using ChartCoord = std::int64_t;

// A straight line from (x1, y1) to (x2, y2) in the pen's colour and width.
struct ChartLine {
  ChartCoord x1, y1, x2, y2;
  Rgb colour;
  int width;
  bool operator==(const ChartLine&) const = default;
};

// Black text on an opaque white box, top-left corner at (x, y), at font size
// 8 or 12 (points of the old toolkit at 96 dpi).
struct ChartText {
  std::string text;
  ChartCoord x, y;
  int size;
  bool operator==(const ChartText&) const = default;
};

using ChartPrimitive = std::variant<ChartLine, ChartText>;

// Draws the chart of the rests (the temperature and time columns of rows 1..
// of `rests`) into `chart`, replacing what it held. A rest whose temperature
// or time is not a whole number stops the drawing there with
// NumberFormatError; what was drawn before stays in `chart`.
void DrawMashChart(const TextGrid& rests, std::vector<ChartPrimitive>& chart);

// The export stamp: the site's domain name written onto the chart before it is
// saved as a picture. It stays on the chart until the next drawing.
void StampMashChart(std::vector<ChartPrimitive>& chart);

}  // namespace zy
