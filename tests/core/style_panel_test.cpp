// The style panel: the chosen style's ranges, the marks against the recipe,
// the balance bar's span, and clearing the style.

#include <gtest/gtest.h>

#include <array>
#include <span>

#include "worksheet_helpers.h"

namespace zy {
namespace {

using test::AddGrain;
using test::StartApp;
using test::WorksheetTest;

// The marks come out in the order OG, IBU, colour, FG and alcohol.
std::array<Rgb, 5> Marks(const RecipeWorksheet& w) {
  std::array<Rgb, 5> marks;
  for (size_t i = 0; i < 5; ++i) marks[i] = w.styleLines[i].fontColour;
  return marks;
}

// Single-letter aliases keep the expected-mark rows short.
constexpr Rgb R = kDarkRed, B = kBlack;

// The OG line adds Plato in brackets at 250 per unit of gravity, so 0.045 gives 11.25. In EBC the
// SRM range 10–17 is multiplied by 1.97 and shown rounded, as 20–33. The balance bar's span is the
// same in both units.
TEST(StylePanel, DefaultStyleTextsInSrmAndEbc) {
  for (bool ebc : {false, true}) {
    auto fx = StartApp(ebc);
    RecipeWorksheet& w = fx->app.worksheet();
    w.cb1stylesSelect(0);
    EXPECT_EQ(w.style.text, "American Amber Ale");
    EXPECT_EQ(w.styleLines[0].text, "НП:   1.045 - 1.060 (11.25 - 15)");
    EXPECT_EQ(w.styleLines[1].text, "IBU:  25 - 40");
    EXPECT_EQ(w.styleLines[2].text, ebc ? "Цвет: 20 - 33 EBC" : "Цвет: 10 - 17 SRM");
    EXPECT_EQ(w.styleLines[3].text, "КП:   1.010 - 1.015 (2.5 - 3.75)");
    EXPECT_EQ(w.styleLines[4].text, "Алк.: 4.5 - 6.0");
    EXPECT_EQ(w.balance.minimum, 42);
    EXPECT_EQ(w.balance.maximum, 89);
  }
}

struct MarkCase {
  const char* source;
  const char* og;
  const char* ibu;
  const char* colour;
  const char* fg;
  const char* abv;
  std::array<Rgb, 5> marks;
};

// Both range ends count as inside. Values one step past either end turn red.
TEST(StylePanel, MarksIncludeTheRangeEnds) {
  const MarkCase srm[] = {
      {"all at the lower ends", "1.045", "25", "10", "1.010", "4.5", {B, B, B, B, B}},
      {"all at the upper ends", "1.060", "40", "17", "1.015", "6.0", {B, B, B, B, B}},
      {"all just below", "1.044", "24.99", "9.9", "1.009", "4.49", {R, R, R, R, R}},
      {"all just above", "1.061", "40.01", "17.1", "1.016", "6.01", {R, R, R, R, R}},
      {"only the OG out", "1.061", "30", "12", "1.012", "5", {R, B, B, B, B}},
      {"only the alcohol out", "1.05", "30", "12", "1.012", "6.5", {B, B, B, B, R}},
  };
  // In EBC the style's SRM ends are scaled by 1.97 without rounding: 19.7 to 33.49.
  const MarkCase ebc[] = {
      {"EBC 19.7 is the lower end", "1.05", "30", "19.7", "1.012", "5", {B, B, B, B, B}},
      {"EBC 19.75 shows as 20 but is in range", "1.05", "30", "19.75", "1.012", "5", {B, B, B, B, B}},
      {"EBC 19.6", "1.05", "30", "19.6", "1.012", "5", {B, B, R, B, B}},
      {"EBC 33.4", "1.05", "30", "33.4", "1.012", "5", {B, B, B, B, B}},
      {"EBC 33.5 shows within 20 - 33 but is out", "1.05", "30", "33.5", "1.012", "5", {B, B, R, B, B}},
      {"SRM-sized colour in EBC", "1.05", "30", "12", "1.012", "5", {B, B, R, B, B}},
  };
  // Each unit needs its own app, because the unit is fixed when the app starts.
  for (bool inEbc : {false, true}) {
    auto fx = StartApp(inEbc);
    RecipeWorksheet& w = fx->app.worksheet();
    w.cb1stylesSelect(0);
    for (const MarkCase& c : inEbc ? std::span<const MarkCase>(ebc) : std::span<const MarkCase>(srm)) {
      w.originalGravity.text = c.og;
      w.bitterness.text = c.ibu;
      w.colour.text = c.colour;
      w.finalGravity.text = c.fg;
      w.alcohol.text = c.abv;
      // MarkStyleRanges reads the output texts directly, so the cases set those texts without
      // recalculating.
      w.MarkStyleRanges();
      EXPECT_EQ(Marks(w), c.marks) << c.source;
    }
  }
}

// 5.05 × 80 / 20 × 0.75 = 15.15, which gives 1.0606, shown as 1.061 and just past the 1.060 end.
TEST_F(WorksheetTest, OriginalGravityOneThousandSixtyOneIsOutOfTheDefaultStyle) {
  // 5 kg of 80 % at 75 % gives 1.060; 5.05 kg gives 1.0606, shown 1.061.
  AddGrain(w, "3.5", "80", "5");
  w.cb1stylesSelect(0);
  w.Recalculate();
  ASSERT_EQ(w.originalGravity.text, "1.06");
  EXPECT_EQ(w.styleLines[0].fontColour, kBlack);
  w.grains.SetCell(grain_col::kKg, 1, "5.05");
  w.Recalculate();
  ASSERT_EQ(w.originalGravity.text, "1.061");
  EXPECT_EQ(w.styleLines[0].fontColour, kDarkRed);
}

// A new recipe's outputs are OG 1, IBU 0, colour 0, FG 1 and alcohol 0. Each is below its lower
// end, so all five are red.
TEST_F(WorksheetTest, EmptyRecipeIsOutOfTheDefaultStyleEverywhere) {
  app.N11Click();
  w.cb1stylesSelect(0);
  EXPECT_EQ(Marks(w), (std::array<Rgb, 5>{R, R, R, R, R}));
}

TEST_F(WorksheetTest, ClearStyle) {
  w.cb1stylesSelect(0);
  w.Recalculate();
  ASSERT_EQ(Marks(w), (std::array<Rgb, 5>{R, R, R, R, R}));

  // Clearing resets the captions and colours but not the bar, which keeps 42–89.
  w.ClearStyle();
  EXPECT_EQ(w.style.itemIndex, -1);
  EXPECT_EQ(w.style.text, "");
  const char* captions[] = {"НП:", "IBU:", "Цвет:", "КП:", "Алк.:"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(w.styleLines[i].text, captions[i]);
  EXPECT_EQ(Marks(w), (std::array<Rgb, 5>{B, B, B, B, B}));
  EXPECT_EQ(w.balance.minimum, 42);  // the bar keeps the style's span
  EXPECT_EQ(w.balance.maximum, 89);

  // With no style chosen, recalculating no longer marks anything, so the lines stay black.
  w.Recalculate();
  EXPECT_EQ(Marks(w), (std::array<Rgb, 5>{B, B, B, B, B}));
}

TEST_F(WorksheetTest, MarkStyleRangesDoesNothingWithoutAStyle) {
  w.styleLines[2].fontColour = kDarkRed;
  w.originalGravity.text = "not a number";  // not even read
  w.MarkStyleRanges();
  EXPECT_EQ(Marks(w), (std::array<Rgb, 5>{B, B, R, B, B}));
}

}  // namespace
}  // namespace zy
