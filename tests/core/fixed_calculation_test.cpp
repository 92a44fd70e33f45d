// Fixed calculation: the locked recipe scaled to another batch size, and the
// one-off scaling to the default batch size.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "worksheet_helpers.h"

namespace zy {
namespace {

using test::AddDryHop;
using test::AddGrain;
using test::AddHop;
using test::AddMisc;
using test::TypeField;
using test::WorksheetTest;

void SwitchFixed(RecipeWorksheet& w, bool on) {
  w.fixedCalculation.checked = on;
  w.CheckBox1Click();
}

// The worked example: 20 l, no dead volume, 5 kg of 80 % malt at 75 %, 30 g of hops.
struct FixedTest : WorksheetTest {
  void SetUp() override {
    AddGrain(w, "3.5", "80", "5");
    AddHop(w, "10", "30", "60");
    AddDryHop(w, "20");
    AddMisc(w, "4");
    w.Recalculate();
  }
};

TEST_F(FixedTest, SwitchingDisablesExactlyTheRecipeControls) {
  std::map<std::string, bool> before;
  for (auto [name, control] : w.controls().entries()) before[std::string(name)] = control->enabled;

  SwitchFixed(w, true);
  const std::set<std::string> locked = {"Edit3ef",   "UpDown2",  "cb1styles", "ComboBox1", "ComboBox2", "ComboBox3",
                                        "ComboBox4", "Edit9aa",  "UpDown4",   "UpDown3",   "Edit3time", "Edit4np",
                                        "Edit5kp",   "Edit6ibu", "Edit7al",   "Edit8srm"};
  for (auto [name, control] : w.controls().entries()) {
    bool expected = locked.count(std::string(name)) ? false : before[std::string(name)];
    EXPECT_EQ(control->enabled, expected) << name;
  }
  EXPECT_FALSE(w.grains.enabled);
  EXPECT_FALSE(w.boilHops.enabled);
  EXPECT_FALSE(w.miscs.enabled);
  EXPECT_TRUE(w.dryHops.enabled);
  EXPECT_EQ(w.batchSize.background, kFixedBackground);
  EXPECT_DOUBLE_EQ(w.fixedVolume, 20);

  SwitchFixed(w, false);
  for (auto [name, control] : w.controls().entries()) EXPECT_EQ(control->enabled, before[std::string(name)]) << name;
  EXPECT_TRUE(w.grains.enabled);
  EXPECT_TRUE(w.boilHops.enabled);
  EXPECT_TRUE(w.miscs.enabled);
  EXPECT_EQ(w.batchSize.background, kFieldBackground);
  EXPECT_DOUBLE_EQ(w.fixedVolume, 0);
  // On and off without a change leaves every amount as it was.
  EXPECT_EQ(w.grains.Cell(grain_col::kKg, 1), "5");
  EXPECT_EQ(w.originalGravity.text, "1.06");
}

TEST_F(FixedTest, WorkedExampleTwentyToTwentyFiveLitres) {
  SwitchFixed(w, true);
  w.batchSize.text = "25";
  TypeField(w, Field::BatchSize, "\r");
  EXPECT_EQ(w.workingVolume.text, "25");
  EXPECT_EQ(w.grains.Cell(grain_col::kKg, 1), "6.25");
  EXPECT_EQ(w.boilHops.Cell(hop_col::kGrams, 1), "37.5");
  EXPECT_EQ(w.dryHops.Cell(dryhop_col::kGrams, 1), "25");
  EXPECT_EQ(w.miscs.Cell(misc_col::kGrams, 1), "5");
  EXPECT_EQ(w.originalGravity.text, "1.06");
  EXPECT_EQ(w.finalGravity.text, "1.015");
  EXPECT_EQ(w.colour.text, "5.8");
  // The boil-off does not scale, so the bitterness moves a little.
  EXPECT_EQ(w.bitterness.text, "36.89");
}

TEST_F(FixedTest, ThereAndBackRestoresTheRememberedAmounts) {
  w.grains.SetCell(grain_col::kKg, 1, "4.568");
  w.boilHops.SetCell(hop_col::kGrams, 1, "33.3");
  SwitchFixed(w, true);
  w.SpinnerClick(Field::BatchSize, true);  // 21 l
  EXPECT_EQ(w.grains.Cell(grain_col::kKg, 1), "4.796");
  w.batchSize.text = "30";
  TypeField(w, Field::BatchSize, "\r");
  EXPECT_EQ(w.grains.Cell(grain_col::kKg, 1), "6.852");
  EXPECT_EQ(w.boilHops.Cell(hop_col::kGrams, 1), "49.95");
  w.batchSize.text = "20";
  TypeField(w, Field::BatchSize, "\r");
  EXPECT_EQ(w.grains.Cell(grain_col::kKg, 1), "4.568");
  EXPECT_EQ(w.boilHops.Cell(hop_col::kGrams, 1), "33.3");
}

TEST_F(WorksheetTest, FixedCalculationScalesByTheWorkingVolume) {
  // The dead volume counts: 22 l to 33 l is k = 1.5, not 31 / 20.
  w.deadVolume = 2;
  w.CommitBatchSize();
  AddGrain(w, "3.5", "80", "5.5");
  SwitchFixed(w, true);
  EXPECT_DOUBLE_EQ(w.fixedVolume, 22);
  w.batchSize.text = "31";
  TypeField(w, Field::BatchSize, "\r");
  EXPECT_EQ(w.workingVolume.text, "33");
  EXPECT_EQ(w.grains.Cell(grain_col::kKg, 1), "8.25");
  EXPECT_EQ(w.originalGravity.text, "1.06");
}

TEST_F(FixedTest, EnterInTheUnchangedBatchFieldRoundsToThreeDecimals) {
  w.grains.SetCell(grain_col::kKg, 1, "5.12345");
  w.boilHops.SetCell(hop_col::kGrams, 1, "12.3456");
  w.miscs.SetCell(misc_col::kGrams, 1, "0.0004");
  SwitchFixed(w, true);
  TypeField(w, Field::BatchSize, "\r");
  EXPECT_EQ(w.grains.Cell(grain_col::kKg, 1), "5.123");
  EXPECT_EQ(w.boilHops.Cell(hop_col::kGrams, 1), "12.346");
  EXPECT_EQ(w.miscs.Cell(misc_col::kGrams, 1), "0");
  EXPECT_EQ(w.grainTotal.text, "5.123 кг");
}

TEST_F(FixedTest, KeyReleaseInTheBatchFieldRescalesWithTheCommittedVolume) {
  SwitchFixed(w, true);
  w.dryHops.SetCell(dryhop_col::kGrams, 1, "99");  // the dry-hop table stays editable...
  TypeField(w, Field::BatchSize, "5");             // "205", not yet committed
  EXPECT_EQ(w.workingVolume.text, "20");
  EXPECT_EQ(w.dryHops.Cell(dryhop_col::kGrams, 1), "20");  // ...and the rescale overwrites its edits
  EXPECT_EQ(w.grains.Cell(grain_col::kKg, 1), "5");
  TypeField(w, Field::BatchSize, "\b\b\b");  // emptied: "1", committed
  EXPECT_EQ(w.batchSize.text, "1");
  EXPECT_EQ(w.grains.Cell(grain_col::kKg, 1), "0.25");
  EXPECT_EQ(w.boilHops.Cell(hop_col::kGrams, 1), "1.5");
}

TEST_F(FixedTest, RowsAddedAfterSwitchingOnScaleToZero) {
  SwitchFixed(w, true);
  w.TableMouseDown(WorksheetTable::DryHops, 1);
  w.RowDuplicate(WorksheetTable::DryHops);
  ASSERT_EQ(w.dryHops.Cell(dryhop_col::kGrams, 2), "20");
  w.SpinnerClick(Field::BatchSize, true);
  EXPECT_EQ(w.dryHops.Cell(dryhop_col::kGrams, 1), "21");
  EXPECT_EQ(w.dryHops.Cell(dryhop_col::kGrams, 2), "0");

  // After a delete each row number gets the amount remembered for that number.
  w.dryHops.SetCell(dryhop_col::kGrams, 2, "50");
  w.TableMouseDown(WorksheetTable::DryHops, 1);
  w.RowDelete(WorksheetTable::DryHops);
  w.SpinnerClick(Field::BatchSize, false);
  EXPECT_EQ(w.dryHops.Cell(dryhop_col::kGrams, 1), "20");
}

TEST_F(FixedTest, EveryRescaleRefreshesTheDryHopCaptionAndShares) {
  // A dry hop duplicated after switching on was remembered as 0 g, so the
  // rescale changes the shares as well as the total.
  SwitchFixed(w, true);
  w.TableMouseDown(WorksheetTable::DryHops, 1);
  w.RowDuplicate(WorksheetTable::DryHops);
  ASSERT_EQ(w.dryHopSwitch.text, "Сухое охмеление (40 гр)");
  w.SpinnerClick(Field::BatchSize, true);  // 21 l
  EXPECT_EQ(w.dryHopSwitch.text, "Сухое охмеление (21 гр)");
  EXPECT_EQ(w.dryHops.Cell(dryhop_col::kShare, 1), "100");
  EXPECT_EQ(w.dryHops.Cell(dryhop_col::kShare, 2), "0");

  // "Расчитать Мой объем" rescales too: 21 l back to the saved 20.
  SwitchFixed(w, false);
  w.Button4Click();
  EXPECT_EQ(w.dryHops.Cell(dryhop_col::kGrams, 1), "20");
  EXPECT_EQ(w.dryHopSwitch.text, "Сухое охмеление (20 гр)");
}

TEST_F(WorksheetTest, FixedCalculationKeepsEveryRowOfLongTables) {
  // Only 40 rows per table were remembered once; every row is now.
  for (int r = 1; r <= 45; ++r) AddMisc(w, std::to_string(r));
  for (int r = 1; r <= 41; ++r) AddGrain(w, "3", "80", "0.1");
  SwitchFixed(w, true);
  w.batchSize.text = "40";
  TypeField(w, Field::BatchSize, "\r");
  for (int r = 1; r <= 45; ++r) EXPECT_EQ(w.miscs.Cell(misc_col::kGrams, r), std::to_string(2 * r)) << r;
  EXPECT_EQ(w.grains.Cell(grain_col::kKg, 41), "0.2");
  EXPECT_EQ(w.grainTotal.text, "8.2 кг");
}

struct Button4Case {
  const char* batch;
  const char* kg;
  const char* expectedBatch;
  const char* expectedKg;
};

TEST(FixedCalculation, Button4ScalesOnceToTheSavedBatchSize) {
  const Button4Case cases[] = {
      {"20", "5.12345", "20", "5.12345"},  // the same text: nothing happens
      {"20.0", "5.12345", "20", "5.123"},  // a different text: scaled by 1, rounded
      {"10", "2.5", "20", "5"},
      {"25", "6.25", "20", "5"},
  };
  for (const Button4Case& c : cases) {
    auto fx = test::StartApp(false);
    RecipeWorksheet& w = fx->app.worksheet();
    fx->app.settingsForm().batchSize.text = "30";  // unsaved: the saved "20" counts
    AddGrain(w, "3.5", "80", c.kg);
    w.batchSize.text = c.batch;
    w.CommitBatchSize();
    w.Button4Click();
    EXPECT_EQ(w.batchSize.text, c.expectedBatch) << c.batch;
    EXPECT_EQ(w.workingVolume.text, c.expectedBatch) << c.batch;
    EXPECT_EQ(w.grains.Cell(grain_col::kKg, 1), c.expectedKg) << c.batch;
    EXPECT_FALSE(w.fixedCalculation.checked);
    EXPECT_TRUE(w.efficiency.enabled);
    EXPECT_DOUBLE_EQ(w.fixedVolume, 0);
  }
}

TEST_F(WorksheetTest, Image1ExplainsTheMode) {
  app.Image1Click();
  ASSERT_EQ(fx->dialogs.messages.size(), 1u);
  EXPECT_EQ(fx->dialogs.messages[0],
            "Фиксируются итоговые параметры НП, КП, цвет, горечь, кроме размера партии. Изменяя размер партии, можно "
            "адаптировать любой рецепт под свой объем! Пропорционально изменяться засыпь затора, закладка хмеля и "
            "прочее.");
}

}  // namespace
}  // namespace zy
