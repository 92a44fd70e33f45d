// Morey colour in SRM and EBC and the swatch looked up from the shown colour.

#include <gtest/gtest.h>

#include "core/brewing_formulas.h"
#include "platform/user_error.h"
#include "worksheet_helpers.h"

namespace zy {
namespace {

using test::AddGrain;
using test::StartApp;
using test::WorksheetTest;

// The fixture shows colour in SRM. 5 kg of 3.5 SRM comes out at 5.8, and 5.8 rounds to index 6 of
// the chart in SwatchForEveryWholeSrm, which gives the expected hex text. The caption on the
// colour field and the header cell of the grain colour column must always agree on the unit.
TEST_F(WorksheetTest, ColourWorkedExampleInSrm) {
  AddGrain(w, "3.5", "80", "5");
  w.Recalculate();
  EXPECT_EQ(w.colour.text, "5.8");
  EXPECT_EQ(w.swatch.text, "F8A600");
  EXPECT_EQ(w.colourCaption.text, "Цвет, SRM");
  EXPECT_EQ(w.grains.Cell(grain_col::kColour, 0), "Цвет, SRM");
}

// StartApp(true) builds its own app in EBC mode, so both captions already read EBC before any
// grain is added or anything is recalculated.
TEST(Colour, WorkedExampleInEbc) {
  auto fx = StartApp(true);
  RecipeWorksheet& w = fx->app.worksheet();
  EXPECT_EQ(w.colourCaption.text, "Цвет, EBC");
  EXPECT_EQ(w.grains.Cell(grain_col::kColour, 0), "Цвет, EBC");
  AddGrain(w, "6.9", "80", "5");  // 3.5 SRM as the EBC picker writes it
  w.Recalculate();
  EXPECT_EQ(w.colour.text, "11.5");
  EXPECT_EQ(w.swatch.text, "F8A600");  // Round(11.5 / 1.97) = 6
}

// The swatch is preset to a different entry so the check shows that a recalculation with no grain
// writes the first chart entry itself. Rows of 0 kg add no colour units, even at 40 SRM.
TEST_F(WorksheetTest, NoColourWithoutGrain) {
  w.swatch.text = "000000";
  w.Recalculate();
  EXPECT_EQ(w.colour.text, "0");
  EXPECT_EQ(w.swatch.text, "FFF4D4");
  AddGrain(w, "3.5", "80", "0");
  AddGrain(w, "40", "80", "0");
  w.Recalculate();
  EXPECT_EQ(w.colour.text, "0");
  EXPECT_EQ(w.swatch.text, "FFF4D4");
}

// One shown colour text, the unit it is read in, and the hex text ColourHexFor must return for it.
struct SwatchCase {
  ColourUnit unit;
  const char* shown;
  const char* expected;
};

// Two apps, because ColourHexFor reads the worksheet's colour text in that app's unit. EBC text is
// divided by 1.97 before rounding, and any index past the last chart entry gives the last entry.
TEST(Colour, SwatchTableEdges) {
  auto srm = StartApp(false);
  auto ebc = StartApp(true);
  const SwatchCase cases[] = {
      {ColourUnit::Srm, "0", "FFF4D4"},    {ColourUnit::Srm, "0.5", "FFF4D4"},  // ties go to the even index
      {ColourUnit::Srm, "1.5", "FFD878"},  {ColourUnit::Srm, "5.8", "F8A600"},
      {ColourUnit::Srm, "31", "5A0A02"},   {ColourUnit::Srm, "32", "600903"},  // 32 is lighter than 31
      {ColourUnit::Srm, "40.5", "1F0506"}, {ColourUnit::Srm, "40.6", "000000"},
      {ColourUnit::Srm, "41", "000000"},   {ColourUnit::Srm, "41.1", "000000"},
      {ColourUnit::Srm, "400", "000000"},  {ColourUnit::Ebc, "24.6", "CF6900"},  // Round(12.49) = 12
      {ColourUnit::Ebc, "11.5", "F8A600"}, {ColourUnit::Ebc, "81.8", "000000"},  // Round(41.52) = 42
      {ColourUnit::Ebc, "78.9", "1F0506"}, {ColourUnit::Ebc, "0", "FFF4D4"},
  };
  // Only the colour text is set and ColourHexFor is called directly, with no recalculation, so
  // each case tests the lookup alone.
  for (const SwatchCase& c : cases) {
    RecipeWorksheet& w = (c.unit == ColourUnit::Ebc ? ebc : srm)->app.worksheet();
    w.colour.text = c.shown;
    EXPECT_EQ(w.ColourHexFor(), c.expected) << ColourUnitText(c.unit) << " " << c.shown;
  }
}

// Whole-number SRM text from 0 to 41 must select the chart entry with that same index.
TEST_F(WorksheetTest, SwatchForEveryWholeSrm) {
  // The brewers' 42-step chart from pale straw to black, index 32 lighter than 31 as it always was.
  const char* chart[42] = {"FFF4D4", "FFE699", "FFD878", "FFCA5A", "FFBF42", "FBB123", "F8A600", "F39C00", "EA8F00",
                           "E58500", "DE7C00", "D77200", "CF6900", "CB6200", "C35900", "BB5100", "B54C00", "B04500",
                           "A63E00", "A13700", "9B3200", "952D00", "8E2900", "882300", "821E00", "7B1A00", "771900",
                           "701400", "6A0E00", "660D00", "5E0B00", "5A0A02", "600903", "520907", "4C0505", "470606",
                           "420607", "3D0708", "370607", "2D0607", "1F0506", "000000"};
  for (int srm = 0; srm < 42; ++srm) {
    w.colour.text = std::to_string(srm);
    EXPECT_EQ(w.ColourHexFor(), chart[srm]) << srm;
  }
}

// Six hex digits in either case are read as one hexadecimal number.
TEST(Colour, HexToColour) {
  EXPECT_EQ(HexToColour("F8A600"), 0xF8A600u);
  EXPECT_EQ(HexToColour("fff4d4"), 0xFFF4D4u);
  EXPECT_EQ(HexToColour("000000"), 0u);
}

// A working volume of 0 makes the colour units infinite, so the colour shows INF. The swatch
// lookup then cannot read that text and throws, which ends the recalculation before the swatch and
// the OG are written.
TEST_F(WorksheetTest, NoWorkingVolumeStopsAtTheSwatch) {
  AddGrain(w, "3.5", "80", "5");
  w.workingVolume.text = "0";
  EXPECT_THROW(w.Recalculate(), NumberFormatError);
  EXPECT_EQ(w.colour.text, "INF");
  EXPECT_EQ(w.swatch.text, "FFF4D4");
  EXPECT_EQ(w.originalGravity.text, "1");
}

}  // namespace
}  // namespace zy
