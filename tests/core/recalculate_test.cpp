// Recalculate's order and where it stops, the dry-hop totals, the reset and New recipe.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/user_error.h"
#include "worksheet_helpers.h"

namespace zy {
namespace {

using test::AddDryHop;
using test::AddGrain;
using test::AddHop;
using test::AddMisc;
using test::WorksheetTest;

// The outputs of Recalculate, in the order it writes them.
std::map<std::string, std::string> Outputs(RecipeWorksheet& w) {
  // std::map sorts its keys, so the order of this list only records the write order for the
  // reader. The test compares outputs by name.
  return {{"labelgrain", w.grainTotal.text},
          {"Edit8srm", w.colour.text},
          {"share", w.grains.Cell(grain_col::kShare, 1)},
          {"Edit4np", w.originalGravity.text},
          {"Edit5kp", w.finalGravity.text},
          {"ibu", w.boilHops.Cell(hop_col::kIbu, 1)},
          {"Edit6ibu", w.bitterness.text},
          {"labelhop", w.hopTotal.text},
          {"Edit7al", w.alcohol.text}};
}

// The rewritten and kept lists together mark the step where Recalculate stopped. An output in
// neither list is not checked for that case.
struct AbortCase {
  const char* source;
  // spoil breaks exactly one input text so that parsing it raises the message below.
  std::function<void(Application&)> spoil;
  const char* message;
  std::vector<std::string> rewritten;  // outputs written before the failing step
  std::vector<std::string> kept;       // outputs of the failing step and after
};

TEST(Recalculate, StopsWhereATextIsNotANumber) {
  // The cases fail at later and later steps. An empty working volume stops at colour. A working
  // volume of 0 lets colour be written and then fails when "INF" is read back. A lone "." stops at
  // FG. A comma in the boil-off, or a fractional boil time, stops at the hop IBU, after OG and FG
  // are written.
  const AbortCase cases[] = {
      {"empty working volume: the colour step",
       [](Application& a) { a.worksheet().workingVolume.text = ""; },
       "«» не является числом",
       {"labelgrain"},
       {"Edit8srm", "share", "Edit4np", "Edit5kp", "Edit6ibu", "Edit7al"}},
      {"working volume 0: the swatch parses INF back",
       [](Application& a) { a.worksheet().workingVolume.text = "0"; },
       "«INF» не является числом",
       {"labelgrain", "Edit8srm"},
       {"share", "Edit4np", "Edit5kp", "Edit6ibu", "Edit7al"}},
      {"a lone '.' as attenuation: the FG step",
       [](Application& a) { a.worksheet().attenuation.text = "."; },
       "«.» не является числом",
       {"labelgrain", "Edit8srm", "share", "Edit4np"},
       {"Edit5kp", "ibu", "Edit6ibu", "labelhop", "Edit7al"}},
      {"boil-off in the settings window",
       [](Application& a) { a.settingsForm().boilOff.text = "1,5"; },
       "«1,5» не является числом",
       {"labelgrain", "Edit8srm", "share", "Edit4np", "Edit5kp"},
       {"ibu", "Edit6ibu", "labelhop", "Edit7al"}},
      {"boil time with a decimal point",
       [](Application& a) { a.worksheet().boilHops.SetCell(hop_col::kTime, 1, "60.5"); },
       "«60.5» не является целым числом",
       {"labelgrain", "Edit8srm", "share", "Edit4np", "Edit5kp"},
       {"ibu", "Edit6ibu", "labelhop", "Edit7al"}},
  };
  for (const AbortCase& c : cases) {
    SCOPED_TRACE(c.source);
    // A fresh app per case keeps the dialog error list and the outputs from leaking between cases.
    auto fx = test::StartApp(false);
    RecipeWorksheet& w = fx->app.worksheet();
    // Two grains keep the row-1 share from being a fixed 100 %, so the kg change below moves it
    // from 90 to about 92.3. The hop gives the IBU outputs something to change.
    AddGrain(w, "3.5", "80", "4.5");
    AddGrain(w, "20", "70", "0.5");
    AddHop(w, "10", "30", "60");
    w.Recalculate();
    auto before = Outputs(w);
    // Every output would change: more grain, more hops.
    w.grains.SetCell(grain_col::kKg, 1, "6");
    w.boilHops.SetCell(hop_col::kGrams, 1, "40");
    // The inputs are spoiled after the amounts change, so every step before the failure has
    // something new to write.
    c.spoil(fx->app);

    // Run returns false when the body raises the parse error. Exactly one message must reach the
    // dialogs, quoting the bad text in «».
    EXPECT_FALSE(fx->app.Run([&] { w.Recalculate(); }));
    ASSERT_EQ(fx->dialogs.errors.size(), 1u);
    EXPECT_EQ(fx->dialogs.errors[0], c.message);
    auto after = Outputs(w);
    for (const std::string& name : c.rewritten) EXPECT_NE(after[name], before[name]) << name << " keeps its old text";
    for (const std::string& name : c.kept) EXPECT_EQ(after[name], before[name]) << name << " was written";
  }
}

// Even with a 30 g dry hop, the caption and share keep their start values. Only
// RefreshDryHopTotals writes them.
TEST_F(WorksheetTest, RecalculateLeavesTheDryHopTotalsAlone) {
  AddDryHop(w, "30");
  w.Recalculate();
  EXPECT_EQ(w.dryHopSwitch.text, "Сухое охмеление (0 гр)");
  EXPECT_EQ(w.dryHops.Cell(dryhop_col::kShare, 1), "0");
}

struct DryHopCase {
  std::vector<std::string> grams;
  std::string caption;
  std::vector<std::string> shares;
};

// Shares are grams over the total, with one decimal: 1 / 3 gives 33.3 and 2 / 3 gives 66.7. All
// zeros divide 0 by 0 and print "NAN". No rows leave the caption at 0 g.
TEST(RefreshDryHopTotals, CaptionAndShares) {
  const DryHopCase cases[] = {
      {{}, "Сухое охмеление (0 гр)", {}},
      {{"30", "10"}, "Сухое охмеление (40 гр)", {"75", "25"}},
      {{"25.5", "0", "74.5"}, "Сухое охмеление (100 гр)", {"25.5", "0", "74.5"}},
      {{"0", "0"}, "Сухое охмеление (0 гр)", {"NAN", "NAN"}},
      {{"1", "2"}, "Сухое охмеление (3 гр)", {"33.3", "66.7"}},
  };
  for (const DryHopCase& c : cases) {
    auto fx = test::StartApp(false);
    RecipeWorksheet& w = fx->app.worksheet();
    for (const std::string& g : c.grams) AddDryHop(w, g);
    w.RefreshDryHopTotals();
    EXPECT_EQ(w.dryHopSwitch.text, c.caption);
    for (size_t i = 0; i < c.shares.size(); ++i)
      EXPECT_EQ(w.dryHops.Cell(dryhop_col::kShare, static_cast<int>(i + 1)), c.shares[i]) << c.caption;
  }
}

// A worksheet with everything the reset touches set away from its start state.
void FillEverything(Application& app) {
  // Fixed calculation is switched on last, after the outputs are computed, so the reset has to
  // undo the lock as well.
  RecipeWorksheet& w = app.worksheet();
  AddGrain(w, "3.5", "80", "5");
  AddHop(w, "10", "30", "60");
  AddDryHop(w, "20");
  AddMisc(w, "5");
  w.cb1stylesSelect(0);
  w.ComboBox4Select(0);
  w.grainPicker.itemIndex = 0;
  w.hopPicker.itemIndex = 0;
  w.miscPicker.itemIndex = 0;
  app.mash().AppendRest("65", "60");
  app.mash().comment = {"Засыпь при 70"};
  w.Recalculate();
  w.RefreshDryHopTotals();
  w.hopForm.text = "Гранулы";
  w.dryHopSwitch.checked = true;
  // Checking the switch and then firing its handler puts the hop tables in the state the reset
  // must undo. The reset test expects the switch off, boil hops shown and dry hops hidden.
  w.CH2dryhopClick();
  w.SetFixedCalculation(true);
}

TEST_F(WorksheetTest, ResetWorksheetEmptiesTheRecipeOnly) {
  FillEverything(app);
  // These values are captured before the reset because the reset must leave them untouched. It
  // does not recalculate.
  const std::string og = w.originalGravity.text, ibu = w.bitterness.text, colour = w.colour.text;
  const int position = w.balance.position, minimum = w.balance.minimum, maximum = w.balance.maximum;

  w.ResetWorksheet();

  for (WorksheetTable t : kWorksheetTables) {
    // Two rows means the header row plus one empty data row. Row 1 is checked in every column.
    EXPECT_EQ(w.Table(t).RowCount(), 2);
    for (int c = 0; c < w.Table(t).ColCount(); ++c) EXPECT_EQ(w.Table(t).Cell(c, 1), "");
  }
  EXPECT_EQ(w.grains.Cell(grain_col::kName, 0), "Название");  // the header stays
  EXPECT_EQ(app.mash().RestCount(), 0);
  EXPECT_TRUE(app.mash().comment.empty());
  EXPECT_EQ(w.style.itemIndex, -1);
  EXPECT_EQ(w.style.text, "");
  EXPECT_EQ(w.yeast.itemIndex, -1);
  EXPECT_EQ(w.yeast.text, "");
  for (Control* picker : {&w.grainPicker, &w.hopPicker, &w.miscPicker}) EXPECT_EQ(picker->itemIndex, -1);
  // The style lines drop back to their bare captions in black, the same as after ClearStyle.
  const char* captions[] = {"НП:", "IBU:", "Цвет:", "КП:", "Алк.:"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(w.styleLines[i].text, captions[i]);
    EXPECT_EQ(w.styleLines[i].fontColour, kBlack);
  }
  EXPECT_EQ(w.hopTotal.text, "0 гр");
  EXPECT_TRUE(w.hopTotal.visible);
  EXPECT_TRUE(w.hopTotal.enabled);
  EXPECT_EQ(w.dryHopSwitch.text, "Сухое охмеление (0 гр)");
  EXPECT_FALSE(w.dryHopSwitch.checked);
  EXPECT_TRUE(w.boilHops.visible);
  EXPECT_FALSE(w.dryHops.visible);
  EXPECT_EQ(w.hopHint.text, "* время до конца варки");
  EXPECT_EQ(w.grainTotal.text, "0 кг");
  EXPECT_EQ(w.swatch.text, "FFF4D4");
  EXPECT_FALSE(w.fixedCalculation.checked);
  EXPECT_TRUE(w.efficiency.enabled);
  EXPECT_TRUE(w.grains.enabled);
  EXPECT_EQ(w.batchSize.background, kFieldBackground);

  // Header fields, outputs, the balance bar and the hop form stay.
  EXPECT_EQ(w.attenuation.text, "75.0");  // from the yeast pick
  EXPECT_EQ(w.originalGravity.text, og);
  EXPECT_EQ(w.bitterness.text, ibu);
  EXPECT_EQ(w.colour.text, colour);
  EXPECT_EQ(w.balance.position, position);
  EXPECT_EQ(w.balance.minimum, minimum);
  EXPECT_EQ(w.balance.maximum, maximum);
  EXPECT_EQ(w.hopForm.text, "Гранулы");
}

// N11Click reads the settings window's fields as they stand, whether saved or not. The dead volume
// comes from the worksheet's own value: 30 + 1.5 = 31.5, not 30 + 5.
TEST_F(WorksheetTest, NewRecipeTakesTheSettingsWindowsUnsavedFields) {
  FillEverything(app);
  SettingsForm& f = app.settingsForm();
  f.recipeName.text = "Стаут";
  f.hydromodule.text = "3.5";
  f.batchSize.text = "30";
  f.efficiency.text = "70";
  f.boilTime.text = "90";
  f.attenuation.text = "72";
  f.deadVolume.text = "5";  // only saving the settings carries the dead volume
  w.deadVolume = 1.5;
  w.fermentationDays.text = "21";

  // The dialogs stub answers questions from this queue. "No" lets New recipe discard the filled
  // worksheet.
  fx->dialogs.choices.push_back(UserDialogs::Answer::No);  // the filled recipe is not kept
  app.N11Click();

  EXPECT_TRUE(fx->dialogs.errors.empty());
  EXPECT_EQ(w.IngredientRows(WorksheetTable::Grains), 0);
  EXPECT_EQ(w.recipeName.text, "Стаут");
  EXPECT_EQ(w.hydromodule.text, "3.5");
  EXPECT_EQ(w.batchSize.text, "30");
  EXPECT_EQ(w.workingVolume.text, "31.5");
  EXPECT_EQ(w.efficiency.text, "70");
  EXPECT_EQ(w.boilTime.text, "90");
  EXPECT_EQ(w.attenuation.text, "72");
  // Fermentation days do not follow the worksheet's 21. They start again at 14.
  EXPECT_EQ(w.fermentationDays.text, "14");
  EXPECT_EQ(w.colour.text, "0");
  EXPECT_EQ(w.bitterness.text, "0");
  EXPECT_EQ(w.originalGravity.text, "1");
  EXPECT_EQ(w.finalGravity.text, "1");
  EXPECT_EQ(w.originalPlato.text, "0");
  EXPECT_EQ(w.finalPlato.text, "0");
  EXPECT_EQ(w.alcohol.text, "0");
  // The stored settings still hold the saved 20, because editing the form did not save it.
  EXPECT_EQ(app.settings().Get("batchSize"), "20");
}

}  // namespace
}  // namespace zy
