// Colours between SRM and EBC, each rounding where it is used.

#include "reference/colour_unit.h"

#include <gtest/gtest.h>

namespace zy {
namespace {

// Each case's value is computed when the array is built, so the table runs the conversions and the
// loop only compares.
struct ConversionCase {
  const char* source;
  double value;
  double expected;
};

TEST(ColourUnit, ConversionsAndTheirRoundings) {
  using R = ColourRounding;
  // The trailing comments give the unrounded result, with EBC = SRM × 1.97 and SRM = EBC / 1.97.
  // For example, 3.5 × 1.97 = 6.895 becomes 6.9 to a tenth, and 24.6 / 1.97 = 12.49 becomes 12 as
  // a whole. Ties go to even: 0.25 gives 0.2 and 2.5 gives 2.
  const ConversionCase cases[] = {
      {"a grain's 3.5 SRM in the EBC picker", EbcFromSrm(3.5, R::Tenth), 6.9},     // 6.895
      {"the library's 1.8 SRM in a picker line", EbcFromSrm(1.8, R::Tenth), 3.5},  // 3.546
      {"an EBC cell written to a recipe file", SrmFromEbc(20.1, R::Tenth), 10.2},  // 10.203
      {"a style's 10 SRM on the panel", EbcFromSrm(10, R::Whole), 20},             // 19.7
      {"a style's 17 SRM on the panel", EbcFromSrm(17, R::Whole), 33},             // 33.49
      {"a style's 2.5 SRM on the panel", EbcFromSrm(2.5, R::Whole), 5},            // 4.925
      {"24.6 EBC to its swatch step", SrmFromEbc(24.6, R::Whole), 12},             // 12.49
      {"81.8 EBC to its swatch step", SrmFromEbc(81.8, R::Whole), 42},             // 41.52
      {"a style's 10 SRM marked in EBC", EbcFromSrm(10, R::Exact), 19.7},
      {"an EBC cell inside the colour formula", SrmFromEbc(19.7, R::Exact), 10},
      {"SRM stays SRM, to a tenth", SrmInUnit(3.46, ColourUnit::Srm, R::Tenth), 3.5},
      {"a tie goes to the even tenth", SrmInUnit(0.25, ColourUnit::Srm, R::Tenth), 0.2},
      {"a tie goes to the even whole", SrmInUnit(2.5, ColourUnit::Srm, R::Whole), 2},
      {"SRM unrounded stays as it is", SrmInUnit(3.456, ColourUnit::Srm, R::Exact), 3.456},
      {"EBC converts", SrmInUnit(3.5, ColourUnit::Ebc, R::Tenth), 6.9},
  };
  // EXPECT_DOUBLE_EQ tolerates a few units in the last place, so 19.7 / 1.97 may still compare
  // equal to 10.
  for (const ConversionCase& c : cases) EXPECT_DOUBLE_EQ(c.value, c.expected) << c.source;
}

}  // namespace
}  // namespace zy
