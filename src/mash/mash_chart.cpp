#include "mash/mash_chart.h"

#include "platform/number_text.h"
#include "platform/site_address.h"

namespace zy {

namespace {
constexpr Rgb kRed = 0xFF0000;
constexpr int kAxisY = 300;
constexpr int kRampWidth = 20;  // every ramp is 20 px wide, whatever the temperature step
}  // namespace

void DrawMashChart(const TextGrid& rests, std::vector<ChartPrimitive>& chart) {
  chart.clear();
  chart.push_back(ChartLine{1, 1, 1, kAxisY, kBlack, 1});
  chart.push_back(ChartLine{1, kAxisY, 470, kAxisY, kBlack, 1});
  chart.push_back(ChartText{"Тем-ра", 7, 1, 8});
  chart.push_back(ChartText{"Время", 433, 283, 8});

  int restCount = rests.RowCount() - 1;
  int total = 0;
  for (int r = 1; r <= restCount; ++r) total += ParseWhole(rests.Cell(2, r));
  int scale = total <= 110 ? 3 : 2;  // px per minute

  int px = 1, py = kAxisY;
  int x = 1;
  for (int r = 1; r <= restCount; ++r) {
    int y = kAxisY - 3 * ParseWhole(rests.Cell(1, r));
    x += kRampWidth;
    chart.push_back(ChartLine{px, py, x, y, kRed, 3});
    px = x, py = y;
    x += ParseWhole(rests.Cell(2, r)) * scale;
    chart.push_back(ChartLine{px, py, x, y, kRed, 3});
    px = x;
  }

  x = 7;
  for (int r = 1; r <= restCount; ++r) {
    const std::string& temperature = rests.Cell(1, r);
    const std::string& minutes = rests.Cell(2, r);
    int y = 305 - 3 * ParseWhole(temperature);
    x += kRampWidth;
    chart.push_back(ChartText{minutes + " мин", x, y, 12});
    chart.push_back(ChartText{temperature + "°", x, y - 27, 12});
    x += ParseWhole(minutes) * scale;
  }

  chart.push_back(
      ChartText{" Общее время затирания " + std::to_string(total) + " мин. ", 100, 283, restCount > 0 ? 12 : 8});
}

void StampMashChart(std::vector<ChartPrimitive>& chart) {
  chart.push_back(ChartText{std::string(kSiteDomain), 250, 210, 12});
}

}  // namespace zy
