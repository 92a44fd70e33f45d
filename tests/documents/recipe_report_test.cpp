// The printable report and its preview: the water volumes, where a report
// stops, and what the preview appends, prints and forgets. Whole reports are
// compared with golden files in the zymarta-cli tests.

#include "documents/recipe_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "documents/preview_form.h"
#include "documents/recipe_document.h"
#include "platform/user_error.h"
#include "support/app_fixture.h"

namespace zy {
namespace {

using test::AppFixture;
using ::testing::ElementsAre;

// The saved recipe that the report test loads before it asks for a report with a boil-off text
// that is no number; ZY_FIXTURES names the fixtures directory.
const std::filesystem::path kRecipe = std::filesystem::path(ZY_FIXTURES) / "recipe_every_table_as_saved.xml";

// G kilograms of grain in rows of `kg`, ratio r, boil time B, working volume W.
void Water(RecipeWorksheet& w, std::initializer_list<const char*> kg, const char* r, const char* b, const char* v) {
  // Clearing first means only the rows given here count toward G, and the three texts set below
  // are the only other inputs in play.
  w.ResetWorksheet();
  // Every row is the same grain except for the amount in its fifth cell, so G is the sum of `kg`;
  // an empty list leaves no grain row at all.
  for (const char* amount : kg) w.AppendRow(WorksheetTable::Grains, {"", "Pale", "3", "80", amount, "", "X"});
  w.hydromodule.text = r;
  w.boilTime.text = b;
  w.workingVolume.text = v;
}

TEST(WaterVolumes, MashWaterByTheRatioSpargeTopsUpToTheKettle) {
  const struct {
    const char* what;
    std::initializer_list<const char*> kg;
    const char *ratio, *boil, *volume, *boilOff, *mash, *sparge;
  } cases[] = {
      // 15 l mash; 21 + 2 l boiled off, less 15, plus 5.5 l kept in the grain.
      {"G=5, r=3, B=60, E=2, W=21", {"4.5", "0.5"}, "3", "60", "21", "2", "15", "13.5"},
      // The mash water is not rounded; the sparge water is, to 2 decimals.
      {"unrounded mash, rounded sparge", {"3.33"}, "2.7", "75", "23.4", "3.3", "8.991", "22.2"},
      {"no grain", {}, "4", "60", "20", "10", "0", "30"},
  };
  // Each case gets a fresh fixture, so nothing one case writes into the worksheet reaches the
  // next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppFixture f;
    RecipeWorksheet& w = f.app.worksheet();
    Water(w, c.kg, c.ratio, c.boil, c.volume);
    // All three cases fit sparge = W + E·B/60 − mash + 1.1·G; for the second, 23.4 + 3.3·75/60 −
    // 8.991 + 1.1·3.33 = 22.197, which shows as 22.2.
    WaterVolumes water = ComputeWaterVolumes(w, c.boilOff);
    // Both volumes are compared as text, so the formatting is checked as well, such as a whole 15
    // showing without decimals.
    EXPECT_EQ(water.mash, c.mash);
    EXPECT_EQ(water.sparge, c.sparge);
  }
}

TEST(WaterVolumes, ATextThatIsNoNumberStops) {
  const struct {
    const char* what;
    std::function<void(RecipeWorksheet&)> spoil;
    const char* boilOff;
    const char* text;
  } cases[] = {
      {"boil time", [](RecipeWorksheet& w) { w.boilTime.text = "час"; }, "2", "час"},
      {"boil-off rate", [](RecipeWorksheet&) {}, "", ""},
      {"working volume", [](RecipeWorksheet& w) { w.workingVolume.text = "20 л"; }, "2", "20 л"},
      {"ratio", [](RecipeWorksheet& w) { w.hydromodule.text = "3:1"; }, "2", "3:1"},
      {"grain amount", [](RecipeWorksheet& w) { w.grains.SetCell(grain_col::kKg, 1, "пять"); }, "2", "пять"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppFixture f;
    RecipeWorksheet& w = f.app.worksheet();
    // A valid worksheet (5 kg, ratio 3, 60 minutes, 21 l) means the one spoiled input is the only
    // thing that can fail; the boil-off case spoils nothing and passes an empty rate instead.
    Water(w, {"5"}, "3", "60", "21");
    c.spoil(w);
    try {
      ComputeWaterVolumes(w, c.boilOff);
      // ADD_FAILURE rather than FAIL, so a case that does not throw still lets the later cases
      // run; an exception of any other type escapes and fails the test.
      ADD_FAILURE() << "no error";
    } catch (const NumberFormatError& e) {
      // The error carries the offending text exactly as it stood, inner blanks and units included.
      EXPECT_EQ(e.text(), c.text);
    }
  }
}

// The vector already holds one line when it is passed in, so the test sees both that the report
// appends and that what it wrote before the throw stays.
TEST(RecipeReport, StopsAtTheWaterLineWithTheLinesBeforeItAppended) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  LoadRecipeDocument(kRecipe, 0, w);
  std::vector<ReportLine> lines = {{"earlier report", ReportStyle::Normal}};
  // The boil-off text is no number, so the report stops at the water volumes, after the mash rests
  // of the loaded recipe.
  EXPECT_THROW(AppendRecipeReport(w, "много", lines), NumberFormatError);
  // Asserted first, so the index size() - 2 below is valid and the report has added lines after
  // the earlier one.
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines.front().text, "earlier report");
  EXPECT_EQ(lines[lines.size() - 2].text, "3 пауза 78° - 5 минут");
  EXPECT_EQ(lines.back().text, "");  // the empty line before the water line
}

