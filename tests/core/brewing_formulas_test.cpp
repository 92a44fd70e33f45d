// The brewing formulas on plain numbers, with the worked examples they come from.

#include "core/brewing_formulas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace zy {
namespace {

struct FormulaCase {
  const char* source;
  double value;
  double expected;
};

void ExpectCases(std::initializer_list<FormulaCase> cases) {
  for (const FormulaCase& c : cases) EXPECT_DOUBLE_EQ(c.value, c.expected) << c.source;
}

TEST(BrewingFormulas, Shares) {
  ExpectCases({
      {"4.5 of 5 kg", Share(4.5, 5), 90},
      {"0.5 of 5 kg", Share(0.5, 5), 10},
      {"1 of 3 to one decimal", Share(1, 3), 33.3},
      {"2 of 3 to one decimal", Share(2, 3), 66.7},
      {"1 of 16 g: 6.25 ties to the even tenth", Share(1, 16), 6.2},
  });
  EXPECT_TRUE(std::isnan(Share(0, 0))) << "every row at 0 reads NAN";
}

TEST(BrewingFormulas, OriginalGravity) {
  ExpectCases({
      {"5 kg of 80 % at 75 % in 20 l", ExtractTerm(5, 80, 20, 75), 15},
      {"S = 15 gives 1.06", OriginalGravity(15), 1.06},
      {"no grain", OriginalGravity(0), 1},
      {"S = 16.125: 1.0645 lies just above the tie in binary", OriginalGravity(16.125), 1.065},
  });
}

// One hop's IBU through the whole chain, as the worksheet computes it.
double Ibu(double og, double volume, double preBoil, double alpha, double grams, int minutes, bool pellets) {
  return TinsethIbu(TinsethGravityFactor(og, volume, preBoil), TinsethTimeFactor(minutes, pellets),
                    AlphaAcidConcentration(alpha, grams, volume));
}

TEST(BrewingFormulas, Tinseth) {
  // The worked example: 20 l, 60 min at 10 l/h boiled off, OG 1.05.
  double preBoil = PreBoilVolume(20, 10, 60);
  ExpectCases({
      {"20 l plus 10 l/h for 60 min", preBoil, 30},
      {"30 g of 10 % for 60 min, cones", Ibu(1.05, 20, preBoil, 10, 30, 60, false), 40.19},
      {"the same as pellets", Ibu(1.05, 20, preBoil, 10, 30, 60, true), 44.21},
      {"20 g of 5 % for 10 min, cones", Ibu(1.05, 20, preBoil, 5, 20, 10, false), 4.86},
      // The bonus comes before the rounding: 4.86 x 1.1 = 5.346 would show 5.35.
      {"the same as pellets", Ibu(1.05, 20, preBoil, 5, 20, 10, true), 5.34},
      {"nothing boiled off: OG 1.05 counts in full", Ibu(1.05, 20, 20, 10, 30, 60, false), 34.6},
      {"0 minutes give nothing", Ibu(1.05, 20, preBoil, 10, 30, 0, true), 0},
      {"alpha acids of 30 g of 10 % in 20 l, mg/l", AlphaAcidConcentration(10, 30, 20), 150},
  });
}

TEST(BrewingFormulas, StyleBalanceEnds) {
  // American Amber Ale: IBU 25 to 40, OG 1.045 to 1.060.
  EXPECT_EQ(StyleBalanceEnd(25, 1.060), 42);
  EXPECT_EQ(StyleBalanceEnd(40, 1.045), 89);
  // No substitution for a gravity of 1, unlike the recipe's own position.
  EXPECT_EQ(StyleBalanceEnd(30, 1), INT_MAX);
  EXPECT_EQ(BalanceRatio(30, 1), 30000);
}

TEST(BrewingFormulas, MoreyColour) {
  // The worked example: one grain row of 5 kg in 20 l, 3.5 SRM or 6.9 EBC as the EBC picker writes it.
  double mcu = MaltColourUnits(5, 3.5, 20);
  double mcuFromEbc = MaltColourUnits(5, SrmFromEbc(6.9, ColourRounding::Exact), 20);
  ExpectCases({
      {"malt colour units of 5 kg of 3.5 SRM in 20 l", std::round(mcu * 1000) / 1000, 7.302},
      {"shown in SRM", SrmInUnit(MoreySrm(mcu), ColourUnit::Srm, ColourRounding::Tenth), 5.8},
      {"shown in EBC", SrmInUnit(MoreySrm(mcuFromEbc), ColourUnit::Ebc, ColourRounding::Tenth), 11.5},
      {"no colour units, no colour", MoreySrm(0), 0},
  });
}

}  // namespace
}  // namespace zy
