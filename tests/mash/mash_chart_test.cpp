/*
 * Checks how MashSchedule turns its rest table, rows of temperature and minute texts, into the
 * chart list of line and text primitives that Draw rebuilds on each call. The helpers build a
 * schedule from pairs in order, draw it, and pick out the curve lines by colour or the texts by
 * type. The cases pin down these rules: every drawing starts with two axes and two captions; each
 * rest adds a ramp 20 px wide and a hold of minutes times a scale, 3 px while the total is at most
 * 110 minutes and 2 px beyond it, at y = 300 − 3·temperature; the labels and the total follow the
 * curve. A text that is no whole number throws NumberFormatError and leaves whatever was drawn so
 * far.
 */
#include "mash/mash_chart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "mash/chart_json.h"
#include "mash/mash_schedule.h"
#include "platform/user_error.h"
#include "support/test_support.h"

namespace zy {
namespace {

using Rests = std::vector<std::pair<std::string, std::string>>;

// Rests are appended in the order given, each pair holding the temperature text and then the
// minutes text.
MashSchedule Schedule(const Rests& rests) {
  MashSchedule s;
  for (const auto& [t, m] : rests) s.AppendRest(t, m);
  return s;
}

std::vector<ChartPrimitive> Draw(const Rests& rests) {
  MashSchedule s = Schedule(rests);
  s.Draw();
  return s.chart;
}

// The curve segments carry the colour 0xFF0000 while the axes are kBlack, so this keeps only the
// ramps and holds, in drawing order.
std::vector<ChartLine> RedLines(const std::vector<ChartPrimitive>& chart) {
  std::vector<ChartLine> out;
  for (const ChartPrimitive& p : chart)
    if (const auto* l = std::get_if<ChartLine>(&p); l && l->colour == 0xFF0000) out.push_back(*l);
  return out;
}

// Texts in drawing order: the two axis captions, then a time label and a temperature label for
// each rest, then the total.
std::vector<ChartText> Texts(const std::vector<ChartPrimitive>& chart) {
  std::vector<ChartText> out;
  for (const ChartPrimitive& p : chart)
    if (const auto* t = std::get_if<ChartText>(&p)) out.push_back(*t);
  return out;
}

std::vector<std::string> JsonLines(const std::vector<ChartPrimitive>& chart) {
  std::vector<std::string> out;
  // One JSON line per primitive, compared line for line with the golden file.
  for (const ChartPrimitive& p : chart) out.push_back(ChartPrimitiveJson(p));
  return out;
}

std::vector<std::string> FileLines(const std::string& name) {
  std::istringstream in(test::ReadFile(std::string(ZY_FIXTURES) + "/" + name));
  std::vector<std::string> out;
  // getline drops each newline, so a final newline in the file adds no empty entry.
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The primitives every drawing begins with: the vertical axis, the horizontal axis and their two
// captions.
const std::vector<ChartPrimitive> kAxesAndCaptions = {
    ChartLine{1, 1, 1, 300, kBlack, 1},
    ChartLine{1, 300, 470, 300, kBlack, 1},
    ChartText{"Тем-ра", 7, 1, 8},
    ChartText{"Время", 433, 283, 8},
};

TEST(MashChart, NoRestsShowsAxesCaptionsAndZeroTotalAtSmallSize) {
  std::vector<ChartPrimitive> expected = kAxesAndCaptions;
  // With no rest the total sits at x 100 in size 8.
  expected.push_back(ChartText{" Общее время затирания 0 мин. ", 100, 283, 8});
  EXPECT_EQ(Draw({}), expected);
}

// The golden file was worked out by hand from the drawing rules; zymarta-cli
// prints the same lines for tests/fixtures/recipe_mash_single_infusion.xml:
//   zymarta-cli chart --data-dir "$(mktemp -d)" tests/fixtures/recipe_mash_single_infusion.xml
TEST(MashChart, DefaultSingleInfusionSchemeMatchesGoldenFile) {
  std::vector<ChartPrimitive> chart = Draw({{"67", "60"}, {"72", "20"}, {"76", "5"}});
  EXPECT_EQ(JsonLines(chart), FileLines("mash_chart_single_infusion.jsonl"));
  // 85 minutes at 3 px: the curve ends at 1 + 3 * 20 + 85 * 3.
  EXPECT_EQ(RedLines(chart).back().x2, 316);
}

TEST(MashChart, RedrawingReplacesThePicture) {
  MashSchedule s = Schedule({{"67", "60"}});
  s.Draw();
  // The second Draw replaces the picture rather than adding to it, so two curve lines remain, not
  // four.
  s.Draw();
  EXPECT_EQ(RedLines(s.chart).size(), 2u);
  s.ClearMashTable();
  s.Draw();
  // With the table cleared there are five primitives: the four of kAxesAndCaptions and the zero
  // total.
  EXPECT_EQ(s.chart.size(), 5u);
}

struct ScaleCase {
  Rests rests;
  int pxPerMinute;
};

class MashChartScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(MashChartScale, HoldsAndLabelsFollowTheScale) {
  const ScaleCase& c = GetParam();
  std::vector<ChartPrimitive> chart = Draw(c.rests);
  std::vector<ChartLine> red = RedLines(chart);
  std::vector<ChartText> texts = Texts(chart);
  ASSERT_EQ(red.size(), 2 * c.rests.size());
  // labelX runs 6 px to the right of the curve: a rest's labels sit at the end of its ramp plus 6,
  // e.g. 21 + 6 = 27 for the first rest.
  ChartCoord x = 1, labelX = 7;
  int total = 0;
  for (size_t i = 0; i < c.rests.size(); ++i) {
    int minutes = std::stoi(c.rests[i].second);
    total += minutes;
    // The ramp is 20 px at either scale; only the hold follows the scale.
    EXPECT_EQ(red[2 * i].x2 - red[2 * i].x1, 20) << "ramp " << i;
    EXPECT_EQ(red[2 * i + 1].x2 - red[2 * i + 1].x1, minutes * c.pxPerMinute) << "hold " << i;
    x += 20 + minutes * c.pxPerMinute;
    labelX += 20;
    // texts[0] and texts[1] are the axis captions, so rest i's time label is texts[2 + 2i] and its
    // temperature label is the one after it.
    EXPECT_EQ(texts[2 + 2 * i].x, labelX) << "time label " << i;
    labelX += minutes * c.pxPerMinute;
  }
  EXPECT_EQ(red.back().x2, x);
  EXPECT_EQ(texts.back().text, " Общее время затирания " + std::to_string(total) + " мин. ");
  // With at least one rest the total is drawn at size 12; the empty schedule uses 8.
  EXPECT_EQ(texts.back().size, 12);
}

INSTANTIATE_TEST_SUITE_P(Minutes, MashChartScale,
                         testing::Values(ScaleCase{{{"65", "110"}}, 3},               // 110 still fits at 3 px
                                         ScaleCase{{{"65", "111"}}, 2},               // 111 goes to 2 px
                                         ScaleCase{{{"52", "50"}, {"67", "60"}}, 3},  // the sum decides, not a rest
                                         ScaleCase{{{"52", "50"}, {"67", "61"}}, 2},
                                         ScaleCase{{{"64", "60"}, {"72", "0"}}, 3}));  // a rest of 0 minutes

TEST(MashChart, RestOfZeroMinutesHasARampNoHoldAndItsLabels) {
  std::vector<ChartPrimitive> chart = Draw({{"78", "0"}});
  std::vector<ChartLine> red = RedLines(chart);
  ASSERT_EQ(red.size(), 2u);
  // 78 °C gives y = 300 − 3·78 = 66, and the ramp spans 20 px from the origin.
  EXPECT_EQ(red[0], (ChartLine{1, 300, 21, 66, 0xFF0000, 3}));
  // A rest of 0 minutes still gets a hold line, of zero length, where the ramp ends.
  EXPECT_EQ(red[1], (ChartLine{21, 66, 21, 66, 0xFF0000, 3}));
  std::vector<ChartText> texts = Texts(chart);
  // The time label sits 5 px below the hold and the temperature label 22 px above it: 71 and 44
  // for a hold at y 66.
  EXPECT_EQ(texts[2], (ChartText{"0 мин", 27, 71, 12}));
  EXPECT_EQ(texts[3], (ChartText{"78°", 27, 44, 12}));
}

TEST(MashChart, TemperaturesOnTheAxisAndAboveTheTopEdge) {
  std::vector<ChartPrimitive> chart = Draw({{"0", "10"}, {"110", "10"}});
  std::vector<ChartLine> red = RedLines(chart);
  EXPECT_EQ(red[0], (ChartLine{1, 300, 21, 300, 0xFF0000, 3}));   // 0 °C lies on the time axis
  EXPECT_EQ(red[2], (ChartLine{51, 300, 71, -30, 0xFF0000, 3}));  // 110 °C runs off the top
  std::vector<ChartText> texts = Texts(chart);
  EXPECT_EQ(texts[2], (ChartText{"10 мин", 27, 305, 12}));
  EXPECT_EQ(texts[3], (ChartText{"0°", 27, 278, 12}));
  // The second rest starts at 1 + 20 + 10·3 = 51, so its labels are at 71 + 6 = 77, and its
  // temperature label at −30 − 22 = −52 also lies above the chart.
  EXPECT_EQ(texts[5], (ChartText{"110°", 77, -52, 12}));
}

// Labels print the texts as they stand, not the numbers read from them.
TEST(MashChart, LabelsKeepTheCellTexts) {
  std::vector<ChartText> texts = Texts(Draw({{"067", " 5"}}));
  EXPECT_EQ(texts[2].text, " 5 мин");
  EXPECT_EQ(texts[3].text, "067°");
  // The number is still read, with 067 as 67: the time label's y is 305 − 3·67 = 104.
  EXPECT_EQ(texts[2].y, 305 - 3 * 67);
}

struct StopCase {
  const char* name;
  Rests rests;
  std::string badText;
  size_t redLinesDrawn;  // the curve as far as it got
};

class MashChartStops : public testing::TestWithParam<StopCase> {};

TEST_P(MashChartStops, KeepsWhatWasDrawnAndLeavesTheTable) {
  const StopCase& c = GetParam();
  MashSchedule s = Schedule(c.rests);
  // A copy of the table, to show that a stopped drawing leaves every cell as it was.
  TextGrid before = s.rests;
  try {
    s.Draw();
    FAIL() << "the drawing did not stop";
  } catch (const NumberFormatError& e) {
    EXPECT_EQ(e.text(), c.badText);
    // The message quotes the text in guillemets followed by a fixed sentence, and does so for the
    // empty text too.
    EXPECT_EQ(std::string(e.what()), "«" + c.badText + "» не является целым числом");
  }
  ASSERT_GE(s.chart.size(), 4u);
  EXPECT_EQ(std::vector<ChartPrimitive>(s.chart.begin(), s.chart.begin() + 4), kAxesAndCaptions);
  // Labels and the total come only after the whole curve, so a stop leaves none of them, even for
  // rests whose lines were drawn.
  EXPECT_EQ(RedLines(s.chart).size(), c.redLinesDrawn);
  EXPECT_EQ(s.chart.size(), 4 + c.redLinesDrawn);  // no label, no total
  for (int r = 0; r < before.RowCount(); ++r)
    for (int col = 0; col < before.ColCount(); ++col) EXPECT_EQ(s.rests.Cell(col, r), before.Cell(col, r));
}

// redLinesDrawn counts two lines for each rest drawn before the bad one, so a third rest that
// fails leaves 4.
INSTANTIATE_TEST_SUITE_P(
    BadCells, MashChartStops,
    testing::Values(
        // The total is summed first: a bad time anywhere stops before the curve.
        StopCase{"EmptyTime", {{"67", "60"}, {"72", ""}}, "", 0},
        StopCase{"TimeWithLetters", {{"67", "6o"}, {"72", "20"}}, "6o", 0},
        StopCase{"FractionalTime", {{"67", "60"}, {"72", "20"}, {"76", "2.5"}}, "2.5", 0},
        // A bad temperature stops the curve at its rest, before the ramp.
        StopCase{"EmptyFirstTemperature", {{"", "60"}, {"72", "20"}}, "", 0},
        StopCase{"EmptyTemperature", {{"67", "60"}, {"", "20"}, {"76", "5"}}, "", 2},
        StopCase{"TemperatureWithBlankInside", {{"67", "60"}, {"72", "20"}, {"7 6", "5"}}, "7 6", 4},
        StopCase{"TemperatureBeyondWholeNumbers", {{"67", "60"}, {"99999999999", "20"}}, "99999999999", 2}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// Values a file may hold are not limited to what a brewer types: the sums and
// products stay exact instead of overflowing.
TEST(MashChart, ExtremeValuesStayExact) {
  // The total of 2·2147483647 = 4294967294 minutes is far past 110, so holds use 2 px; the second
  // temperature is negative and lies below the time axis.
  std::vector<ChartPrimitive> chart = Draw({{"2147483647", "2147483647"}, {"-2147483648", "2147483647"}});
  std::vector<ChartLine> red = RedLines(chart);
  ASSERT_EQ(red.size(), 4u);
  // 300 − 3·2147483647 does not fit in 32 bits, so the coordinates are compared against 64-bit
  // products and have to hold them exactly.
  EXPECT_EQ(red[0].y2, 300 - 3 * 2147483647LL);
  EXPECT_EQ(red[1].x2, 21 + 2 * 2147483647LL);
  EXPECT_EQ(red[2].y2, 300 + 3 * 2147483648LL);
  EXPECT_EQ(Texts(chart).back().text, " Общее время затирания 4294967294 мин. ");
}

TEST(MashChart, StampWritesTheSiteDomainOnTop) {
  MashSchedule s = Schedule({{"67", "60"}});
  s.Draw();
  size_t drawn = s.chart.size();
  // Stamping appends one text after everything drawn, so it lies on top.
  StampMashChart(s.chart);
  ASSERT_EQ(s.chart.size(), drawn + 1);
  EXPECT_EQ(s.chart.back(), ChartPrimitive(ChartText{"zymarta.ru", 250, 210, 12}));
  s.Draw();  // the next drawing takes it away
  // Draw rebuilds from the table, so the stamp is gone and the size is back to what Draw alone
  // gives.
  EXPECT_EQ(s.chart.size(), drawn);
}

}  // namespace
}  // namespace zy