TEST(RecipeReport, StyleLinesOnlyWithAChosenStyle) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  // Each call builds a new vector from the current worksheet, so the two checks see the report
  // before and after a style is chosen.
  auto head = [&] {
    std::vector<ReportLine> lines;
    AppendRecipeReport(w, "10", lines);
    return std::vector<std::string>{lines[3].text, lines[4].text};
  };
  // With no style chosen, the fourth and fifth lines give the colour and the bitterness of the
  // empty recipe.
  EXPECT_THAT(head(), ElementsAre("Цвет: 0 SRM", "Горечь: 0 IBU"));
  w.cb1stylesSelect(0);
  // Once a style is chosen, the fourth line names it and the fifth is blank.
  EXPECT_THAT(head(), ElementsAre("Стиль: American Amber Ale", ""));
}

// A printer that records what it was given.
class FakePrinter : public ReportPrinter {
 public:
  // Printing and saving record into one list in call order, so the test can count both kinds of
  // job together.
  void Print(const std::vector<ReportLine>& lines, int fontSize, const std::string& jobName) override {
    printed.push_back({lines, fontSize, jobName});
  }
  void SavePdf(const std::vector<ReportLine>& lines, int fontSize, const std::filesystem::path& file) override {
    printed.push_back({lines, fontSize, file.string()});
  }
  struct Job {
    std::vector<ReportLine> lines;
    int fontSize;
    std::string target;  // the job's name or the PDF file
  };
  std::vector<Job> printed;
};

TEST(PreviewForm, AppendsWhileOpenAndForgetsOnClose) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  PreviewForm preview(f.dialogs);
  preview.AppendReport(w, "10");
  // Appending a report also shows the preview.
  EXPECT_TRUE(preview.shown);
  size_t one = preview.lines().size();
  // The preview's first line is empty, so the bold title is the second line.
  EXPECT_EQ(preview.lines()[1], (ReportLine{"Zymarta Rus рус", ReportStyle::Bold}));
  EXPECT_EQ(preview.lines().back().style, ReportStyle::Silver);

  preview.AppendReport(w, "10");
  // A second report is added after the first, not in its place.
  EXPECT_EQ(preview.lines().size(), 2 * one);
  const Control* text = preview.controls().Find("RichEdit1prn");
  ASSERT_NE(text, nullptr);
  // The text control holds the lines one per row; the empty first line gives the leading newline.
  EXPECT_THAT(text->text, ::testing::StartsWith("\nZymarta Rus рус\n"));

  // Call looks the handler up by name and returns false for a name it does not know.
  ASSERT_TRUE(preview.Call("FormClose"));
  EXPECT_TRUE(preview.lines().empty());
  EXPECT_EQ(text->text, "");
  EXPECT_FALSE(preview.shown);
  preview.AppendReport(w, "10");
  // After closing, a new report starts from nothing again.
  EXPECT_EQ(preview.lines().size(), one);
}

TEST(PreviewForm, AStoppedReportKeepsItsLinesAndIsNotShown) {
  AppFixture f;
  PreviewForm preview(f.dialogs);
  // "x" is no boil-off rate, so the report stops part way through.
  EXPECT_THROW(preview.AppendReport(f.app.worksheet(), "x"), NumberFormatError);
  EXPECT_FALSE(preview.shown);
  // What was appended before the stop stays in the lines and in the text control; the preview is
  // only left unshown.
  EXPECT_FALSE(preview.lines().empty());
  EXPECT_NE(preview.controls().Find("RichEdit1prn")->text, "");
}

TEST(PreviewForm, PrintsAtTheChosenSizeAsOneNamedJobAndSavesPdf) {
  AppFixture f;
  PreviewForm preview(f.dialogs);
  // Printing before a printer is set is refused with a user error.
  EXPECT_THROW(preview.N1Click(), UserError) << "no printer given";
  FakePrinter printer;
  preview.UsePrinter(&printer);
  preview.AppendReport(f.app.worksheet(), "10");
  ASSERT_TRUE(preview.Call("N1Click"));
  // Each handler chooses a size, from 9 up to 14 in turn, and the print that follows uses that
  // size.
  for (std::string_view handler : {"N91Click", "N101Click", "N111Click", "N121Click", "N131Click", "N141Click"}) {
    ASSERT_TRUE(preview.Call(handler));
    preview.N1Click();
  }
  ASSERT_EQ(printer.printed.size(), 7u);
  EXPECT_EQ(printer.printed[0].fontSize, kDefaultReportFontSize);
  EXPECT_EQ(printer.printed[0].target, "Печать Zymarta Rus");
  EXPECT_EQ(printer.printed[0].lines, preview.lines());
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(printer.printed[static_cast<size_t>(i)].fontSize, 8 + i);

  // The file dialog answers from this queue: first a cancel, then a path in the test directory.
  f.dialogs.files = {std::nullopt, f.dir / "рецепт.pdf"};
  preview.SavePdfClick();
  EXPECT_EQ(printer.printed.size(), 7u) << "cancelled";
  preview.SavePdfClick();
  ASSERT_EQ(printer.printed.size(), 8u);
  EXPECT_EQ(printer.printed.back().target, (f.dir / "рецепт.pdf").string());
  // Both dialogs, the cancelled one included, ask with the same filter and propose the report's
  // title as the name.
  EXPECT_THAT(f.dialogs.filters, ElementsAre("Документ PDF|*.pdf", "Документ PDF|*.pdf"));
  EXPECT_THAT(f.dialogs.proposedNames, ElementsAre("Zymarta Rus рус", "Zymarta Rus рус"));
}

}  // namespace
}  // namespace zy
