// The style finder: its listing, the green and dark red pairs against the
// recipe's values at paint time, repainting, and clicks that do nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/user_error.h"
#include "reference_editor_fixture.h"

namespace zy::test {
namespace {

// Three styles; the second is the default file's American Amber Ale.
std::vector<std::string> ThreeStyles() {
  return Library(Style("Light Lager", "1.028 1.040", "1.004 1.008", "8 12", "2 3", "2.8 4.2") +
                     Style("American Amber Ale", "1.045 1.060", "1.010 1.015", "25 40", "10 17", "4.5 6.0") +
                     Style("Imperial Stout", "1.075 1.115", "1.018 1.030", "50 90", "30 40", "8.0 12.0"),
                 "", "", "", "");
}

void SetRecipe(EditorFixture& f, const std::string& og, const std::string& fg, const std::string& ibu,
               const std::string& colour, const std::string& abv) {
  f.og.text = og;
  f.fg.text = fg;
  f.ibu.text = ibu;
  f.colour.text = colour;
  f.abv.text = abv;
}

// The font of the ten range cells of a row, as "G" (green) and "R" (dark red), a pair per group.
std::string RowMarks(const EditorFixture& f, int row) {
  std::string marks;
  for (int col = 2; col <= 11; ++col) {
    Rgb font = f.editor.CellColours(col, row).font;
    marks += font == kGreen ? 'G' : font == kDarkRed ? 'R' : '?';
    if (col % 2 == 1 && col < 11) marks += ' ';
  }
  return marks;
}

TEST(StyleFinder, ListsEveryStyleWithoutATrailingEmptyRow) {
  EditorFixture f(ThreeStyles());
  f.editor.N8Click();  // an ingredient listing with its panel first
  f.editor.N24Click();
  EXPECT_EQ(f.editor.window.text, "Определить стиль");
  EXPECT_TRUE(f.editor.FinderMode());
  EXPECT_TRUE(f.editor.window.visible);
  EXPECT_EQ(f.PanelsShown(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(f.Row(0),
            (std::vector<std::string>{"", "Название", "Мин. НП", "Макс. НП", "Мин. КП", "Макс. КП", "Мин. IBU",
                                      "Макс. IBU", "Мин. цвет", "Макс. цвет", "Мин. кр.", "Макс. кр."}));
  EXPECT_EQ(f.editor.listing.widths, (std::vector<int>{30, 150, 65, 65, 65, 65, 65, 65, 65, 65, 65, 65}));
  ASSERT_EQ(f.editor.listing.RowCount(), 4);
  EXPECT_EQ(f.Row(2), (std::vector<std::string>{"2", "American Amber Ale", "1.045", "1.060", "1.010", "1.015", "25",
                                                "40", "10", "17", "4.5", "6.0"}));
  EXPECT_EQ(f.Row(3)[1], "Imperial Stout");
}

TEST(StyleFinder, EbcModeShowsTheColourRangeAsWholeEbc) {
  EditorFixture f(ThreeStyles(), ColourUnit::Ebc);
  f.editor.Label18Click();
  // 2 x 1.97 = 3.94, 3 x 1.97 = 5.91, 10 x 1.97 = 19.7, 17 x 1.97 = 33.49, 30 and 40 to 59.1 and 78.8.
  const std::pair<std::string, std::string> expected[] = {{"4", "6"}, {"20", "33"}, {"59", "79"}};
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(f.editor.listing.Cell(8, row), expected[row - 1].first) << row;
    EXPECT_EQ(f.editor.listing.Cell(9, row), expected[row - 1].second) << row;
  }
}

TEST(StyleFinder, WholeEbcIsTheNearestWholeNumber) {
  EXPECT_EQ(WholeEbc("10"), "20");
  EXPECT_EQ(WholeEbc("17"), "33");
  EXPECT_EQ(WholeEbc("0"), "0");
  EXPECT_EQ(WholeEbc(" 2.5 "), "5");
  EXPECT_THROW(WholeEbc("abc"), NumberFormatError);
}

struct ColourCase {
  const char* name;
  ColourUnit unit;
  std::string og, fg, ibu, colour, abv;
  std::string amberAle;  // row 2's marks: OG, FG, IBU, colour, ABV pairs
};

TEST(StyleFinder, PairsAreGreenWhenTheRecipeLiesWithinTheCellTexts) {
  const ColourCase cases[] = {
      {"lower ends belong to the range", ColourUnit::Srm, "1.045", "1.010", "25", "10", "4.5", "GG GG GG GG GG"},
      {"upper ends belong to the range", ColourUnit::Srm, "1.060", "1.015", "40", "17", "6", "GG GG GG GG GG"},
      {"just past the upper ends", ColourUnit::Srm, "1.061", "1.016", "40.1", "17.01", "6.05", "RR RR RR RR RR"},
      {"just below the lower ends", ColourUnit::Srm, "1.044", "1.009", "24.9", "9.9", "4.4", "RR RR RR RR RR"},
      {"only the gravity leaves the style", ColourUnit::Srm, "1.061", "1.012", "30", "12", "5", "RR GG GG GG GG"},
      // The panel keeps 19.75 black (19.75 >= 10 x 1.97), but the finder compares with the cell's "20".
      {"EBC 19.75 against the shown 20", ColourUnit::Ebc, "1.050", "1.012", "30", "19.75", "5", "GG GG GG RR GG"},
      {"EBC 20 is in", ColourUnit::Ebc, "1.050", "1.012", "30", "20", "5", "GG GG GG GG GG"},
      {"EBC 33.4 is past the shown 33", ColourUnit::Ebc, "1.050", "1.012", "30", "33.4", "5", "GG GG GG RR GG"},
      {"an empty recipe fits nothing", ColourUnit::Srm, "1", "1", "0", "0", "0", "RR RR RR RR RR"},
      // A value that is not a number is painted as an undefined one would be, without an error box per repaint.
      {"values that are not numbers", ColourUnit::Srm, "NAN", "INF", "", "abc", "5,0", "RR RR RR RR RR"},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f(ThreeStyles(), c.unit);
    SetRecipe(f, c.og, c.fg, c.ibu, c.colour, c.abv);
    f.editor.StyleFinder();
    EXPECT_EQ(RowMarks(f, 2), c.amberAle);
  }
}

TEST(StyleFinder, EmptyRecipeAgainstEveryStyleAndTheColumnsLeftBlack) {
  EditorFixture f(ThreeStyles());
  SetRecipe(f, "1", "1", "0", "0", "0");
  f.editor.StyleFinder();
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(RowMarks(f, row), "RR RR RR RR RR") << row;
    EXPECT_EQ(f.editor.CellColours(0, row).font, kBlack);
    EXPECT_EQ(f.editor.CellColours(1, row).font, kBlack);
  }
  for (int col = 0; col < 12; ++col) EXPECT_EQ(f.editor.CellColours(col, 0).font, kBlack) << "header " << col;
  // Even rows keep the light background of every listing.
  EXPECT_EQ(f.editor.CellColours(5, 1).background, kDefaultColour);
  EXPECT_EQ(f.editor.CellColours(5, 2).background, kFieldBackground);
  EXPECT_EQ(f.editor.CellColours(5, 3).background, kDefaultColour);
}

TEST(StyleFinder, ColoursFollowTheRecipeAtPaintTimeAndRecalculationRepaints) {
  EditorFixture f(ThreeStyles());
  int repaints = 0;
  f.editor.onRepaint = [&] { ++repaints; };
  SetRecipe(f, "1.050", "1.012", "30", "12", "5");

  // No finder open: nothing to repaint.
  f.editor.WorksheetRecalculated();
  f.editor.N8Click();
  f.editor.WorksheetRecalculated();
  EXPECT_EQ(repaints, 0);

  f.editor.StyleFinder();
  EXPECT_EQ(RowMarks(f, 2), "GG GG GG GG GG");
  EXPECT_EQ(RowMarks(f, 3), "RR RR RR RR RR");
  f.og.text = "1.080";
  f.ibu.text = "60";
  f.editor.WorksheetRecalculated();
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(RowMarks(f, 2), "RR GG RR GG GG");
  EXPECT_EQ(RowMarks(f, 3).substr(0, 2), "GG");

  // Closed, or replaced by a category listing: the finder's colours are gone.
  f.editor.FormClose();
  f.editor.WorksheetRecalculated();
  EXPECT_EQ(repaints, 1);
  f.editor.N6Click();
  EXPECT_FALSE(f.editor.FinderMode());
  EXPECT_EQ(f.editor.CellColours(2, 2).font, kBlack);
}

TEST(StyleFinder, ClicksDoNothing) {
  EditorFixture f(Library(Style("X", "X X", "X X", "X X", "X X", "X X"), "",
                          Hop("A", "1", "") + Hop("B", "2", "") + Hop("C", "3", "") + Hop("D", "4", ""), "", ""));
  std::string before = ReadFile(f.file);
  f.editor.N8Click();
  f.editor.StyleFinder();
  for (int row = 0; row < f.editor.listing.RowCount(); ++row)
    for (int col = 0; col < f.editor.listing.ColCount(); ++col) f.editor.Grid1stylesCellClick(col, row);
  EXPECT_EQ(f.data.Count(Section::Styles), 1u);
  EXPECT_EQ(f.data.Count(Section::Hops), 4u);
  EXPECT_EQ(f.comboBox2.items.size(), 4u);
  EXPECT_EQ(ReadFile(f.file), before);
}

TEST(StyleFinder, AColourThatIsNotANumberStopsTheEbcListingAtThatStyle) {
  EditorFixture f(Library(Style("Good", "1.040 1.050", "1.010 1.012", "20 30", "4 6", "4 5") +
                              Style("Bad", "1.040 1.050", "1.010 1.012", "20 30", "abc 6", "4 5"),
                          "", Hop("A", "1", ""), "", ""),
                  ColourUnit::Ebc);
  f.editor.N8Click();
  EXPECT_THROW(f.editor.StyleFinder(), NumberFormatError);
  EXPECT_EQ(f.editor.listing.Cell(1, 1), "Good");
  EXPECT_EQ(f.editor.listing.Cell(8, 1), "8");
  // The half-filled listing is no hop listing: no panel, and its cells delete nothing.
  EXPECT_EQ(f.PanelsShown(), (std::vector<bool>{false, false, false, false}));
  f.editor.Grid1stylesCellClick(4, 1);
  EXPECT_EQ(f.data.Count(Section::Hops), 1u);
}

}  // namespace
}  // namespace zy::test
