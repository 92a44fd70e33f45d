// Grain total and shares, original and final gravity, Plato and alcohol.

#include <gtest/gtest.h>

#include "core/brewing_formulas.h"
#include "worksheet_helpers.h"

namespace zy {
namespace {

using test::AddGrain;
using test::WorksheetTest;

// Each case carries its own source text, so a failing comparison names the call that produced the
// value.
struct FormulaCase {
  const char* source;
  double value;
  double expected;
};

// EXPECT_DOUBLE_EQ allows only a few units in the last place, so each result must come out at the
// stated decimal and not merely near it. The FG cases fit 1 + (OG − 1) × (1 − AA/100): at 75 %,
// 1.06 keeps a quarter of its 0.06 above 1, giving 1.015. At 120 % the excess turns negative,
// giving 0.99. An OG of 0 is a case of its own that yields 0.
TEST(GravityFormulas, WorkedValues) {
  const FormulaCase cases[] = {
      {"SgToPlato(1.06)", SgToPlato(1.06), 15},
      {"SgToPlato(1.015)", SgToPlato(1.015), 3.75},
      {"CalcFg(75, 1.06)", CalcFg(75, 1.06), 1.015},
      {"CalcFg(100, 1.06)", CalcFg(100, 1.06), 1},
      {"CalcFg(75, 0): no gravity, no FG", CalcFg(75, 0), 0},
      {"CalcFg(120, 1.05): nothing is clamped", CalcFg(120, 1.05), 0.99},
      {"ABV of 1.06 / 1.015", AbvFromGravities(1.06, 1.015), 6.12},
      {"ABV of 1.06 / 1", AbvFromGravities(1.06, 1), 8.04},
  };
  for (const FormulaCase& c : cases) EXPECT_DOUBLE_EQ(c.value, c.expected) << c.source;
}

// S = kg × extract % / litres × efficiency = 5 × 80 / 20 × 0.75 = 15. The gravity then reads 1 +
// 15/250 = 1.06, and 15 °P.
TEST_F(WorksheetTest, WorkedExampleFiveKilosOfEightyPercentMalt) {
  // 5 kg of 80 % extract at 75 % efficiency in 20 l: S = 15.
  AddGrain(w, "3.5", "80", "5");
  w.Recalculate();
  EXPECT_EQ(w.grainTotal.text, "5 кг");
  EXPECT_EQ(w.grains.Cell(grain_col::kShare, 1), "100");
  EXPECT_EQ(w.originalGravity.text, "1.06");
  EXPECT_EQ(w.originalPlato.text, "15");
  EXPECT_EQ(w.finalGravity.text, "1.015");
  EXPECT_EQ(w.finalPlato.text, "3.75");
  EXPECT_EQ(w.alcohol.text, "6.12");
}

// Each share is the row's kilograms over the total: 4.5 / 5 = 90 %.
TEST_F(WorksheetTest, SharesOfTwoGrains) {
  AddGrain(w, "3.5", "80", "4.5");
  AddGrain(w, "3.5", "80", "0.5");
  w.Recalculate();
  EXPECT_EQ(w.grainTotal.text, "5 кг");
  EXPECT_EQ(w.grains.Cell(grain_col::kShare, 1), "90");
  EXPECT_EQ(w.grains.Cell(grain_col::kShare, 2), "10");
}

// With no rows there is no share to divide, so every output settles at its neutral value rather
// than NAN.
TEST_F(WorksheetTest, EmptyRecipe) {
  w.Recalculate();
  EXPECT_EQ(w.grainTotal.text, "0 кг");
  EXPECT_EQ(w.originalGravity.text, "1");
  EXPECT_EQ(w.originalPlato.text, "0");
  EXPECT_EQ(w.finalGravity.text, "1");
  EXPECT_EQ(w.finalPlato.text, "0");
  EXPECT_EQ(w.alcohol.text, "0");
  EXPECT_EQ(w.bitterness.text, "0");
  EXPECT_EQ(w.hopTotal.text, "0 гр");
  EXPECT_EQ(w.balance.position, 0);
}

// The kilogram cell holds "0.0", so the total is 0. The share 0 / 0 prints "NAN", while the zero
// extract still yields a gravity of 1.
TEST_F(WorksheetTest, JustPickedGrainReadsNanShareAndGravityOne) {
  // The picker writes "0.0" kg; any recalculation (here the boil-time arrow) divides 0 by 0.
  w.ComboBox1Select(0);
  ASSERT_EQ(w.grains.Cell(grain_col::kKg, 1), "0.0");
  w.SpinnerClick(Field::BoilTime, true);
  EXPECT_EQ(w.grains.Cell(grain_col::kShare, 1), "NAN");
  EXPECT_EQ(w.originalGravity.text, "1");
  EXPECT_EQ(w.grainTotal.text, "0 кг");
}

// At AA 100 the FG falls to 1, matching CalcFg(100, 1.06). The alcohol reaches the 8.04 of the
// formula case.
TEST_F(WorksheetTest, FullAttenuation) {
  AddGrain(w, "3.5", "80", "5");
  w.attenuation.text = "100";
  w.Recalculate();
  EXPECT_EQ(w.finalGravity.text, "1");
  EXPECT_EQ(w.finalPlato.text, "0");
  EXPECT_EQ(w.alcohol.text, "8.04");
}

TEST_F(WorksheetTest, FinalGravityComesFromTheRoundedOriginalGravity) {
  // 5.8 kg x 80 / 20 x 50 % gives 1.0464, shown 1.046. At AA 10 the shown OG
  // gives 1.0414 -> 1.041; the unrounded one would give 1.04176 -> 1.042.
  AddGrain(w, "3.5", "80", "5.8");
  w.efficiency.text = "50";
  w.attenuation.text = "10";
  w.Recalculate();
  EXPECT_EQ(w.originalGravity.text, "1.046");
  EXPECT_EQ(w.finalGravity.text, "1.041");
}

}  // namespace
}  // namespace zy
