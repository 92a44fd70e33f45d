// The label window's model: the label composed from the ticked lines, its
// preview, and the sheets of 3 x 3 and 3 x 4 labels.

#include <gmock/gmock.h>

#include "calculator_test_support.h"
#include "documents/recipe_document.h"
#include "platform/text_file.h"

namespace zy::test {
namespace {

using ::testing::HasSubstr;

// Each test works on the app's single label form and the worksheet `w` it shares with the other
// calculator tests.
class LabelFormTest : public CalculatorTest {
 protected:
  // A reference bound when the fixture is built, so every test changes the app's own label form
  // and never a copy of it.
  LabelForm& form = app.labelForm();
  void SetUp() override {
    // With the date source fixed, the date line, and so the golden label, is the same on whatever
    // day the test runs; Open copies this text into the date field.
    form.shortDate = [] { return std::string("07.03.2025"); };
  }
  // Every tick is cleared first, so the label depends only on the listed lines; an empty list
  // leaves all of them unticked.
  void TickOnly(std::initializer_list<LabelForm::LineIndex> ticked) {
    for (LabelForm::Line& line : form.lines) line.tick.checked = false;
    for (LabelForm::LineIndex i : ticked) form.lines[i].tick.checked = true;
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    // The search resumes after the end of each match, so matches never overlap: "aaaa" searched
    // for "aa" counts 2, not 3.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
  }
};

// The label of a full recipe, every line ticked. To regenerate the golden
// file after a deliberate change, write form.preview.text to it.
TEST_F(LabelFormTest, FullRecipeLabelMatchesTheGoldenFile) {
  // ASSERT_TRUE ends the test when app.Run reports that the loading failed, before the form is
  // opened on a half-loaded recipe.
  ASSERT_TRUE(app.Run([&] { LoadRecipeDocument(ZY_EXAMPLES "/amber-ale.xml", w.deadVolume, w); }));
  ASSERT_TRUE(Call(form, "Open"));
  EXPECT_EQ(form.lines[LabelForm::kName].field.text, "Янтарный эль");
  EXPECT_EQ(form.lines[LabelForm::kDate].field.text, "07.03.2025");
  // The golden file ends in a newline that the preview text lacks, so one is added before the
  // comparison.
  EXPECT_EQ(form.preview.text + "\n", ReadFile(ZY_FIXTURES "/label_amber_ale.html"));
}

// Each case ticks only its lines and rebuilds the preview with Button2Click. The last case lists
// the comment before the date, yet the comment still follows the date: the order comes from the
// form's lines, not from the ticking. The date prints empty because Open was never called here.
TEST_F(LabelFormTest, LinesFollowTheirTickBoxes) {
  form.lines[LabelForm::kName].field.text = "Stout";
  // The markup is kept as typed: the comment's case expects the <i> tags unchanged after its <br>.
  form.lines[LabelForm::kComment].field.text = "<i>из бочки</i>";
  struct Case {
    const char* source;
    std::initializer_list<LabelForm::LineIndex> ticked;
    std::string label;
  };
  const Case cases[] = {
      {"nothing ticked: an empty label", {}, ""},
      {"only the name", {LabelForm::kName}, "<h3>Stout</h3>"},
      {"the comment alone, as typed", {LabelForm::kComment}, "<br><i>из бочки</i>"},
      {"the comment comes after the date", {LabelForm::kComment, LabelForm::kDate}, "<br>Дата: <br><i>из бочки</i>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    TickOnly(c.ticked);
    ASSERT_TRUE(Call(form, "Button2Click"));
    EXPECT_EQ(form.preview.text, c.label);
  }

  // A click on a tick box turns it over and shows the label again.
  TickOnly({LabelForm::kName});
  // TickOnly left the style box unticked, so the click ticks it and refreshes the preview by
  // itself, without Button2Click. The empty style shows as an empty underline.
  ASSERT_TRUE(Call(form, "CheckBox1styleClick"));
  EXPECT_TRUE(form.lines[LabelForm::kStyle].tick.checked);
  EXPECT_EQ(form.preview.text, "<h3>Stout</h3>Стиль: <u></u><br><br>");
  // The name box was ticked, so this click unticks it and the heading drops out of the preview.
  ASSERT_TRUE(Call(form, "CheckBox1nameClick"));
  EXPECT_EQ(form.preview.text, "Стиль: <u></u><br><br>");
}

// Button3Click fills a 3 x 3 sheet (9 labels in 3 rows) and asks for printing; Button1Click fills
// a 3 x 4 sheet (12 labels in 4 rows).
TEST_F(LabelFormTest, SheetsHoldThreeLabelsARow) {
  form.lines[LabelForm::kName].field.text = "Stout";
  TickOnly({LabelForm::kName});
  ASSERT_TRUE(Call(form, "Button3Click"));
  EXPECT_TRUE(form.printRequested);
  EXPECT_EQ(Count(form.sheet.text, "<h3>Stout</h3>"), 9);
  EXPECT_EQ(Count(form.sheet.text, "<tr>"), 3);
  // Only the first row's cells carry widths: 33 + 34 + 33 = 100 %. The cells of later rows have
  // none.
  EXPECT_THAT(form.sheet.text, HasSubstr("<table border=1 bordercolor=#777777 cellpadding=7 cellspacing=0 width=100%>"
                                         "<tr><td width=33%><h3>Stout</h3></td><td width=34%><h3>Stout</h3></td>"
                                         "<td width=33%><h3>Stout</h3></td></tr><tr><td><h3>Stout</h3>"));
  ASSERT_TRUE(Call(form, "Button1Click"));
  EXPECT_EQ(Count(form.sheet.text, "<h3>Stout</h3>"), 12);
  EXPECT_EQ(Count(form.sheet.text, "<tr>"), 4);

  // With nothing ticked, the sheet keeps its full table, with every cell empty.
  TickOnly({});
  ASSERT_TRUE(Call(form, "Button3Click"));
  EXPECT_EQ(form.sheet.text,
            "<table border=1 bordercolor=#777777 cellpadding=7 cellspacing=0 width=100%><tr><td width=33%></td>"
            "<td width=34%></td><td width=33%></td></tr><tr><td></td><td></td><td></td></tr><tr><td></td><td></td>"
            "<td></td></tr></table>");
}

// The comment holds a default text from start-up. Open replaces the name typed by hand with the
// recipe's name, but leaves the comment's text and its cleared tick as they were.
TEST_F(LabelFormTest, OpeningFillsTheRecipeLinesAndKeepsTheComment) {
  std::string comment = form.lines[LabelForm::kComment].field.text;
  EXPECT_EQ(comment, "Любой текст, например рецепт с сайта zymarta.ru");
  form.lines[LabelForm::kComment].tick.checked = false;
  form.lines[LabelForm::kName].field.text = "typed";
  ASSERT_TRUE(Call(form, "Open"));
  EXPECT_EQ(form.lines[LabelForm::kName].field.text, w.recipeName.text);
  EXPECT_FALSE(form.lines[LabelForm::kComment].tick.checked);
  EXPECT_EQ(form.lines[LabelForm::kComment].field.text, comment);
}

// In EBC the colour line still reads " SRM": its text was always fixed.
TEST(LabelFormEbc, TheColourLineKeepsItsSrmText) {
  AppFixture fx(false);
  std::vector<std::string> settings = DefaultSettingsLines();
  for (std::string& line : settings)
    if (size_t at = line.find("<srmebc>srm</srmebc>"); at != std::string::npos)
      line.replace(at, 20, "<srmebc>ebc</srmebc>");
  WriteCp1251Lines(fx.dir / "ZySettings.xml", settings);
  fx.app.StartUp();
  RecipeWorksheet& w = fx.app.worksheet();
  ASSERT_TRUE(fx.app.Run([&] { LoadRecipeDocument(ZY_EXAMPLES "/amber-ale.xml", w.deadVolume, w); }));
  LabelForm& form = fx.app.labelForm();
  ASSERT_TRUE(fx.app.Run([&] { form.Open(); }));
  EXPECT_THAT(form.preview.text, HasSubstr("Цвет: " + w.colour.text + " SRM<br>"));
  EXPECT_EQ(w.colourCaption.text, "Цвет, EBC");
}

}  // namespace
}  // namespace zy::test
