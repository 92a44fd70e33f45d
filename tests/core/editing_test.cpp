// Editing the worksheet as a user does: typing, key releases, spinners,
// pickers, the delete column, the row menus and the dry-hop switch.

#include <gtest/gtest.h>

#include "platform/number_text.h"
#include "platform/user_error.h"
#include "worksheet_helpers.h"

namespace zy {
namespace {

using test::AddDryHop;
using test::AddGrain;
using test::AddHop;
using test::AddMisc;
using test::StartApp;
using test::TypeCell;
using test::TypeField;
using test::WorksheetTest;

// --- Header fields -----------------------------------------------------------

struct TypingCase {
  // The header field typed into; FieldControl maps it to the text control the key filter guards.
  Field field;
  const char* start;
  // Keys are sent one at a time by TypeField, so each key is judged against the text the earlier
  // keys left. "\b" is backspace.
  const char* keys;
  // The text after all keys; a refused key leaves no trace. For "1.2.3", only the second point is
  // refused, and the digits after it still go in.
  const char* expected;
};

// Each case first writes its own start text, so the cases stay independent even though they share
// one worksheet.
TEST_F(WorksheetTest, FieldKeyFilters) {
  const TypingCase cases[] = {
      {Field::BatchSize, "", "1.2.3", "1.23"},       // a second "." is refused
      {Field::Efficiency, "", "7,5", "7.5"},         // "," is entered as "."
      {Field::BoilTime, "", "6a0 ", "60"},           // letters and blanks are refused
      {Field::Attenuation, "7", "5-", "75"},         // so is a sign
      {Field::FermentationDays, "14", "\b5", "15"},  // backspace passes
      {Field::Efficiency, "7.5", "\b\b.2", "7.2"},   // the "." is allowed again once deleted
  };
  for (const TypingCase& c : cases) {
    w.FieldControl(c.field).text = c.start;
    TypeField(w, c.field, c.keys);
    EXPECT_EQ(w.FieldControl(c.field).text, c.expected) << c.keys;
  }
}

// A key typed over a selection replaces it: a "." over a freshly picked "0.0"
// is judged against what the selection leaves, not against the old text.
TEST_F(WorksheetTest, KeysTypedOverASelectionAreJudgedByWhatItLeaves) {
  // The grain picker writes kg "0.0" into new rows, as GrainRowsInSrmAndEbc shows, so this
  // reproduces a freshly picked row whose kg cell is fully selected.
  AddGrain(w, "3.5", "80", "0.0");
  // kept is the text left outside the selection, key is the typed character, and entered is what
  // the filter returns: the key itself, a point for a comma, or kKeyRefused.
  struct {
    const char* kept;
    char32_t key;
    char32_t entered;
  } cases[] = {
      {"", U'.', U'.'},           // all of "0.0" selected
      {"0", U',', U'.'},          // ".0" selected
      {"0.", U'.', kKeyRefused},  // only the last "0" selected: the point stays
  };
  for (const auto& c : cases) {
    // The field keeps its point in every case, so only kept decides whether a second point is
    // allowed. That is the rule under test.
    w.efficiency.text = "0.0";
    EXPECT_EQ(w.FieldKeyPress(Field::Efficiency, c.kept, c.key), c.entered) << c.kept;
    // Clicking the kg cell makes it the current cell, so TableKeyPress applies the kg column's
    // number filter with the same rule.
    w.TableClick(WorksheetTable::Grains, grain_col::kKg, 1);
    EXPECT_EQ(w.TableKeyPress(WorksheetTable::Grains, c.kept, c.key), c.entered) << c.kept;
  }
}

// Enter pressed on one header field, with the OG and FG texts expected afterwards.
struct EnterCase {
  Field field;
  const char* text;
  const char* originalGravity;
  const char* finalGravity;
};

// Batch size, efficiency and boil time run a full recalculation, so 5 kg gives its own OG and FG
// at 75 % attenuation: 0.06 x 0.25 leaves 1.015. Attenuation runs only the FG step from the shown
// 1.05: 0.05 x 0.5 leaves 1.025. Fermentation days runs nothing, so both stale texts stay.
TEST(Editing, EnterRunsTheFieldsAction) {
  // 5 kg of 80 % malt; the outputs start from a stale OG 1.05 and no FG.
  const EnterCase cases[] = {
      {Field::BatchSize, "25", "1.048", "1.012"},  // the new size is committed first
      {Field::Efficiency, "75", "1.06", "1.015"},   {Field::BoilTime, "60", "1.06", "1.015"},
      {Field::Attenuation, "50", "1.05", "1.025"},  // the attenuation path only: FG from the OG as shown
      {Field::FermentationDays, "14", "1.05", "?"},
  };
  // Each case gets a fresh app, because Enter on the batch size commits it and would otherwise
  // change the working volume seen by the later cases.
  for (const EnterCase& c : cases) {
    auto fx = StartApp(false);
    RecipeWorksheet& sheet = fx->app.worksheet();
    AddGrain(sheet, "3.5", "80", "5");
    sheet.FieldControl(c.field).text = c.text;
    // The stale outputs are written after the field text, so any change to them can only come from
    // the Enter action.
    sheet.originalGravity.text = "1.05";
    sheet.finalGravity.text = "?";
    // Seeded with kKeyEnter, so the refusal check below fails if the handler never returned a
    // value.
    char32_t entered = kKeyEnter;
    // Run reports false when the action stops with an error dialog, as
    // SpinnerOnATextThatIsNotANumber shows. Every case here must finish without one.
    EXPECT_TRUE(fx->app.Run([&] { entered = sheet.FieldKeyPress(c.field, c.text, kKeyEnter); }));
    EXPECT_EQ(entered, kKeyRefused);  // Enter never goes into the text
    EXPECT_EQ(sheet.FieldControl(c.field).text, c.text);
    EXPECT_EQ(sheet.originalGravity.text, c.originalGravity) << c.text;
    EXPECT_EQ(sheet.finalGravity.text, c.finalGravity) << c.text;
  }
}

// The field emptied by a backspace, and the floor text its key release writes back.
struct KeyUpCase {
  Field field;
  const char* becomes;
};

// The floors differ by field: batch size 1, fermentation days 14, the others 0. The release also
// sets selectText, so the next key typed replaces the floor instead of adding to it.
TEST_F(WorksheetTest, EmptiedFieldsTakeTheirFloorValueSelected) {
  AddGrain(w, "3.5", "80", "5");
  AddHop(w, "10", "30", "60");
  // The working volume is the committed batch size plus deadVolume, so the final volume check
  // shows that emptying the batch size committed its floor.
  w.deadVolume = 1.5;
  const KeyUpCase cases[] = {
      {Field::BatchSize, "1"},   {Field::Efficiency, "0"},        {Field::BoilTime, "0"},
      {Field::Attenuation, "0"}, {Field::FermentationDays, "14"},
  };
  for (const KeyUpCase& c : cases) {
    Control& field = w.FieldControl(c.field);
    field.text = "7";
    TypeField(w, c.field, "\b");
    EXPECT_EQ(field.text, c.becomes);
    EXPECT_TRUE(field.selectText);
    // Cleared, so the next case proves that its own field set the flag.
    field.selectText = false;
  }
  EXPECT_EQ(w.workingVolume.text, "2.5");  // 1 + dead volume
  // Efficiency 0 left no extract; AA 0 leaves FG = OG.
  EXPECT_EQ(w.originalGravity.text, "1");
  EXPECT_EQ(w.finalGravity.text, "1");
}

// A plain key release recalculates with the already committed volume. Only Enter, a spinner click
// or emptying the field commits the batch size into workingVolume.
TEST_F(WorksheetTest, BatchSizeReachesTheWorkingVolumeOnEnterSpinnerOrEmptying) {
  AddGrain(w, "3.5", "80", "5");
  w.deadVolume = 2;
  // This commits the fixture's 20 l, so the working volume starts at 20 + 2 = 22.
  w.CommitBatchSize();
  w.batchSize.text = "2";
  // The OG falls as the working volume grows: 22, 27 and 41 l give 1.055, 1.044 and 1.029 from the
  // same 5 kg.
  TypeField(w, Field::BatchSize, "5");  // key release: recalculates with the old volume
  EXPECT_EQ(w.batchSize.text, "25");
  EXPECT_EQ(w.workingVolume.text, "22");
  EXPECT_EQ(w.originalGravity.text, "1.055");

  // "\r" is Enter. It commits 25, so the working volume becomes 25 + 2 and the OG is recalculated
  // at 27 l.
  TypeField(w, Field::BatchSize, "\r");
  EXPECT_EQ(w.workingVolume.text, "27");
  EXPECT_EQ(w.originalGravity.text, "1.044");

  // Written directly rather than typed, so nothing is committed until the spinner runs.
  w.batchSize.text = "38";
  w.SpinnerClick(Field::BatchSize, true);
  EXPECT_EQ(w.batchSize.text, "39");
  EXPECT_EQ(w.workingVolume.text, "41");
  EXPECT_EQ(w.originalGravity.text, "1.029");
}

// The field, its start text, the arrow clicked, and the text expected after one click.
struct SpinCase {
  Field field;
  const char* start;
  bool up;
  const char* expected;
};

// Boil time steps by 5 and the others by 1. Efficiency and attenuation stop at 100 going up, so
// 99.5 up lands on 100. No field stops at zero going down, and a fractional batch size keeps its
// fraction.
TEST_F(WorksheetTest, Spinners) {
  const SpinCase cases[] = {
      {Field::BatchSize, "20", true, "21"},        {Field::BatchSize, "0", false, "-1"},
      {Field::BatchSize, "20.5", false, "19.5"},   {Field::Efficiency, "99", true, "100"},
      {Field::Efficiency, "100", true, "100"},     {Field::Efficiency, "99.5", true, "100"},
      {Field::Efficiency, "0", false, "-1"},       {Field::BoilTime, "60", true, "65"},
      {Field::BoilTime, "0", false, "-5"},         {Field::Attenuation, "100", true, "100"},
      {Field::Attenuation, "0", false, "-1"},      {Field::FermentationDays, "14", true, "15"},
      {Field::FermentationDays, "0", false, "-1"},
  };
  for (const SpinCase& c : cases) {
    Control& field = w.FieldControl(c.field);
    field.text = c.start;
    w.SpinnerClick(c.field, c.up);
    EXPECT_EQ(field.text, c.expected) << c.start << (c.up ? " up" : " down");
  }
  // The batch arrows commit the size.
  EXPECT_EQ(w.workingVolume.text, "19.5");
}

// A text that does not read as a number stops the spinner with one error dialog naming that text,
// and the field is left as it was.
TEST_F(WorksheetTest, SpinnerOnATextThatIsNotANumber) {
  w.boilTime.text = ".";
  EXPECT_FALSE(app.Run([&] { w.SpinnerClick(Field::BoilTime, true); }));
  EXPECT_EQ(w.boilTime.text, ".");
  ASSERT_EQ(fx->dialogs.errors.size(), 1u);
  EXPECT_EQ(fx->dialogs.errors[0], "«.» не является числом");
}

// Typing into attenuation runs only the FG step, which writes FG, final Plato, alcohol and the
// style line colours. The grain total and OG keep the first recalculation's values even though a
// second 5 kg row was added.
TEST_F(WorksheetTest, AttenuationPathDoesNoMore) {
  AddGrain(w, "3.5", "80", "5");
  w.Recalculate();
  AddGrain(w, "3.5", "80", "5");  // not yet counted
  // A style is picked so the style lines have ranges to colour against.
  w.cb1stylesSelect(0);
  w.attenuation.text = "10";
  // A "0" after "10" makes 100 %, so all of the gravity ferments away: FG exactly 1 and final
  // Plato 0.
  TypeField(w, Field::Attenuation, "0");
  EXPECT_EQ(w.attenuation.text, "100");
  EXPECT_EQ(w.finalGravity.text, "1");
  EXPECT_EQ(w.finalPlato.text, "0");
  EXPECT_EQ(w.alcohol.text, "8.04");
  EXPECT_EQ(w.styleLines[3].fontColour, kDarkRed);  // FG 1 is below 1.010
  EXPECT_EQ(w.styleLines[4].fontColour, kDarkRed);  // 8.04 % is above 6.0
  EXPECT_EQ(w.grainTotal.text, "5 кг");
  EXPECT_EQ(w.originalGravity.text, "1.06");
}

// --- Tables --------------------------------------------------------------------

TEST_F(WorksheetTest, TableKeyFiltersAndReleases) {
  // The kg cell is left empty, so the typed keys make up the whole cell.
  AddGrain(w, "3.5", "80", "");
  // The second point is refused. The key release recalculates at once, which the grain total
  // shows.
  TypeCell(w, WorksheetTable::Grains, grain_col::kKg, 1, "1.2.3");
  EXPECT_EQ(w.grains.Cell(grain_col::kKg, 1), "1.23");
  EXPECT_EQ(w.grainTotal.text, "1.23 кг");  // recalculated on the key release
  // Emptied, the cell becomes "0" on the key release; "," goes in as ".".
  TypeCell(w, WorksheetTable::Grains, grain_col::kColour, 1, "\b\b\b,5x");
  EXPECT_EQ(w.grains.Cell(grain_col::kColour, 1), "0.5");
  TypeCell(w, WorksheetTable::Grains, 0, 1, "a1");
  EXPECT_EQ(w.grains.Cell(0, 1), "1");  // column 0 takes digits only
  // The name column has no filter, so commas, blanks and points are all appended to the existing
  // name as typed.
  TypeCell(w, WorksheetTable::Grains, grain_col::kName, 1, ", Вена.");
  EXPECT_EQ(w.grains.Cell(grain_col::kName, 1), "Солод  -  Базовый солод, Вена.");

  // A key release fills the empty number cells of the current row with "0".
  w.grains.SetCell(grain_col::kExtract, 1, "");
  // Four backspaces empty the kg cell. The release then writes "0" into it and into the extract
  // cell emptied above, and recalculates to a 0 kg total.
  TypeCell(w, WorksheetTable::Grains, grain_col::kKg, 1, "\b\b\b\b");
  EXPECT_EQ(w.grains.Cell(grain_col::kKg, 1), "0");
  EXPECT_EQ(w.grains.Cell(grain_col::kExtract, 1), "0");
  EXPECT_EQ(w.grainTotal.text, "0 кг");

  // The time is left empty here, and alpha is emptied next, so a single release must fill both
  // number cells of the row.
  AddHop(w, "10", "30", "");
  w.boilHops.SetCell(hop_col::kAlpha, 1, "");
  // One backspace turns 30 g into 3. The release fills alpha and time with "0", and the total
  // shows 3 g.
  TypeCell(w, WorksheetTable::BoilHops, hop_col::kGrams, 1, "\b");
  EXPECT_EQ(w.boilHops.Cell(hop_col::kAlpha, 1), "0");
  EXPECT_EQ(w.boilHops.Cell(hop_col::kTime, 1), "0");
  EXPECT_EQ(w.hopTotal.text, "3 гр");

  AddDryHop(w, "");
  // Typing grams into a dry-hop row refreshes the dry-hop total in the switch caption on each key
  // release.
  TypeCell(w, WorksheetTable::DryHops, dryhop_col::kGrams, 1, "25");
  EXPECT_EQ(w.dryHopSwitch.text, "Сухое охмеление (25 гр)");
  w.dryHops.SetCell(dryhop_col::kDay, 1, "");
  // The backspace leaves 2 g, and the emptied day cell is filled with "0" before the caption is
  // refreshed.
  TypeCell(w, WorksheetTable::DryHops, dryhop_col::kGrams, 1, "\b");
  EXPECT_EQ(w.dryHops.Cell(dryhop_col::kGrams, 1), "2");
  EXPECT_EQ(w.dryHops.Cell(dryhop_col::kDay, 1), "0");
  EXPECT_EQ(w.dryHopSwitch.text, "Сухое охмеление (2 гр)");

  // The misc table fills nothing and runs nothing; its amount and time take numbers only.
  AddMisc(w, "");
  w.miscs.SetCell(misc_col::kType, 1, "");
  // The first comma goes in as a point, the second is refused as a second point, and the letter is
  // refused. The emptied type cell stays empty, because this table fills nothing.
  TypeCell(w, WorksheetTable::Miscs, misc_col::kGrams, 1, "1,5,q");
  EXPECT_EQ(w.miscs.Cell(misc_col::kGrams, 1), "1.5");
  EXPECT_EQ(w.miscs.Cell(misc_col::kType, 1), "");
  // Column 0 of the misc table has no filter, unlike column 0 of the grain table, so the letter
  // and the point both go in.
  TypeCell(w, WorksheetTable::Miscs, 0, 1, "a.");
  EXPECT_EQ(w.miscs.Cell(0, 1), "a.");
}

// Enter returns kKeyRefused when the current column has an action and runs that action. Otherwise
// kKeyEnter passes through and nothing runs.
TEST_F(WorksheetTest, EnterInTables) {
  AddGrain(w, "3.5", "80", "5");
  AddDryHop(w, "30");
  AddMisc(w, "5");
  struct {
    WorksheetTable table;
    int col;
    char32_t result;
  } cases[] = {
      {WorksheetTable::Grains, grain_col::kKg, kKeyRefused},       // runs Recalculate
      {WorksheetTable::Grains, grain_col::kName, kKeyEnter},       // no filter: passes
      {WorksheetTable::DryHops, dryhop_col::kGrams, kKeyRefused},  // runs RefreshDryHopTotals
      {WorksheetTable::Miscs, misc_col::kGrams, kKeyEnter},        // passes, no action
      {WorksheetTable::Miscs, misc_col::kName, kKeyEnter},
  };
  for (const auto& c : cases) {
    w.TableClick(c.table, c.col, 1);
    // The kept text is the whole current cell text, as when nothing is selected.
    EXPECT_EQ(w.TableKeyPress(c.table, w.Table(c.table).Cell(c.col, 1), kKeyEnter), c.result);
  }
  // The OG of 1.06 shows that Enter in the grain kg cell recalculated, and the caption shows that
  // Enter in the dry-hop grams cell refreshed its total.
  EXPECT_EQ(w.originalGravity.text, "1.06");
  EXPECT_EQ(w.dryHopSwitch.text, "Сухое охмеление (30 гр)");
}

// In the grain and dry-hop tables only the share column is locked, and the misc table locks none.
// The boil-hop table locks columns 5 to 7, which include the form column changed by clicks, while
// column 8 stays editable.
TEST(Editing, ReadOnlyColumns) {
  for (int c = 0; c <= 6; ++c) {
    EXPECT_EQ(RecipeWorksheet::IsColumnEditable(WorksheetTable::Grains, c), c != grain_col::kShare) << c;
    EXPECT_EQ(RecipeWorksheet::IsColumnEditable(WorksheetTable::DryHops, c), c != dryhop_col::kShare) << c;
    EXPECT_TRUE(RecipeWorksheet::IsColumnEditable(WorksheetTable::Miscs, c)) << c;
  }
  for (int c = 0; c <= 8; ++c)
    EXPECT_EQ(RecipeWorksheet::IsColumnEditable(WorksheetTable::BoilHops, c), c < 5 || c == 8) << c;
}

// --- Pickers ---------------------------------------------------------------------

TEST(Pickers, LinesOfTheDefaultLibrary) {
  // Both unit settings are checked, because the grain line shows its colour in the unit chosen at
  // start.
  for (bool ebc : {false, true}) {
    auto fx = StartApp(ebc);
    RecipeWorksheet& w = fx->app.worksheet();
    using Items = std::vector<std::string>;
    EXPECT_EQ(w.style.items, Items{"American Amber Ale"});
    EXPECT_EQ(w.grainPicker.items, Items{ebc ? "Acidulated Malt   (цвет 3.5 ebc)   -   Grain"
                                             : "Acidulated Malt   (цвет 1.8 srm)   -   Grain"});
    EXPECT_EQ(w.hopPicker.items, Items{"Admiral   (альфа 10.6)   -   "});
    EXPECT_EQ(w.miscPicker.items, Items{"Мед"});
    EXPECT_EQ(w.yeast.items, Items{"Safale S-04   -    (тем-ра брожения гр)"});
    // No picker starts with a line chosen.
    for (const Control* picker : {&w.style, &w.grainPicker, &w.hopPicker, &w.miscPicker, &w.yeast})
      EXPECT_EQ(picker->itemIndex, -1);
  }
}

// One colour in the library is replaced by a word. In EBC mode the filling converts each colour
// and stops at the first one that fails, with one error. The grain picker keeps the lines read
// before the failure, and the hop and yeast pickers stay empty.
TEST(Pickers, EbcColourThatIsNotANumberStopsTheFilling) {
  std::string library(test::kLibrary);
  library.replace(library.find("<colour>40.04</colour>"), 22, "<colour>тёмный</colour>");
  auto fx = StartApp(true, library, true);
  ASSERT_EQ(fx->dialogs.errors.size(), 1u);
  EXPECT_EQ(fx->dialogs.errors[0], "«тёмный» не является числом");
  RecipeWorksheet& w = fx->app.worksheet();
  EXPECT_EQ(w.style.items.size(), 1u);
  EXPECT_EQ(w.grainPicker.items, std::vector<std::string>{"Pale Ale   (цвет 6.9 ebc)   -   Базовый солод"});
  EXPECT_TRUE(w.hopPicker.items.empty());
  EXPECT_TRUE(w.yeast.items.empty());
}

TEST(Pickers, GrainRowsInSrmAndEbc) {
  for (bool ebc : {false, true}) {
    auto fx = StartApp(ebc, test::kLibrary);
    RecipeWorksheet& w = fx->app.worksheet();
    // A marker that only a recalculation would overwrite.
    w.grainTotal.text = "не пересчитано";
    w.ComboBox1Select(0);
    w.ComboBox1Select(1);
    using Row = std::vector<std::string>;
    // Reads every column of row r, so the whole row is compared at once.
    auto row = [&](int r) {
      Row cells;
      for (int c = 0; c < w.grains.ColCount(); ++c) cells.push_back(w.grains.Cell(c, r));
      return cells;
    };
    EXPECT_EQ(row(1), (Row{"", "Pale Ale  -  Базовый солод", ebc ? "6.9" : "3.5", "80", "0.0", "0", "X"}));
    EXPECT_EQ(row(2), (Row{"", "Crystal  -  Спец солод", ebc ? "78.9" : "40", "74.50", "0.0", "0", "X"}));
    EXPECT_EQ(row(3), Row(7));  // the hidden empty row
    EXPECT_EQ(w.grainPicker.itemIndex, -1);
    EXPECT_EQ(w.grainTotal.text, "не пересчитано");  // a pick does not recalculate
  }
}

// Each pick appends a row with the library's use code, an empty code included, and copies the form
// field's text into the form column. After the switch to dry hops, the same picker fills the
// dry-hop table, which has its own columns.
TEST(Pickers, HopsGoToTheTableShown) {
  auto fx = StartApp(false, test::kLibrary);
  RecipeWorksheet& w = fx->app.worksheet();
  const char* codes[] = {"аро", "гор", "г-а", ""};
  w.hopForm.text = "Гранулы";
  for (int i = 0; i < 4; ++i) w.ComboBox2Select(i);
  using Row = std::vector<std::string>;
  Row first;
  for (int c = 0; c < w.boilHops.ColCount(); ++c) first.push_back(w.boilHops.Cell(c, 1));
  EXPECT_EQ(first, (Row{"аро", "Cascade", "5.50", "0", "0", "0", "0", "Гранулы", "X"}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(w.boilHops.Cell(hop_col::kUse, i + 1), codes[i]);
  EXPECT_EQ(w.hopPicker.itemIndex, -1);

  // The bitterness from the four boil rows only, kept for comparison once a dry hop exists.
  w.Recalculate();
  const std::string ibu = w.bitterness.text;
  // The switch is set first and the click handler called after it, as a user click would leave the
  // control.
  w.dryHopSwitch.checked = true;
  w.CH2dryhopClick();
  w.ComboBox2Select(1);
  EXPECT_EQ(w.IngredientRows(WorksheetTable::BoilHops), 4);
  ASSERT_EQ(w.IngredientRows(WorksheetTable::DryHops), 1);
  Row dry;
  for (int c = 0; c < w.dryHops.ColCount(); ++c) dry.push_back(w.dryHops.Cell(c, 1));
  EXPECT_EQ(dry, (Row{"гор", "Magnum", "12", "0", "0", "0", "X"}));
  w.Recalculate();
  // The dry-hop row adds nothing to the bitterness.
  EXPECT_EQ(w.bitterness.text, ibu);
}

TEST(Pickers, MiscAndYeast) {
  auto fx = StartApp(false, test::kLibrary);
  RecipeWorksheet& w = fx->app.worksheet();
  w.ComboBox3Select(0);
  std::vector<std::string> misc;
  for (int c = 0; c < w.miscs.ColCount(); ++c) misc.push_back(w.miscs.Cell(c, 1));
  // The misc row takes the name, type and use from the library, zeros for the numbers, and the
  // delete mark.
  EXPECT_EQ(misc, (std::vector<std::string>{"", "Ирландский мох", "Растение", "Кипячение", "0", "0", "X"}));
  EXPECT_EQ(w.miscPicker.itemIndex, -1);

  // The yeast runs the attenuation path from the OG as shown, and no more.
  AddGrain(w, "3.5", "80", "5");
  w.Recalculate();
  // Changed after the recalculation, so a full recalculation would move the OG. The yeast pick
  // must not.
  w.grains.SetCell(grain_col::kKg, 1, "6");
  // The pick sets 81.0 % from the library and runs only the FG step on the shown OG: 1 + 0.06 x
  // 0.19 = 1.0114, shown as 1.011.
  w.ComboBox4Select(0);
  EXPECT_EQ(w.yeast.itemIndex, 0);
  EXPECT_EQ(w.yeast.text, "US-05   -   Элевые (тем-ра брожения 18гр)");
  EXPECT_EQ(w.attenuation.text, "81.0");
  EXPECT_EQ(w.finalGravity.text, "1.011");
  EXPECT_EQ(w.finalPlato.text, "2.75");
  EXPECT_EQ(w.alcohol.text, "6.64");
  EXPECT_EQ(w.originalGravity.text, "1.06");
  EXPECT_EQ(w.grainTotal.text, "5 кг");

  // No line chosen, or none behind the index: nothing changes.
  for (int index : {-1, 2}) w.ComboBox1Select(index);
  for (int index : {-1, 1}) {
    w.ComboBox3Select(index);
    w.ComboBox4Select(index);
  }
  EXPECT_EQ(w.IngredientRows(WorksheetTable::Grains), 1);
  EXPECT_EQ(w.IngredientRows(WorksheetTable::Miscs), 1);
  EXPECT_EQ(w.yeast.itemIndex, 0);
  EXPECT_EQ(w.attenuation.text, "81.0");
}

// The loop fills the misc table to the row count checked below. The next pick fails with one error
// and adds nothing, so the last row keeps its delete mark and the row after it stays empty.
TEST_F(WorksheetTest, ThePickerRefusesThe256thRow) {
  for (int i = 0; i < kMaxPickerRows; ++i) ASSERT_TRUE(app.Run([&] { w.ComboBox3Select(0); }));
  EXPECT_EQ(w.IngredientRows(WorksheetTable::Miscs), 255);
  EXPECT_FALSE(app.Run([&] { w.ComboBox3Select(0); }));
  EXPECT_EQ(fx->dialogs.errors.size(), 1u);
  EXPECT_EQ(w.IngredientRows(WorksheetTable::Miscs), 255);
  EXPECT_EQ(w.miscs.Cell(misc_col::kDelete, 255), "X");
  EXPECT_EQ(w.miscs.Cell(misc_col::kName, 256), "");
}

// --- Clicks and row menus -----------------------------------------------------------

TEST_F(WorksheetTest, DeleteColumnRemovesTheRowAndRunsTheTablesAction) {
  AddGrain(w, "3.5", "80", "4");
  AddGrain(w, "3.5", "80", "1");
  AddHop(w, "10", "30", "60");
  AddHop(w, "10", "20", "60");
  AddDryHop(w, "30");
  AddDryHop(w, "10");
  AddMisc(w, "5");
  AddMisc(w, "7");
  w.Recalculate();
  // The dry-hop shares and caption come from RefreshDryHopTotals, so it runs alongside Recalculate
  // to give every table its computed values before the deletes.
  w.RefreshDryHopTotals();

  w.TableClick(WorksheetTable::Grains, grain_col::kDelete, 0);  // the header: nothing
  w.TableClick(WorksheetTable::Grains, grain_col::kShare, 1);   // not the delete column: nothing
  EXPECT_EQ(w.IngredientRows(WorksheetTable::Grains), 2);

  // Deleting row 1 moves row 2 up and recalculates, so the remaining 1 kg is the whole total and
  // its whole share.
  w.TableClick(WorksheetTable::Grains, grain_col::kDelete, 1);
  EXPECT_EQ(w.IngredientRows(WorksheetTable::Grains), 1);
  EXPECT_EQ(w.grains.Cell(grain_col::kKg, 1), "1");
  EXPECT_EQ(w.grainTotal.text, "1 кг");
  EXPECT_EQ(w.grains.Cell(grain_col::kShare, 1), "100");

  // The boil-hop delete recalculates, leaving only the 30 g row in the total.
  w.TableClick(WorksheetTable::BoilHops, hop_col::kDelete, 2);
  EXPECT_EQ(w.IngredientRows(WorksheetTable::BoilHops), 1);
  EXPECT_EQ(w.hopTotal.text, "30 гр");

  // The dry-hop delete refreshes the dry-hop totals, so the remaining 10 g row holds all of the
  // share.
  w.TableClick(WorksheetTable::DryHops, dryhop_col::kDelete, 1);
  EXPECT_EQ(w.dryHopSwitch.text, "Сухое охмеление (10 гр)");
  EXPECT_EQ(w.dryHops.Cell(dryhop_col::kShare, 1), "100");

  const std::string og = w.originalGravity.text;
  w.grains.SetCell(grain_col::kKg, 1, "9");  // would change the OG if the misc click recalculated
  // The misc delete removes the row but runs no action, which the unchanged OG shows.
  w.TableClick(WorksheetTable::Miscs, misc_col::kDelete, 2);
  EXPECT_EQ(w.IngredientRows(WorksheetTable::Miscs), 1);
  EXPECT_EQ(w.miscs.Cell(misc_col::kGrams, 1), "5");
  EXPECT_EQ(w.originalGravity.text, og);

  // Only a cell holding "X" deletes.
  w.miscs.SetCell(misc_col::kDelete, 1, "");
  // The cell is now empty, so the click deletes nothing.
  w.TableClick(WorksheetTable::Miscs, misc_col::kDelete, 1);
  EXPECT_EQ(w.IngredientRows(WorksheetTable::Miscs), 1);
}

// An empty form counts as not cones, so a single toggle click writes the cones text.
TEST_F(WorksheetTest, HopFormToggleTreatsAnyOtherTextAsNotCones) {
  AddHop(w, "10", "30", "60", "");
  w.TableClick(WorksheetTable::BoilHops, hop_col::kForm, 1);
  EXPECT_EQ(w.boilHops.Cell(hop_col::kForm, 1), "Шишки");
}

// The pressed row, whether the menu is attached, and the expected states of move up and move down.
struct MenuCase {
  int row;
  bool attached;
  bool up;
  bool down;
};

// Ingredient rows attach the menu, with move up off on the first row and move down off on the
// last. The header row 0 and -1 detach it, yet popupRow still records the press.
TEST_F(WorksheetTest, RowMenuFollowsThePressedRow) {
  for (const char* kg : {"1", "2", "3"}) AddGrain(w, "3.5", "80", kg);
  const MenuCase cases[] = {
      {1, true, false, true},   {2, true, true, true},     {3, true, true, false},
      {0, false, false, false}, {-1, false, false, false},
  };
  RowMenu& m = w.Menu(WorksheetTable::Grains);
  for (const MenuCase& c : cases) {
    // Both items start off, so an attached case proves the press itself enabled each one.
    m.moveUp.enabled = m.moveDown.enabled = false;
    w.TableMouseDown(WorksheetTable::Grains, c.row);
    EXPECT_EQ(m.popupRow, c.row);
    EXPECT_EQ(m.attached, c.attached) << c.row;
    if (c.attached) {
      EXPECT_EQ(m.moveUp.enabled, c.up) << c.row;
      EXPECT_EQ(m.moveDown.enabled, c.down) << c.row;
    }
  }
  // A single row can move neither way.
  AddHop(w, "10", "30", "60");
  w.TableMouseDown(WorksheetTable::BoilHops, 1);
  EXPECT_FALSE(w.Menu(WorksheetTable::BoilHops).moveUp.enabled);
  EXPECT_FALSE(w.Menu(WorksheetTable::BoilHops).moveDown.enabled);
}

// Collects rows 1 to RowCount() - 2, which are the ingredient rows between the header and the
// empty row kept at the end.
std::vector<std::string> Column(const TextGrid& g, int col) {
  std::vector<std::string> cells;
  for (int r = 1; r <= g.RowCount() - 2; ++r) cells.push_back(g.Cell(col, r));
  return cells;
}

TEST_F(WorksheetTest, RowMenuCommands) {
  using Cells = std::vector<std::string>;
  AddGrain(w, "2", "80", "1");
  AddGrain(w, "3", "80", "2");
  AddGrain(w, "4", "80", "3");
  w.grains.SetCell(0, 2, "7");  // column 0 is no row cell: it never moves

  // The press sets popupRow to 1. Every later command acts on it until the next press.
  w.TableMouseDown(WorksheetTable::Grains, 1);
  // Move down swaps rows 1 and 2 in every column but 0 and recalculates. Row 1 now holds 2 of 6
  // kg, which gives a share of 33.3.
  w.RowMoveDown(WorksheetTable::Grains);
  EXPECT_EQ(Column(w.grains, grain_col::kKg), (Cells{"2", "1", "3"}));
  EXPECT_EQ(Column(w.grains, grain_col::kColour), (Cells{"3", "2", "4"}));
  EXPECT_EQ(Column(w.grains, 0), (Cells{"", "7", ""}));
  EXPECT_EQ(w.grains.Cell(grain_col::kShare, 1), "33.3");  // recalculated
  // PopupRow stays 1: the second command moves the row that moved in.
  w.RowMoveDown(WorksheetTable::Grains);
  EXPECT_EQ(Column(w.grains, grain_col::kKg), (Cells{"1", "2", "3"}));

  // Row 3 is pressed, so the moves up act on the last row.
  w.TableMouseDown(WorksheetTable::Grains, 3);
  w.RowMoveUp(WorksheetTable::Grains);
  EXPECT_EQ(Column(w.grains, grain_col::kKg), (Cells{"1", "3", "2"}));
  w.RowMoveUp(WorksheetTable::Grains);
  EXPECT_EQ(Column(w.grains, grain_col::kKg), (Cells{"1", "2", "3"}));

  w.TableMouseDown(WorksheetTable::Grains, 2);
  // The duplicate is appended after the last row, not after row 2. Column 0 is left empty and the
  // delete mark is written. The recalculation gives a total of 8 kg, and 2 of 8 kg is a share of
  // 25.
  w.RowDuplicate(WorksheetTable::Grains);
  EXPECT_EQ(Column(w.grains, grain_col::kKg), (Cells{"1", "2", "3", "2"}));
  EXPECT_EQ(w.grains.Cell(grain_col::kDelete, 4), "X");
  EXPECT_EQ(w.grains.Cell(0, 4), "");
  EXPECT_EQ(w.grainTotal.text, "8 кг");
  EXPECT_EQ(w.grains.Cell(grain_col::kShare, 4), "25");

  // The delete removes pressed row 2, so the row below it moves up.
  w.RowDelete(WorksheetTable::Grains);
  EXPECT_EQ(Column(w.grains, grain_col::kKg), (Cells{"1", "3", "2"}));
  EXPECT_EQ(w.grainTotal.text, "6 кг");
  w.RowDelete(WorksheetTable::Grains);  // PopupRow 2 again: the row that moved up
  EXPECT_EQ(Column(w.grains, grain_col::kKg), (Cells{"1", "2"}));

  // Out of range (the menu was not offered) nothing happens.
  w.TableMouseDown(WorksheetTable::Grains, 1);
  // Row 1 cannot move up and row 2, now last, cannot move down. After a press on -1, delete and
  // duplicate also do nothing.
  w.RowMoveUp(WorksheetTable::Grains);
  w.TableMouseDown(WorksheetTable::Grains, 2);
  w.RowMoveDown(WorksheetTable::Grains);
  w.TableMouseDown(WorksheetTable::Grains, -1);
  w.RowDelete(WorksheetTable::Grains);
  w.RowDuplicate(WorksheetTable::Grains);
  EXPECT_EQ(Column(w.grains, grain_col::kKg), (Cells{"1", "2"}));
}

// A duplicate copies every column before the delete column, the use code and the form included. It
// then recalculates, so the bitterness grows by exactly the copied row's IBU.
TEST_F(WorksheetTest, DuplicatingTheLastBoilHopAddsItsBitterness) {
  AddHop(w, "10", "30", "60");
  AddHop(w, "5", "20", "10", "Гранулы");
  // Sets a use code, so the copy check also covers a non-empty use cell.
  w.boilHops.SetCell(hop_col::kUse, 2, "аро");
  w.Recalculate();
  const double before = ParseNumber(w.bitterness.text);
  const double last = ParseNumber(w.boilHops.Cell(hop_col::kIbu, 2));
  w.TableMouseDown(WorksheetTable::BoilHops, 2);
  w.RowDuplicate(WorksheetTable::BoilHops);
  for (int c = 0; c < hop_col::kDelete; ++c) EXPECT_EQ(w.boilHops.Cell(c, 3), w.boilHops.Cell(c, 2)) << c;
  EXPECT_EQ(w.boilHops.Cell(hop_col::kDelete, 3), "X");
  EXPECT_NEAR(ParseNumber(w.bitterness.text), before + last, 1e-9);
}

TEST_F(WorksheetTest, RowCommandsOfTheDryHopAndMiscTables) {
  using Cells = std::vector<std::string>;
  AddDryHop(w, "10");
  AddDryHop(w, "30");
  AddMisc(w, "1");
  AddMisc(w, "2");

  // Dry hops: duplicate and delete refresh the totals, a move does not.
  w.TableMouseDown(WorksheetTable::DryHops, 2);
  // Duplicating the 30 g row gives 10 + 30 + 30 = 70 g in the caption.
  w.RowDuplicate(WorksheetTable::DryHops);
  EXPECT_EQ(w.dryHopSwitch.text, "Сухое охмеление (70 гр)");
  // A marker that the move must leave alone.
  w.dryHopSwitch.text = "?";
  w.RowMoveUp(WorksheetTable::DryHops);
  EXPECT_EQ(Column(w.dryHops, dryhop_col::kGrams), (Cells{"30", "10", "30"}));
  EXPECT_EQ(w.dryHopSwitch.text, "?");
  w.RowDelete(WorksheetTable::DryHops);
  // The pressed row is still 2, which the move made the 10 g row, so the delete leaves 70 - 10 =
  // 60 g.
  EXPECT_EQ(w.dryHopSwitch.text, "Сухое охмеление (60 гр)");

  // Misc: nothing is run.
  w.grainTotal.text = "?";
  // The marker in the grain total shows that no misc command recalculates.
  w.TableMouseDown(WorksheetTable::Miscs, 1);
  w.RowDuplicate(WorksheetTable::Miscs);
  // Row 1 was duplicated to the end, giving 1, 2, 1, and then moved below row 2.
  w.RowMoveDown(WorksheetTable::Miscs);
  EXPECT_EQ(Column(w.miscs, misc_col::kGrams), (Cells{"2", "1", "1"}));
  w.RowDelete(WorksheetTable::Miscs);
  EXPECT_EQ(Column(w.miscs, misc_col::kGrams), (Cells{"1", "1"}));
  EXPECT_EQ(w.grainTotal.text, "?");
}

// Checking the switch shows the dry-hop table, hides the boil table, swaps the hint, disables the
// boil-hop total and writes the dry-hop total into the caption. Unchecking reverses the
// visibility, hint and enabled state.
TEST_F(WorksheetTest, DryHopSwitch) {
  w.dryHopSwitch.checked = true;
  w.CH2dryhopClick();
  EXPECT_FALSE(w.boilHops.visible);
  EXPECT_TRUE(w.dryHops.visible);
  EXPECT_EQ(w.hopHint.text, "* внесение на день брожения");
  EXPECT_FALSE(w.hopTotal.enabled);
  EXPECT_EQ(w.dryHopSwitch.text, "Сухое охмеление (0 гр)");

  w.dryHopSwitch.checked = false;
  w.CH2dryhopClick();
  EXPECT_TRUE(w.boilHops.visible);
  EXPECT_FALSE(w.dryHops.visible);
  EXPECT_EQ(w.hopHint.text, "* время до конца варки");
  EXPECT_TRUE(w.hopTotal.enabled);
}

}  // namespace
}  // namespace zy
