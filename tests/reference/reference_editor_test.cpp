// The reference window: listings, adding, deleting, spinners, key filter,
// painting, closing, and a library file that cannot be written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/number_text.h"
#include "platform/user_error.h"
#include "reference_editor_fixture.h"

namespace zy::test {
namespace {

using ::testing::ElementsAre;
using Record = std::vector<std::pair<std::string, std::string>>;

// ---------------------------------------------------------------- listings

struct ListingCase {
  const char* menu;
  // Member handlers such as &ReferenceEditor::N6Click convert to this std::function and are called
  // with the editor as their argument.
  std::function<void(ReferenceEditor&)> click;
  std::string caption;
  std::vector<std::string> headers;
  std::vector<int> widths;
  std::vector<std::string> firstRow;  // the default library's record
  // The panels are in PanelsShown order: grains, hops, yeasts, misc.
  std::vector<bool> panels;
};

// Each menu handler runs after StyleFinder has already filled the listing, so leftover columns or
// rows would show up in the headers, widths or row count.
TEST(ReferenceListing, EachMenuItemListsItsSectionWithItsColumnsAndPanel) {
  // The first cell of each row is the record's 1-based number, and "X" marks the delete column.
  // The styles listing has no delete column and shows no panel.
  const ListingCase cases[] = {
      {"N6 Стили",
       &ReferenceEditor::N6Click,
       "Стили",
       {"", "Название", "Мин. НП", "Макс. НП", "Мин. КП", "Макс. КП", "Мин. IBU", "Макс. IBU", "Мин. цвет",
        "Макс. цвет", "Мин. кр.", "Макс. кр."},
       {30, 150, 65, 65, 65, 65, 65, 65, 65, 65, 65, 65},
       {"1", "American Amber Ale", "1.045", "1.060", "1.010", "1.015", "25", "40", "10", "17", "4.5", "6.0"},
       {false, false, false, false}},
      {"N7 Сбраживаемое",
       &ReferenceEditor::N7Click,
       "Сбраживаемое",
       {"", "Название", "Цвет (SRM)", "Экстр., %", "Тип", "Засыпь до, %", "Удалить"},
       {30, 400, 65, 65, 130, 80, 65},
       {"1", "Acidulated Malt", "1.8", "65", "Grain", "", "X"},
       {true, false, false, false}},
      {"N8 Хмель",
       &ReferenceEditor::N8Click,
       "Хмель",
       {"", "Название", "Альфа", "Тип", "Удалить"},
       {30, 250, 65, 130, 65},
       {"1", "Admiral", "10.6", "", "X"},
       {false, true, false, false}},
      {"N9 Дрожжи",
       &ReferenceEditor::N9Click,
       "Дрожжи",
       {"", "Название", "Сбраж-ть, %", "Тип", "Темп-ра брож.", "Удалить"},
       {30, 400, 80, 90, 80, 65},
       {"1", "Safale S-04", "75.0", "", "", "X"},
       {false, false, true, false}},
      {"N10 Прочее",
       &ReferenceEditor::N10Click,
       "Прочее",
       {"", "Название", "Тип", "Исполь.", "Удалить"},
       {30, 400, 80, 80, 65},
       {"1", "Мед", "Жидкость", "Кипячение", "X"},
       {false, false, false, true}},
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.menu);
    // A fresh fixture per case keeps one case's listing or file writes from carrying over into the
    // next.
    EditorFixture f;
    // Another listing first: nothing of it may remain.
    f.editor.StyleFinder();
    c.click(f.editor);
    EXPECT_EQ(f.editor.window.text, c.caption);
    EXPECT_TRUE(f.editor.window.visible);
    EXPECT_EQ(f.Row(0), c.headers);
    EXPECT_EQ(f.editor.listing.widths, c.widths);
    EXPECT_EQ(f.Row(1), c.firstRow);
    // The three rows are the header, the single default record and the trailing empty row.
    ASSERT_EQ(f.editor.listing.RowCount(), 3);
    EXPECT_TRUE(f.RowEmpty(2));
    EXPECT_EQ(f.PanelsShown(), c.panels);
  }
}

TEST(ReferenceListing, ValuesAreShownAsStoredWithoutUnitConversion) {
  // The fixture uses EBC, yet the grain colour (column 2) and the style colour range (columns 8
  // and 9) show the file's numbers unchanged.
  EditorFixture f(DefaultReferenceLines(), ColourUnit::Ebc);
  f.editor.N7Click();
  EXPECT_EQ(f.editor.listing.Cell(2, 1), "1.8");
  f.editor.N6Click();
  EXPECT_EQ(f.editor.listing.Cell(8, 1), "10");
  EXPECT_EQ(f.editor.listing.Cell(9, 1), "17");
}

TEST(ReferenceListing, SwitchingCategoryWhileOpenReplacesListingCaptionAndPanel) {
  // Both hops and misc have a record at row 1, so a click on column 4, row 1 shows which section a
  // delete acts on.
  EditorFixture f(Library("", "", Hop("A", "1", "") + Hop("B", "2", ""), "",
                          "<misc><name>Мед</name><type>Жидкость</type><use>Кипячение</use></misc>"));
  f.editor.N8Click();
  f.editor.N10Click();
  EXPECT_EQ(f.editor.window.text, "Прочее");
  EXPECT_EQ(f.PanelsShown(), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(f.editor.listing.RowCount(), 3);
  EXPECT_EQ(f.Row(1), (std::vector<std::string>{"1", "Мед", "Жидкость", "Кипячение", "X"}));

  // The "X" now deletes an other ingredient, never the hop at the same place.
  f.editor.Grid1stylesCellClick(4, 1);
  EXPECT_EQ(f.data.Count(Section::Miscs), 0u);
  EXPECT_EQ(f.data.Count(Section::Hops), 2u);
  // SavedCount rereads the file the misc delete just rewrote; both hops must still be in it.
  EXPECT_EQ(f.SavedCount(Section::Hops), 2u);
  EXPECT_TRUE(f.comboBox3.items.empty());
  EXPECT_EQ(f.comboBox2.items.size(), 2u);
}

TEST(ReferenceListing, ClosingEmptiesTheListingAndHidesThePanels) {
  EditorFixture f;
  f.editor.N8Click();
  // FormClose hides the window and all four panels and blanks every cell. Reopening the hops
  // category afterwards rebuilds the listing from data.
  f.editor.FormClose();
  EXPECT_FALSE(f.editor.window.visible);
  EXPECT_EQ(f.PanelsShown(), (std::vector<bool>{false, false, false, false}));
  for (int r = 0; r < f.editor.listing.RowCount(); ++r) EXPECT_TRUE(f.RowEmpty(r)) << "row " << r;
  // Nothing is left to delete.
  f.editor.Grid1stylesCellClick(4, 1);
  EXPECT_EQ(f.data.Count(Section::Hops), 1u);

  f.editor.N8Click();
  EXPECT_EQ(f.Row(1), (std::vector<std::string>{"1", "Admiral", "10.6", "", "X"}));
  EXPECT_TRUE(f.editor.panelHops.visible);
}

// ------------------------------------------------------------------ adding

struct AddCase {
  const char* name;
  std::function<void(ReferenceEditor&)> open;
  std::function<void(ReferenceEditor&)> type;  // fills the panel's fields
  std::function<void(ReferenceEditor&)> add;
  Section section;
  Record saved;  // the new record in the file
  // Returns the fixture's picker for the case's section. It is a reference, so its items are read
  // after the add.
  std::function<Control&(EditorFixture&)> picker;
  std::string pickerItem;
  std::vector<std::string> listingRow;                               // row 2 (the default library has one record)
  std::vector<std::pair<std::string_view, std::string>> afterwards;  // field texts after "Добавить"
};

// Each case opens a category under EBC, types into its panel and clicks "Добавить". The new record
// must then be second both on disk and in the picker, the listing must grow to four rows, and the
// caption must stay the same.
TEST(ReferenceAdd, AppendsTheRecordSavesItAndUpdatesPickerListingAndPanel) {
  const AddCase cases[] = {
      {"fermentable: type and share kept as typed, colour unit plays no part",
       &ReferenceEditor::N7Click,
       [](ReferenceEditor& e) {
         // Name, colour and potential are stored trimmed, while type and max share keep their
         // spaces. Because the type is untrimmed, the picker item has four spaces after the dash.
         e.grainName.text = "  Pale Ale ";
         e.grainColour.text = " 3 ";
         e.grainPotential.text = "80 ";
         e.grainType.text = " Спец солод ";
         e.grainMaxShare.text = " 20";
       },
       &ReferenceEditor::Panel1AddClick,
       Section::Grains,
       {{"name", "Pale Ale"}, {"colour", "3"}, {"potential", "80"}, {"type", " Спец солод "}, {"zasip", " 20"}},
       [](EditorFixture& f) -> Control& { return f.comboBox1; },
       "Pale Ale   (цвет 3)   -    Спец солод ",
       {"2", "Pale Ale", "3", "80", " Спец солод ", " 20", "X"},
       {{"Edit11", ""}, {"Edit12", "2.8"}, {"Edit13", "78"}, {"edit14", " Спец солод "}, {"Edit15", " 20"}}},
      {"hop",
       &ReferenceEditor::N8Click,
       [](ReferenceEditor& e) {
         e.hopName.text = "Cascade ";
         e.hopAlpha.text = "5.5";
         e.hopType.text = "Ароматный";
       },
       &ReferenceEditor::Panel2AddClick,
       Section::Hops,
       {{"name", "Cascade"}, {"alpha", "5.5"}, {"hoptype", "Ароматный"}},
       [](EditorFixture& f) -> Control& { return f.comboBox2; },
       "Cascade   (альфа 5.5)   -   Ароматный",
       {"2", "Cascade", "5.5", "Ароматный", "X"},
       // The alpha field comes back as 7.5, not the 7.8 the window opened with.
       {{"Edit21", ""}, {"Edit22", "7.5"}, {"Edit23", "Ароматный"}}},
      {"yeast",
       &ReferenceEditor::N9Click,
       [](ReferenceEditor& e) {
         // Every yeast field is stored trimmed, yet after the add the type field still shows
         // "Лагерные " with its space.
         e.yeastName.text = " US-05";
         e.yeastAttenuation.text = "81 ";
         e.yeastType.text = "Лагерные ";
         e.yeastTemperature.text = " 12";
       },
       &ReferenceEditor::Panel3AddClick,
       Section::Yeasts,
       {{"name", "US-05"}, {"aa", "81"}, {"yeasttype", "Лагерные"}, {"yeasttemp", "12"}},
       [](EditorFixture& f) -> Control& { return f.comboBox4; },
       "US-05   -   Лагерные (тем-ра брожения 12гр)",
       {"2", "US-05", "81", "Лагерные", "12", "X"},
       {{"Edit31", ""}, {"Edit32", "75"}, {"Edit33", "Лагерные "}, {"Edit34", "18"}}},
      {"other ingredient",
       &ReferenceEditor::N10Click,
       [](ReferenceEditor& e) {
         // The tab is trimmed from the name, the stored use loses its leading space, and the misc
         // picker item is the name alone.
         e.miscName.text = "Кориандр\t";
         e.miscType.text = "Специя";
         e.miscUse.text = " Кипячение";
       },
       &ReferenceEditor::Panel4AddClick,
       Section::Miscs,
       {{"name", "Кориандр"}, {"type", "Специя"}, {"use", "Кипячение"}},
       [](EditorFixture& f) -> Control& { return f.comboBox3; },
       "Кориандр",
       {"2", "Кориандр", "Специя", "Кипячение", "X"},
       {{"Edit41", ""}, {"Edit42", "Специя"}, {"Edit43", " Кипячение"}}},
      {"nothing is validated: an empty name and a non-number are stored",
       &ReferenceEditor::N8Click,
       [](ReferenceEditor& e) {
         e.hopName.text = "";
         e.hopAlpha.text = "много";
         e.hopType.text = "";
       },
       &ReferenceEditor::Panel2AddClick,
       Section::Hops,
       {{"name", ""}, {"alpha", "много"}, {"hoptype", ""}},
       [](EditorFixture& f) -> Control& { return f.comboBox2; },
       "   (альфа много)   -   ",
       {"2", "", "много", "", "X"},
       {{"Edit21", ""}, {"Edit22", "7.5"}, {"Edit23", ""}}},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f(DefaultReferenceLines(), ColourUnit::Ebc);
    c.open(f.editor);
    // The caption is taken before typing so that the check below shows the add does not retitle
    // the window.
    std::string caption = f.editor.window.text;
    c.type(f.editor);
    c.add(f.editor);

    ASSERT_EQ(f.SavedCount(c.section), 2u);
    EXPECT_EQ(f.SavedRecord(c.section, 1), c.saved);
    Control& picker = c.picker(f);
    ASSERT_EQ(picker.items.size(), 2u);
    EXPECT_EQ(picker.items[1], c.pickerItem);
    EXPECT_EQ(f.editor.window.text, caption);
    ASSERT_EQ(f.editor.listing.RowCount(), 4);
    EXPECT_EQ(f.Row(2), c.listingRow);
    EXPECT_TRUE(f.RowEmpty(3));
    // controls().Find looks the panel fields up by their design names, such as Edit22.
    for (const auto& [name, text] : c.afterwards) EXPECT_EQ(f.editor.controls().Find(name)->text, text) << name;
  }
}

TEST(ReferenceAdd, TheFileKeepsItsDeclarationAndEarlierRecordsWordForWord) {
  EditorFixture f;
  f.editor.N8Click();
  f.editor.hopName.text = "Cascade";
  f.editor.hopAlpha.text = "5.5";
  f.editor.hopType.text = "Ароматный";
  f.editor.Panel2AddClick();
  // The file is compared as raw bytes, so the expected markup is converted with Utf8ToCp1251
  // first.
  std::string bytes = ReadFile(f.file);
  // rfind with position 0 only matches at the start, so this checks the declaration is the file's
  // first text.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"windows-1251\"?>", 0), 0u);
  // The default hop had no type; reading it for the picker added it empty, and so it is written.
  EXPECT_NE(
      bytes.find(Utf8ToCp1251("<hop><name>Admiral</name><alpha>10.6</alpha><hoptype/></hop><hop><name>Cascade</name>"
                              "<alpha>5.5</alpha><hoptype>Ароматный</hoptype></hop>")),
      std::string::npos);
  EXPECT_NE(bytes.find(Utf8ToCp1251("<misc><name>Мед</name><type>Жидкость</type><use>Кипячение</use></misc>")),
            std::string::npos);
}

// ---------------------------------------------------------------- deleting

std::vector<std::string> ThreeHops() {
  // The third hop is named X, the same text as the delete mark, so a click on its name cell shows
  // that a name is never taken as a delete request.
  return Library("", "", Hop("Alpha", "1", "Горький") + Hop("Beta", "2", "Ароматный") + Hop("X", "3", ""), "", "");
}

TEST(ReferenceDelete, AClickOnXRemovesTheRecordShiftsPositionsAndRebuildsThePicker) {
  EditorFixture f(ThreeHops());
  // The picker is set to select the third hop before the delete moves the positions.
  f.comboBox2.itemIndex = 2;
  f.comboBox2.text = "X   (альфа 3)   -   ";
  f.editor.N8Click();
  // Column 4, row 1 is the X of the first hop, Alpha.
  f.editor.Grid1stylesCellClick(4, 1);

  ASSERT_EQ(f.SavedCount(Section::Hops), 2u);
  EXPECT_EQ(f.SavedRecord(Section::Hops, 0), (Record{{"name", "Beta"}, {"alpha", "2"}, {"hoptype", "Ароматный"}}));
  EXPECT_EQ(f.SavedRecord(Section::Hops, 1), (Record{{"name", "X"}, {"alpha", "3"}, {"hoptype", ""}}));
  ASSERT_EQ(f.editor.listing.RowCount(), 4);
  EXPECT_EQ(f.Row(1), (std::vector<std::string>{"1", "Beta", "2", "Ароматный", "X"}));
  EXPECT_EQ(f.Row(2), (std::vector<std::string>{"2", "X", "3", "", "X"}));
  EXPECT_TRUE(f.RowEmpty(3));
  // The rebuilt hop items carry no type; the first item is now what was the second record.
  EXPECT_THAT(f.comboBox2.items, ElementsAre("Beta   (альфа 2)", "X   (альфа 3)"));
  EXPECT_EQ(f.data.Field(Section::Hops, 0, "name"), "Beta");
  // The old choice named a position that has moved.
  EXPECT_EQ(f.comboBox2.itemIndex, -1);
}

TEST(ReferenceDelete, DeletesOnlyAnXInTheDeleteColumnOfTheShownCategory) {
  struct Click {
    const char* name;
    int col, row;
  };
  // With three hops, row 4 is the trailing empty row, and row 3, column 1 holds the name X.
  const Click clicks[] = {
      {"the header \"Удалить\"", 4, 0}, {"the empty last row", 4, 4},  {"a hop named X", 1, 3},
      {"the name column", 1, 1},        {"outside the listing", 9, 9}, {"a negative row", 4, -1},
  };
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.name);
    EditorFixture f(ThreeHops());
    f.editor.N8Click();
    f.editor.Grid1stylesCellClick(c.col, c.row);
    EXPECT_EQ(f.data.Count(Section::Hops), 3u);
    EXPECT_EQ(f.comboBox2.items.size(), 3u);
  }
  {
    SCOPED_TRACE("the styles listing has no delete column");
    // An ABV range of "X X" puts an X in both ABV cells. Clicking all 12 columns of row 1 must
    // still delete nothing.
    EditorFixture f(Library(Style("S", "1 2", "1 2", "1 2", "1 2", "X X"), "", "", "", ""));
    f.editor.N6Click();
    for (int col = 0; col < 12; ++col) f.editor.Grid1stylesCellClick(col, 1);
    EXPECT_EQ(f.data.Count(Section::Styles), 1u);
  }
}

