/*
 * Drives MashForm, the mash window, over a MashSchedule, a fresh temporary program directory and
 * dialogs whose prompts are answered from a queue. Open reads ZyScheme.xml there and writes the
 * five default schemes when the file is absent; FormActivate captions the five load buttons from
 * what was read and draws the chart. Button1 to Button5 load schemes 1 to 5 into the table, while
 * Button6 to Button10 prompt for a name and store the table as schemes 1 to 5. The speed buttons
 * append typical rests, and grid clicks and Enter redraw. The file is windows-1251 text, so the
 * tests convert it to UTF-8 before they look for strings in it.
 */
#include "mash/mash_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/number_text.h"
#include "platform/text_file.h"
#include "platform/user_error.h"
#include "support/test_support.h"

namespace zy {
namespace {

using testing::HasSubstr;
using Rests = std::vector<std::pair<std::string, std::string>>;

// Records what each prompt asked, then answers from the queue.
class PromptDialogs : public test::FakeDialogs {
 public:
  // Records the title, label and starting text of each prompt, then lets the base class give the
  // next queued answer.
  std::optional<std::string> Prompt(const std::string& title, const std::string& label,
                                    const std::string& initial) override {
    asked.push_back({title, label, initial});
    return FakeDialogs::Prompt(title, label, initial);
  }
  std::vector<std::vector<std::string>> asked;
};

// Raw bytes, so the default file is compared byte for byte, encoding and line ends included.
std::string Fixture(const char* name) { return test::ReadFile(std::string(ZY_FIXTURES) + "/" + name); }

// The mash window over a fresh program directory, as the application holds it.
struct MashWindow : testing::Test {
  test::TempDir dir;
  PromptDialogs dialogs;
  MashSchedule schedule;
  // Members are built in declaration order, so the directory, the dialogs and the schedule exist
  // before the form is built over them.
  MashForm form{schedule, dir.path(), dialogs};

  std::filesystem::path file() const { return dir / "ZyScheme.xml"; }
  std::string FileBytes() const { return test::ReadFile(file()); }
  // The file as text, for looking at what was written.
  std::string FileText() const { return Cp1251ToUtf8(FileBytes()); }

