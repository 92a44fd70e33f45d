#include "mash/mash_chart.h"

#include "mash/mash_columns.h"
#include "platform/number_text.h"
#include "platform/site_address.h"

namespace zy {

namespace {
constexpr Rgb kRed = 0xFF0000;
constexpr ChartCoord kAxisY = 300;       // the time axis; 0 °C lies on it
constexpr ChartCoord kDegree = 3;        // px per °C: 100 °C reaches the top edge
constexpr ChartCoord kRampWidth = 20;    // every ramp is 20 px wide, whatever the temperature step
constexpr ChartCoord kFitMinutes = 110;  // longer schedules are drawn at 2 px per minute
constexpr int kSmall = 8;
constexpr int kLarge = 12;
}  // namespace

void DrawMashChart(const TextGrid& rests, std::vector<ChartPrimitive>& chart) {
  chart.clear();
  chart.push_back(ChartLine{1, 1, 1, kAxisY, kBlack, 1});
  chart.push_back(ChartLine{1, kAxisY, 470, kAxisY, kBlack, 1});
  chart.push_back(ChartText{"Тем-ра", 7, 1, kSmall});
  chart.push_back(ChartText{"Время", 433, 283, kSmall});

  // The total comes first: an unusable time stops the drawing here, after the axes.
  int restCount = rests.RowCount() - 1;
  ChartCoord total = 0;
  for (int r = 1; r <= restCount; ++r) total += ParseWhole(rests.Cell(mash_col::kTime, r));
  ChartCoord scale = total <= kFitMinutes ? 3 : 2;  // px per minute

  // The curve: a ramp to each rest, then its hold.
  ChartCoord penX = 1, penY = kAxisY;
  ChartCoord x = 1;
  for (int r = 1; r <= restCount; ++r) {
    ChartCoord y = kAxisY - kDegree * ParseWhole(rests.Cell(mash_col::kTemperature, r));
    x += kRampWidth;
    chart.push_back(ChartLine{penX, penY, x, y, kRed, 3});
    penX = x, penY = y;
    x += ParseWhole(rests.Cell(mash_col::kTime, r)) * scale;
    chart.push_back(ChartLine{penX, penY, x, y, kRed, 3});
    penX = x;
  }

  // Labels start 6 px right of their hold: the time 5 px below it, the temperature 22 px above.
  x = 7;
  for (int r = 1; r <= restCount; ++r) {
    const std::string& temperature = rests.Cell(mash_col::kTemperature, r);
    const std::string& minutes = rests.Cell(mash_col::kTime, r);
    ChartCoord y = kAxisY + 5 - kDegree * ParseWhole(temperature);
    x += kRampWidth;
    chart.push_back(ChartText{minutes + " мин", x, y, kLarge});
    chart.push_back(ChartText{temperature + "°", x, y - 27, kLarge});
    x += ParseWhole(minutes) * scale;
  }

  // The total is written in the font set last: the labels' size when there were any.
  chart.push_back(ChartText{" Общее время затирания " + std::to_string(total) + " мин. ", 100, 283,
                            restCount > 0 ? kLarge : kSmall});
}

void StampMashChart(std::vector<ChartPrimitive>& chart) {
  chart.push_back(ChartText{std::string(kSiteDomain), 250, 210, kLarge});
}

}  // namespace zy