TEST(ReferenceDelete, TheLastRecordLeavesHeaderAndOneEmptyRow) {
  EditorFixture f;
  f.editor.N7Click();
  // The default library has one grain, and column 6 is the grain listing's delete column.
  f.editor.Grid1stylesCellClick(6, 1);
  EXPECT_EQ(f.SavedCount(Section::Grains), 0u);
  EXPECT_EQ(f.editor.listing.RowCount(), 2);
  EXPECT_TRUE(f.RowEmpty(1));
  EXPECT_EQ(f.Row(0).back(), "Удалить");
  EXPECT_TRUE(f.comboBox1.items.empty());
  // An empty listing deletes nothing further.
  f.editor.Grid1stylesCellClick(6, 1);
  EXPECT_EQ(f.data.Count(Section::Grains), 0u);
}

TEST(ReferenceDelete, EachCategoryRebuildsItsPickerWithTheShortTexts) {
  EditorFixture f(Library("",
                          "<grain><name>A</name><colour>2</colour><potential>80</potential><type>Сахар</type></grain>"
                          "<grain><name>B</name><colour>3</colour><potential>78</potential><type>Спец солод</type>"
                          "</grain>",
                          "",
                          "<yeast><name>Y1</name><aa>70</aa><yeasttype>Элевые</yeasttype><yeasttemp>18</yeasttemp>"
                          "</yeast><yeast><name>Y2</name><aa>80</aa><yeasttype>Лагерные</yeasttype>"
                          "<yeasttemp>10</yeasttemp></yeast>",
                          ""),
                  ColourUnit::Ebc);
  // The yeast picker's text is the recipe's yeast: deleting from the library must not lose it.
  f.comboBox4.text = "Y2   -   Лагерные (тем-ра брожения 10гр)";
  f.comboBox4.itemIndex = 1;
  f.editor.N7Click();
  f.editor.Grid1stylesCellClick(6, 1);
  // The rebuilt grain item shows colour 3 as stored, even though the fixture uses EBC.
  EXPECT_THAT(f.comboBox1.items, ElementsAre("B   (цвет 3)   -   Спец солод"));
  f.editor.N9Click();
  f.editor.Grid1stylesCellClick(5, 1);
  // The rebuilt yeast items drop the temperature suffix that the picker's text still carries.
  EXPECT_THAT(f.comboBox4.items, ElementsAre("Y2   -   Лагерные"));
  EXPECT_EQ(f.comboBox4.text, "Y2   -   Лагерные (тем-ра брожения 10гр)");
  EXPECT_EQ(f.comboBox4.itemIndex, -1);
  EXPECT_EQ(f.Row(1), (std::vector<std::string>{"1", "Y2", "80", "Лагерные", "10", "X"}));
}