  void OpenAndActivate() {
    form.Open();
    form.FormActivate();
  }
  // Row 0 is the header, so rests are rows 1 to RestCount; column 1 holds the temperature, column
  // 2 the minutes, and each rest is expected to carry "X" in its delete column.
  Rests TableRests() const {
    Rests out;
    for (int r = 1; r <= schedule.RestCount(); ++r) {
      EXPECT_EQ(schedule.rests.Cell(mash_col::kDelete, r), "X") << "row " << r;
      out.emplace_back(schedule.rests.Cell(1, r), schedule.rests.Cell(2, r));
    }
    return out;
  }
  // Filling the table does not draw; a test that needs a chart calls something that draws.
  void SetTable(const Rests& rests) {
    schedule.ClearMashTable();
    for (const auto& [t, m] : rests) schedule.AppendRest(t, m);
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (const Control& c : form.loadButtons) out.push_back(c.text);
    return out;
  }
  // The end of the curve, or 1 when nothing was drawn after the axes.
  ChartCoord CurveEnd() const {
    ChartCoord x = 1;
    // Only the curve lines are 3 px wide, so the last one's x2 is where the curve ends.
    for (const ChartPrimitive& p : schedule.chart)
      if (const auto* l = std::get_if<ChartLine>(&p); l && l->width == 3) x = l->x2;
    return x;
  }
  // The total is the last primitive Draw adds; std::get throws if that primitive is not a text.
  const ChartText& Total() const { return std::get<ChartText>(schedule.chart.back()); }
};

// The names of the five default schemes, in load-button order.
const std::vector<std::string> kDefaultNames = {"Однопаузное", "Инфузионное", "Внизсходящее", "Белковая", "Кислотная"};

TEST_F(MashWindow, ControlsCarryTheirDesignCaptions) {
  // Before Open the buttons show their design captions and the window is hidden.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Схема 1", "Схема 2", "Схема 3", "Схема 4", "Схема 5"}));
  EXPECT_EQ(form.controls().Find("Button10")->text, "Запомнить");
  EXPECT_EQ(form.controls().Find("SpeedButton4")->text, "Осахаривание, альфа, ~72 °C");
  EXPECT_FALSE(form.shown);
}

TEST_F(MashWindow, OpenWritesTheDefaultSchemesWhenTheFileIsMissing) {
  form.Open();
  EXPECT_TRUE(form.shown);
  // The written defaults match the fixture byte for byte.
  EXPECT_EQ(FileBytes(), Fixture("zyscheme_default.xml"));
}

TEST_F(MashWindow, OpenNeverChangesAnExistingFile) {
  const std::string mine = "<?xml version=\"1.0\"?>\n<zymartarus><nameone>Моя</nameone></zymartarus>\n";
  test::WriteFile(file(), mine);
  OpenAndActivate();
  form.Button2Click();  // lookups add missing elements, in memory only
  EXPECT_EQ(FileBytes(), mine);
  // Names that are missing from the file read as empty captions.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Моя", "", "", "", ""}));

  // Removed, it comes back with the defaults at the next opening.
  std::filesystem::remove(file());
  OpenAndActivate();
  EXPECT_EQ(FileBytes(), Fixture("zyscheme_default.xml"));
  EXPECT_EQ(Captions(), kDefaultNames);
}

TEST_F(MashWindow, MalformedFileIsReportedAndTheWindowStaysClosed) {
  const std::string broken = "<zymartarus><nameone>Моя</nameone>";
  test::WriteFile(file(), broken);
  try {
    form.Open();
    FAIL() << "a broken file was opened";
  } catch (const XmlError& e) {
    // The XML error message names the file.
    EXPECT_THAT(e.what(), HasSubstr("ZyScheme.xml"));
  }
  EXPECT_FALSE(form.shown);
  // A failed read leaves the broken file as it was; nothing is rewritten.
  EXPECT_EQ(FileBytes(), broken);
}

TEST_F(MashWindow, EveryOpeningReadsTheFileAgain) {
  OpenAndActivate();
  form.FormClose();
  std::string text = FileText();
  // Changing the fourth name on disk between openings shows that Open does not keep the earlier
  // reading.
  text.replace(text.find("Белковая"), std::string("Белковая").size(), "Протеиновая");
  test::WriteFile(file(), Utf8ToCp1251(text));
  OpenAndActivate();
  EXPECT_EQ(form.loadButtons[3].text, "Протеиновая");
}

TEST_F(MashWindow, ActivationNamesTheLoadButtonsAndDraws) {
  form.Open();
  // Open alone leaves the design captions; naming waits for activation.
  EXPECT_EQ(Captions()[0], "Схема 1");
  SetTable({{"67", "60"}});
  form.FormActivate();
  EXPECT_EQ(Captions(), kDefaultNames);
  // One rest of 60 minutes: 1 + a 20 px ramp + a 60·3 px hold = 201.
  EXPECT_EQ(CurveEnd(), 1 + 20 + 180);
}

TEST_F(MashWindow, ActivationNamesTheButtonsEvenWhenTheChartStops) {
  form.Open();
  SetTable({{"67", ""}});
  EXPECT_THROW(form.FormActivate(), NumberFormatError);
  // The captions are set even though the drawing throws on the empty time.
  EXPECT_EQ(Captions(), kDefaultNames);
}

TEST_F(MashWindow, TypicalRestButtonsAppendTheirRestAndDraw) {
  // Each speed button appends one fixed rest, in this order.
  const Rests expected = {{"36", "15"}, {"52", "20"}, {"64", "40"}, {"72", "20"}, {"78", "10"}};
  for (const char* handler :
       {"SpeedButton1Click", "SpeedButton2Click", "SpeedButton3Click", "SpeedButton4Click", "SpeedButton5Click"})
    ASSERT_TRUE(form.Call(handler)) << handler;
  EXPECT_EQ(TableRests(), expected);
  // 105 minutes at 3 px, five ramps of 20 px.
  EXPECT_EQ(CurveEnd(), 1 + 5 * 20 + 105 * 3);
  EXPECT_EQ(Total().text, " Общее время затирания 105 мин. ");
}

struct ClickCase {
  const char* name;
  int col, row;
  std::string marker;  // the text of rest 2's delete cell before the click
  bool deletes;
};

class MashWindowClick : public MashWindow, public testing::WithParamInterface<ClickCase> {};

TEST_P(MashWindowClick, DeletesOnlyOnAnExactMarkAndAlwaysDraws) {
  const ClickCase& c = GetParam();
  SetTable({{"52", "20"}, {"64", "40"}, {"72", "20"}});
  // The delete cell of rest 2 gets the case's mark, which may or may not be exactly "X".
  schedule.rests.SetCell(mash_col::kDelete, 2, c.marker);
  schedule.rests.SetCell(2, 1, "10");  // an edit not yet drawn: the click draws it
  form.Grid1Click(c.col, c.row);
  if (c.deletes) {
    EXPECT_EQ(schedule.RestCount(), 2);
    EXPECT_EQ(schedule.rests.Cell(1, 2), "72");
    // Deleting rest 2 leaves 52/10 and 72/20, which is 30 minutes, so the curve ends at 1 + 2·20 +
    // 30·3 = 131.
    EXPECT_EQ(CurveEnd(), 1 + 2 * 20 + 30 * 3);
  } else {
    EXPECT_EQ(schedule.RestCount(), 3);
    EXPECT_EQ(schedule.rests.Cell(1, 2), "64");
    // With nothing deleted there are 10 + 40 + 20 = 70 minutes, so the curve ends at 1 + 3·20 +
    // 70·3 = 271.
    EXPECT_EQ(CurveEnd(), 1 + 3 * 20 + 70 * 3);
  }
}

// Only the delete column of a rest row holding exactly "X" deletes; a lower-case x, a trailing
// blank, an empty cell, other columns and the header row do not.
INSTANTIATE_TEST_SUITE_P(
    Cells, MashWindowClick,
    testing::Values(ClickCase{"MarkerColumn", 3, 2, "X", true}, ClickCase{"TemperatureColumn", 1, 2, "X", false},
                    ClickCase{"TimeColumn", 2, 2, "X", false}, ClickCase{"EmptyColumn", 0, 2, "X", false},
                    ClickCase{"LowerCaseMark", 3, 2, "x", false}, ClickCase{"MarkWithBlank", 3, 2, "X ", false},
                    ClickCase{"ErasedMark", 3, 2, "", false}, ClickCase{"Header", 3, 0, "X", false}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(MashWindow, DeletingTheOnlyRestLeavesAxesAndZeroTotal) {
  form.SpeedButton1Click();
  form.Grid1Click(mash_col::kDelete, 1);
  EXPECT_EQ(schedule.RestCount(), 0);
  // Five primitives remain: the axes, the captions and the zero total.
  EXPECT_EQ(schedule.chart.size(), 5u);
  EXPECT_EQ(Total(), (ChartText{" Общее время затирания 0 мин. ", 100, 283, 8}));
  form.Grid1Click(mash_col::kDelete, 1);  // a click below the last rest deletes nothing
  EXPECT_EQ(schedule.RestCount(), 0);
}

TEST_F(MashWindow, CellKeysAreDigitsAndBackspaceAndEnterDraws) {
  // Digits and backspace are handed back unchanged; every other key tried here is answered with
  // kKeyRefused.
  for (char32_t key : {U'0', U'5', U'9', kKeyBackspace}) EXPECT_EQ(form.Grid1KeyPress(key), key);
  for (char32_t key : {U'a', U'.', U',', U'-', U' ', U'Ж', U'+'}) EXPECT_EQ(form.Grid1KeyPress(key), kKeyRefused);

  SetTable({{"67", "60"}});
  std::string time = schedule.rests.Cell(2, 1);
  // test::Type feeds each key through the handler and writes the edited text back into the cell:
  // starting from "60", two backspaces clear it, the comma and the x are refused, and "250"
  // remains.
  test::Type(
      time, "\b\b2,5x0", [&](char32_t k) { return form.Grid1KeyPress(k); },
      [&] { schedule.rests.SetCell(2, 1, time); });
  EXPECT_EQ(schedule.rests.Cell(2, 1), "250");
  EXPECT_EQ(CurveEnd(), 1);  // typing alone does not draw
  EXPECT_EQ(form.Grid1KeyPress(kKeyEnter), kKeyEnter);
  // Enter draws: 250 minutes exceed 110, so 2 px per minute gives 1 + 20 + 500.
  EXPECT_EQ(CurveEnd(), 1 + 20 + 250 * 2);
}

TEST_F(MashWindow, EnterOnABadCellReportsTheConversion) {
  SetTable({{"67", ""}});
  // Enter draws as well, so the bad cell's conversion error reaches the caller.
  EXPECT_THROW(form.Grid1KeyPress(kKeyEnter), NumberFormatError);
}

TEST_F(MashWindow, LoadingAnyDefaultSchemeKeepsTheComment) {
  const std::vector<Rests> schemes = {
      {{"67", "60"}, {"72", "20"}, {"76", "5"}},
      {{"64", "20"}, {"67", "30"}, {"72", "20"}, {"78", "0"}},
      {{"72", "15"}, {"65", "45"}, {"78", "10"}},
      {{"52", "30"}, {"63", "60"}, {"73", "30"}, {"78", "10"}},
      {{"36", "10"}, {"52", "20"}, {"64", "30"}, {"72", "20"}, {"78", "0"}},
  };
  OpenAndActivate();
  // A comment set beforehand, which loading a scheme has to leave alone.
  schedule.comment = {"Мой комментарий", ""};
  for (int k = 1; k <= 5; ++k) {
    // A dummy rest goes in first, so each load is seen to replace the table rather than add to it.
    SetTable({{"50", "1"}});
    ASSERT_TRUE(form.Call("Button" + std::to_string(k) + "Click"));
    EXPECT_EQ(TableRests(), schemes[static_cast<size_t>(k - 1)]) << "scheme " << k;
  }
  EXPECT_EQ(schedule.comment, (std::vector<std::string>{"Мой комментарий", ""}));
  // The last scheme loaded, the fifth, totals 10 + 20 + 30 + 20 + 0 = 80 minutes.
  EXPECT_EQ(Total().text, " Общее время затирания 80 мин. ");
}

TEST_F(MashWindow, StoreThenLoadInAnotherRun) {
  OpenAndActivate();
  SetTable({{"45", "15"}, {"0", "0"}, {"100", "120"}});
  // The queued name holds XML special characters, so the test sees them escaped in the file and
  // restored on reading.
  dialogs.prompts.push_back("Моя <схема> & Co");
  form.Button8Click();
  ASSERT_EQ(dialogs.asked.size(), 1u);
  // The prompt offers the slot's current name as its starting text.
  EXPECT_EQ(dialogs.asked[0], (std::vector<std::string>{"Сохранение схемы", "Введите название:", "Внизсходящее"}));
  EXPECT_EQ(form.loadButtons[2].text, "Моя <схема> & Co");
  EXPECT_THAT(FileText(), HasSubstr("<namethree>Моя &lt;схема&gt; &amp; Co</namethree>"));
  EXPECT_THAT(FileText(),
              HasSubstr("<schemethree><step><temp>45</temp><time>15</time></step><step><temp>0</temp>"
                        "<time>0</time></step><step><temp>100</temp><time>120</time></step></schemethree>"));
  EXPECT_THAT(FileText(), HasSubstr("<!--Zymarta Shceme File - http://zymarta.ru-->"));

  // The next run reads it back as stored.
  MashSchedule nextSchedule;
  // A second form over the same directory stands for the next run: it sees only what the file
  // holds.
  MashForm next(nextSchedule, dir.path(), dialogs);
  next.Open();
  next.FormActivate();
  EXPECT_EQ(next.loadButtons[2].text, "Моя <схема> & Co");
  EXPECT_EQ(next.loadButtons[0].text, "Однопаузное");
  // Button3Click loads the scheme that Button8 stored into the third slot.
  next.Button3Click();
  EXPECT_EQ(nextSchedule.rests.Cell(1, 3), "100");
  EXPECT_EQ(nextSchedule.RestCount(), 3);
}

TEST_F(MashWindow, StoredTextsAreNeitherTrimmedNorChecked) {
  OpenAndActivate();
  SetTable({{" 6x", ""}});  // cells loaded from a recipe may hold anything
  dialogs.prompts.push_back("  с пробелами  ");
  // Names go in untrimmed, an empty one included, through Button6, Button7 and Button10 into slots
  // 1, 2 and 5.
  form.Button6Click();
  dialogs.prompts.push_back("");
  form.Button7Click();
  dialogs.prompts.push_back("Ω-схема №5");  // Ω is not in windows-1251
  form.Button10Click();

  MashSchedule nextSchedule;
  MashForm next(nextSchedule, dir.path(), dialogs);
  next.Open();
  next.FormActivate();
  EXPECT_EQ(next.loadButtons[0].text, "  с пробелами  ");
  EXPECT_EQ(next.loadButtons[1].text, "");
  EXPECT_EQ(next.loadButtons[4].text, "Ω-схема №5");
  EXPECT_THROW(next.Button1Click(), NumberFormatError);  // loaded, then the chart stops on it
  EXPECT_EQ(nextSchedule.rests.Cell(1, 1), " 6x");
  EXPECT_EQ(nextSchedule.rests.Cell(2, 1), "");
}

TEST_F(MashWindow, EmptyTableStoredGivesAnEmptySchemeAndAnEmptyTableBack) {
  OpenAndActivate();
  schedule.ClearMashTable();
  dialogs.prompts.push_back("Пусто");
  form.Button7Click();
  EXPECT_THAT(FileText(), HasSubstr("<nametwo>Пусто</nametwo>"));
  // An empty table is stored as an empty scheme element.
  EXPECT_THAT(FileText(), HasSubstr("<schemetwo/>"));
  form.Button1Click();
  // Scheme 1 is loaded first, so the load of the empty scheme can be seen to clear the table.
  ASSERT_EQ(schedule.RestCount(), 3);
  form.Button2Click();
  EXPECT_EQ(schedule.RestCount(), 0);
  // With the table empty the total is drawn at the small size 8.
  EXPECT_EQ(Total().size, 8);
}

TEST_F(MashWindow, CancelledStoreChangesNothing) {
  OpenAndActivate();
  const std::string before = FileBytes();
  SetTable({{"50", "50"}});
  // A null answer is a cancelled prompt.
  dialogs.prompts.push_back(std::nullopt);
  form.Button6Click();
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(form.loadButtons[0].text, "Однопаузное");
  // Reactivating takes the names held in memory, which still hold the old one.
  form.FormActivate();
  EXPECT_EQ(form.loadButtons[0].text, "Однопаузное");
  form.Button1Click();
  EXPECT_EQ(TableRests(), (Rests{{"67", "60"}, {"72", "20"}, {"76", "5"}}));
}

TEST_F(MashWindow, UnwritableFileKeepsTheNewNameForTheRun) {
  OpenAndActivate();
  SetTable({{"50", "50"}});
  std::filesystem::remove_all(dir.path());  // nowhere to write, even for root
  dialogs.prompts.push_back("Новая");
  // The write fails, yet the new name and rests stay in memory for the rest of the run:
  // reactivation and loading scheme 4 both see them.
  EXPECT_THROW(form.Button9Click(), FileError);
  EXPECT_EQ(form.loadButtons[3].text, "Новая");
  form.FormActivate();
  EXPECT_EQ(form.loadButtons[3].text, "Новая");
  form.Button4Click();
  EXPECT_EQ(TableRests(), (Rests{{"50", "50"}}));
}

// Elements missing from a user's file read empty, are added in memory when
// looked up and written out with the next store; the file's own elements stay
// where they were.
TEST_F(MashWindow, MissingElementsAreAddedWithTheNextStore) {
  // Scheme 5 holds a step with only a time and a pause with only a temperature; the other four
  // names and schemes are absent.
  test::WriteFile(file(),
                  "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                  "<zymartarus><schemefive><step><time>5</time></step><pause><temp>60</temp></pause></schemefive>"
                  "<nameone>A</nameone></zymartarus>\r\n");
  OpenAndActivate();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"A", "", "", "", ""}));
  EXPECT_THROW(form.Button5Click(), NumberFormatError);  // every child is a step; the empty time stops the chart
  // Missing children read as empty texts, and the pause is read as a rest just like the step.
  EXPECT_EQ(TableRests(), (Rests{{"", "5"}, {"60", ""}}));