// ------------------------------------------------------ unwritable library

TEST(ReferenceSaveFailure, TheErrorIsThrownAndTheChangeStaysInMemoryAndOnScreen) {
  EditorFixture f(ThreeHops());
  // A directory where the file should be: the atomic rename cannot replace it
  // (tests run as root, so permissions would not stop the write).
  std::filesystem::remove(f.file);
  std::filesystem::create_directory(f.file);

  f.editor.N8Click();
  f.editor.hopName.text = "Cascade";
  f.editor.hopAlpha.text = "5.5";
  f.editor.hopType.text = "Ароматный";
  // The add throws, yet the record is already in data, the picker and listing row 4, and the panel
  // fields have been reset.
  EXPECT_THROW(f.editor.Panel2AddClick(), FileError);
  EXPECT_EQ(f.data.Count(Section::Hops), 4u);
  EXPECT_EQ(f.comboBox2.items.back(), "Cascade   (альфа 5.5)   -   Ароматный");
  EXPECT_EQ(f.Row(4), (std::vector<std::string>{"4", "Cascade", "5.5", "Ароматный", "X"}));
  EXPECT_EQ(f.editor.hopAlpha.text, "7.5");
  EXPECT_EQ(f.editor.hopName.text, "");

  // Deleting: the picker still follows the document, so item i is record i.
  EXPECT_THROW(f.editor.Grid1stylesCellClick(4, 1), FileError);
  // The failed delete of Alpha has also gone through in memory: the listing shifted up, and row 4
  // became the empty row.
  EXPECT_EQ(f.data.Count(Section::Hops), 3u);
  EXPECT_THAT(f.comboBox2.items, ElementsAre("Beta   (альфа 2)", "X   (альфа 3)", "Cascade   (альфа 5.5)"));
  EXPECT_EQ(f.Row(1)[1], "Beta");
  EXPECT_TRUE(f.RowEmpty(4));

  // Once the file can be written again, the next change writes everything so far.
  std::filesystem::remove(f.file);
  f.editor.hopName.text = "Saaz";
  f.editor.Panel2AddClick();
  ASSERT_EQ(f.SavedCount(Section::Hops), 4u);
  // Record 0 is Beta and record 2 is Cascade, so the Alpha deletion and the Cascade add, both of
  // which failed to save, reached the file along with Saaz.
  EXPECT_EQ(f.SavedRecord(Section::Hops, 0)[0].second, "Beta");
  EXPECT_EQ(f.SavedRecord(Section::Hops, 2)[0].second, "Cascade");
  EXPECT_EQ(f.SavedRecord(Section::Hops, 3)[0].second, "Saaz");
}

TEST(ReferenceSaveFailure, AProgramFolderThatBecameAFileFailsTheSameWay) {
  TempDir dir;
  std::filesystem::create_directory(dir / "lib");
  WriteCp1251Lines(dir / "lib" / "ZyData.xml", DefaultReferenceLines());
  ReferenceData data(dir / "lib" / "ZyData.xml");
  data.LoadReferenceData();
  ReferenceEditor editor(data);
  Control comboBox3;
  // Only the misc picker is linked. The other pickers are null and the result-field group is
  // empty.
  editor.Link({nullptr, nullptr, &comboBox3, nullptr, {}});
  // The folder holding the library is replaced by a plain file of the same name after loading, so
  // the save's target directory no longer exists.
  std::filesystem::remove_all(dir / "lib");
  WriteFile(dir / "lib", "not a folder");

  editor.N10Click();
  editor.miscName.text = "Кориандр";
  EXPECT_THROW(editor.Panel4AddClick(), FileError);
  // Two misc records: the default honey plus Кориандр.
  EXPECT_EQ(data.Count(Section::Miscs), 2u);
  // comboBox3 was never filled before Link, so it holds only the new item.
  EXPECT_THAT(comboBox3.items, ElementsAre("Кориандр"));
  EXPECT_EQ(editor.listing.Cell(1, 2), "Кориандр");
  // The failed save leaves the plain file's content as it was.
  EXPECT_EQ(ReadFile(dir / "lib"), "not a folder");
}