  SetTable({{"65", "60"}});
  dialogs.prompts.push_back("B");
  form.Button7Click();
  // The store keeps the declaration and CRLF as they were, adds an empty element for each missing
  // child in place, appends the absent names after the existing one and puts the new scheme last.
  EXPECT_EQ(FileText(),
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
            "<zymartarus><schemefive><step><time>5</time><temp/></step><pause><temp>60</temp><time/></pause>"
            "</schemefive><nameone>A</nameone><nametwo>B</nametwo><namethree/><namefour/><namefive/>"
            "<schemetwo><step><temp>65</temp><time>60</time></step></schemetwo></zymartarus>\r\n");
}

// Without a document read there is nothing to write: the user's file is never
// replaced by an empty one.
TEST_F(MashWindow, StoreBeforeAnyOpeningWritesNothing) {
  test::WriteFile(file(), "<zymartarus><nameone>Моя</nameone>");
  // Open fails on the malformed file, so no document is held.
  EXPECT_THROW(form.Open(), XmlError);
  dialogs.prompts.push_back("Новая");
  // The store throws the XML error as well, and the file keeps its bytes.
  EXPECT_THROW(form.Button6Click(), XmlError);
  EXPECT_EQ(FileBytes(), "<zymartarus><nameone>Моя</nameone>");
}

// Call returns false for a name that has no handler.
TEST_F(MashWindow, UnknownHandlerIsNotCalled) { EXPECT_FALSE(form.Call("Button11Click")); }

}  // namespace
}  // namespace zy