// ---------------------------------------------------------------- spinners

struct SpinCase {
  const char* name;
  std::string_view field;
  std::string start;
  std::function<void(ReferenceEditor&)> click;
  int clicks;
  std::string expected;
};

TEST(ReferenceSpinners, StepPrintAndClamp) {
  // up and down wrap a handler that takes a direction flag into a callable that passes true or
  // false.
  auto up = [](void (ReferenceEditor::*handler)(bool)) {
    return [handler](ReferenceEditor& e) { (e.*handler)(true); };
  };
  auto down = [](void (ReferenceEditor::*handler)(bool)) {
    return [handler](ReferenceEditor& e) { (e.*handler)(false); };
  };
  // The steps are 1 for colour, extract, share, attenuation and temperature, and 0.2 for alpha.
  // For example, 7.8 + 0.2 prints as "8" and 7.8 − 3 × 0.2 as "7.2". Attenuation is capped at 100
  // even on a down click from 250, and colour may go below zero.
  const SpinCase cases[] = {
      {"Up12 colour up by 1", "Edit12", "2.8", up(&ReferenceEditor::Up12Click), 1, "3.8"},
      {"Up12 colour below zero", "Edit12", "0.5", down(&ReferenceEditor::Up12Click), 1, "-0.5"},
      {"Up13 extract", "Edit13", "78", down(&ReferenceEditor::Up13Click), 3, "75"},
      {"UpDown3 share, no clamp", "Edit15", "100", up(&ReferenceEditor::UpDown3Click), 2, "102"},
      {"UpDown1 alpha by 0.2 in shortest form", "Edit22", "7.8", up(&ReferenceEditor::UpDown1Click), 1, "8"},
      {"UpDown1 alpha down", "Edit22", "7.8", down(&ReferenceEditor::UpDown1Click), 3, "7.2"},
      {"UpDown2 attenuation capped at 100", "Edit32", "99.5", up(&ReferenceEditor::UpDown2Click), 1, "100"},
      {"UpDown2 stays at 100", "Edit32", "100", up(&ReferenceEditor::UpDown2Click), 2, "100"},
      {"UpDown2 goes down from above 100", "Edit32", "250", down(&ReferenceEditor::UpDown2Click), 1, "100"},
      {"UpDown2 down", "Edit32", "75", down(&ReferenceEditor::UpDown2Click), 1, "74"},
      {"UpDown4 temperature", "Edit34", "18", up(&ReferenceEditor::UpDown4Click), 1, "19"},
  };
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f;
    // Each case writes its start text straight into the field, so the spinner's own position
    // starts at its design value of 0.
    f.editor.controls().Find(c.field)->text = c.start;
    for (int i = 0; i < c.clicks; ++i) c.click(f.editor);
    EXPECT_EQ(f.editor.controls().Find(c.field)->text, c.expected);
  }
}

TEST(ReferenceSpinners, ClicksStopChangingTheFieldAtTheArrowsOwnEnds) {
  EditorFixture f;
  // The spinner runs from −100 to 100 starting at 0. After 100 up clicks the text is 18 + 100 =
  // 118, and the 101st click changes nothing.
  for (int i = 0; i < 100; ++i) f.editor.UpDown4Click(true);
  EXPECT_EQ(f.editor.yeastTemperature.text, "118");
  f.editor.UpDown4Click(true);
  EXPECT_EQ(f.editor.yeastTemperature.text, "118");
  f.editor.UpDown4Click(false);
  EXPECT_EQ(f.editor.yeastTemperature.text, "117");

  // The position is the arrows' own: a field reset by "Добавить" does not move it.
  f.editor.N9Click();
  // The add resets the text to 18 but leaves the position at 99, so 199 down clicks reach −100 and
  // give 18 − 199 = −181.
  f.editor.Panel3AddClick();
  EXPECT_EQ(f.editor.yeastTemperature.text, "18");
  EXPECT_EQ(f.editor.yeastTemperatureSpinner.position, 99);
  for (int i = 0; i < 199; ++i) f.editor.UpDown4Click(false);
  EXPECT_EQ(f.editor.yeastTemperature.text, "-181");
  f.editor.UpDown4Click(false);
  EXPECT_EQ(f.editor.yeastTemperature.text, "-181");
  EXPECT_EQ(f.editor.yeastTemperatureSpinner.position, -100);

  // The colour arrows run to 5000 either way.
  for (int i = 0; i < 5001; ++i) f.editor.Up12Click(false);
  EXPECT_EQ(f.editor.grainColour.text, "-4997.2");
  EXPECT_EQ(f.editor.grainColourSpinner.position, -5000);
}

TEST(ReferenceSpinners, AFieldThatIsNotANumberStaysAsItWas) {
  EditorFixture f;
  f.editor.hopAlpha.text = "7,8";
  try {
    // A comma is not taken as a decimal point here. The error carries the field's text, and the
    // field keeps it.
    f.editor.UpDown1Click(true);
    ADD_FAILURE() << "no error";
  } catch (const NumberFormatError& e) {
    EXPECT_EQ(e.text(), "7,8");
  }
  EXPECT_EQ(f.editor.hopAlpha.text, "7,8");
  // An empty field also fails to parse and stays empty.
  f.editor.yeastAttenuation.text = "";
  EXPECT_THROW(f.editor.UpDown2Click(false), NumberFormatError);
  EXPECT_EQ(f.editor.yeastAttenuation.text, "");
}

// -------------------------------------------------------------- key filter

TEST(ReferenceKeys, NumberFieldsTakeDigitsAndOnePointOtherFieldsTakeAnything) {
  EditorFixture f;
  auto type = [&](Control& field, std::string_view keys) {
    field.text.clear();
    // Each key goes through FieldKeyPress with the field's current text, so the filter can see
    // whether a point is already there.
    Type(
        field.text, keys, [&](char32_t key) { return f.editor.FieldKeyPress(field, field.text, key); }, [] {});
    return field.text;
  };
  for (Control* number : {&f.editor.grainColour, &f.editor.grainPotential, &f.editor.grainMaxShare, &f.editor.hopAlpha,
                          &f.editor.yeastAttenuation, &f.editor.yeastTemperature}) {
    // The comma becomes a point, and a second point or comma is dropped: "1.2,3" keeps only
    // "1.23". Minus, letters, spaces and CR are dropped, and backspace takes back the 2 in
    // "12\b3".
    EXPECT_EQ(type(*number, "7,5"), "7.5");
    EXPECT_EQ(type(*number, "1.2,3"), "1.23");
    EXPECT_EQ(type(*number, "-a 9\r"), "9");
    EXPECT_EQ(type(*number, "12\b3"), "13");
  }
  // The name and type fields pass every key, commas and Cyrillic included.
  EXPECT_EQ(type(f.editor.hopName, "Saaz 3,5"), "Saaz 3,5");
  EXPECT_EQ(type(f.editor.grainType, "Мёд"), "Мёд");
}

// ---------------------------------------------------------------- painting

TEST(ReferencePainting, AlternateRowsAndTheDarkRedDeleteColumn) {
  EditorFixture f(ThreeHops());
  f.editor.N8Click();
  // Odd data rows use the default background and even rows the field background. The delete
  // column's text is dark red on data rows, including the empty last row, but not on the header.
  const CellPaint plain{kDefaultColour, kBlack}, light{kFieldBackground, kBlack};
  const CellPaint mark{kDefaultColour, kDarkRed}, lightMark{kFieldBackground, kDarkRed};
  EXPECT_EQ(f.editor.CellColours(4, 0), plain);  // the header
  EXPECT_EQ(f.editor.CellColours(1, 1), plain);
  EXPECT_EQ(f.editor.CellColours(4, 1), mark);
  EXPECT_EQ(f.editor.CellColours(1, 2), light);
  EXPECT_EQ(f.editor.CellColours(4, 2), lightMark);
  EXPECT_EQ(f.editor.CellColours(4, 3), mark);
  EXPECT_EQ(f.editor.CellColours(4, 4), lightMark);  // the empty last row too

  // Another category moves the red column; styles have none.
  f.editor.N7Click();
  EXPECT_EQ(f.editor.CellColours(4, 1), plain);
  EXPECT_EQ(f.editor.CellColours(6, 1), mark);
  f.editor.N6Click();
  for (int col = 0; col < 12; ++col) EXPECT_EQ(f.editor.CellColours(col, 1), plain) << col;
}

TEST(ReferenceControls, ControlsStartWithTheirDesignState) {
  EditorFixture f;
  // controls() gives the design-time state before any menu is used: the field texts, the drop-down
  // lists, the spinner ranges and the hidden styles window.
  const ControlTable& t = f.editor.controls();
  const std::pair<std::string_view, std::string> texts[] = {
      {"Edit11", ""},    {"Edit12", "2.8"},    {"Edit13", "78"},        {"edit14", "Базовый солод"},
      {"Edit15", "100"}, {"Edit21", ""},       {"Edit22", "7.8"},       {"Edit23", "Горький"},
      {"Edit31", ""},    {"Edit32", "75"},     {"Edit33", "Элевые"},    {"Edit34", "18"},
      {"Edit41", ""},    {"Edit42", "Специя"}, {"Edit43", "Затирание"},
  };
  for (const auto& [name, text] : texts) EXPECT_EQ(t.Find(name)->text, text) << name;
  EXPECT_THAT(t.Find("edit14")->items,
              ElementsAre("Базовый солод", "Спец солод", "Несоложенка", "Экстракты", "Сахар", "Фрукты"));
  EXPECT_THAT(t.Find("Edit23")->items, ElementsAre("Горький", "Ароматный", "Горько-ароматный"));
  EXPECT_THAT(t.Find("Edit33")->items, ElementsAre("Элевые", "Лагерные", "Пшеничные"));
  EXPECT_THAT(t.Find("Edit42")->items, ElementsAre("Специя", "Жидкость", "Растение", "Ароматизатор", "Другое"));
  EXPECT_THAT(t.Find("Edit43")->items,
              ElementsAre("Затирание", "Кипячение", "Первичное брожение", "Вторичное брожение", "Карбонизация"));
  // Colour is the only spinner with the ±5000 range. Its position is not checked here; the five
  // spinners below must start at 0.
  EXPECT_EQ(t.Find("Up12")->minimum, -5000);
  EXPECT_EQ(t.Find("Up12")->maximum, 5000);
  for (std::string_view spinner : {"Up13", "UpDown3", "UpDown1", "UpDown2", "UpDown4"}) {
    EXPECT_EQ(t.Find(spinner)->minimum, -100) << spinner;
    EXPECT_EQ(t.Find(spinner)->maximum, 100) << spinner;
    EXPECT_EQ(t.Find(spinner)->position, 0) << spinner;
  }
  EXPECT_FALSE(t.Find("Form2styles")->visible);
}

}  // namespace
}  // namespace zy::test
