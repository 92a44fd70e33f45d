// Tinseth bitterness with the boil-off correction, hop totals and shares, and
// the balance bar.

#include <gtest/gtest.h>

#include "core/brewing_formulas.h"
#include "platform/user_error.h"
#include "worksheet_helpers.h"

namespace zy {
namespace {

using test::AddDryHop;
using test::AddGrain;
using test::AddHop;
using test::WorksheetTest;

// The worked example: 20 l, 60 min, 10 l/h boiled off (30 l before the boil),
// OG 1.05 (5 kg of 50 % extract at 100 %).
struct BitternessTest : WorksheetTest {
  void SetUp() override {
    w.efficiency.text = "100";
    AddGrain(w, "3.5", "50", "5");
  }
};

TEST_F(BitternessTest, WorkedExample) {
  AddHop(w, "10", "30", "60");
  AddHop(w, "5", "20", "10");
  w.Recalculate();
  ASSERT_EQ(w.originalGravity.text, "1.05");
  EXPECT_EQ(w.boilHops.Cell(hop_col::kIbu, 1), "40.19");
  EXPECT_EQ(w.boilHops.Cell(hop_col::kIbu, 2), "4.86");
  EXPECT_EQ(w.bitterness.text, "45.05");
  EXPECT_EQ(w.hopTotal.text, "50 гр");
  EXPECT_EQ(w.boilHops.Cell(hop_col::kShare, 1), "60");
  EXPECT_EQ(w.boilHops.Cell(hop_col::kShare, 2), "40");
}

TEST_F(BitternessTest, PelletsGiveTenPercentMoreBeforeRounding) {
  AddHop(w, "5", "20", "10");
  w.Recalculate();
  ASSERT_EQ(w.bitterness.text, "4.86");
  w.TableClick(WorksheetTable::BoilHops, hop_col::kForm, 1);
  EXPECT_EQ(w.boilHops.Cell(hop_col::kForm, 1), "Гранулы");
  EXPECT_EQ(w.bitterness.text, "5.34");  // the rounded 4.86 x 1.1 = 5.346 would show 5.35
  w.TableClick(WorksheetTable::BoilHops, hop_col::kForm, 1);
  EXPECT_EQ(w.boilHops.Cell(hop_col::kForm, 1), "Шишки");
  EXPECT_EQ(w.bitterness.text, "4.86");
}

TEST_F(BitternessTest, BoilOffIsReadLiveFromTheSettingsWindow) {
  AddHop(w, "10", "30", "60");
  app.settingsForm().boilOff.text = "0";  // typed, not saved: nothing boils off, OG 1.05 counts in full
  w.Recalculate();
  EXPECT_EQ(w.bitterness.text, "34.6");
  EXPECT_EQ(app.settings().Get("procboil"), "10");

  app.settingsForm().boilOff.text = "abc";
  EXPECT_FALSE(app.Run([&] { w.Recalculate(); }));
  ASSERT_EQ(fx->dialogs.errors.size(), 1u);
  EXPECT_EQ(fx->dialogs.errors[0], "«abc» не является числом");
  EXPECT_EQ(w.bitterness.text, "34.6");
}

TEST_F(BitternessTest, EdgeCases) {
  // Two rows with no grams, one boiled for 0 minutes.
  AddHop(w, "10", "0", "60");
  AddHop(w, "10", "0", "0");
  w.Recalculate();
  EXPECT_EQ(w.boilHops.Cell(hop_col::kIbu, 1), "0");
  EXPECT_EQ(w.boilHops.Cell(hop_col::kShare, 1), "NAN");
  EXPECT_EQ(w.boilHops.Cell(hop_col::kShare, 2), "NAN");
  EXPECT_EQ(w.hopTotal.text, "0 гр");

  w.boilHops.SetCell(hop_col::kGrams, 2, "30");
  w.Recalculate();
  EXPECT_EQ(w.boilHops.Cell(hop_col::kIbu, 2), "0");  // 0 minutes
  EXPECT_EQ(w.boilHops.Cell(hop_col::kShare, 2), "100");
}

TEST_F(BitternessTest, TimeWithADecimalPointStopsTheRecalculation) {
  AddHop(w, "10", "30", "60");
  AddHop(w, "5", "20", "10");
  w.Recalculate();
  w.boilHops.SetCell(hop_col::kGrams, 1, "60");
  w.boilHops.SetCell(hop_col::kTime, 2, "10.5");
  try {
    w.Recalculate();
    FAIL() << "a time with a decimal point must stop the recalculation";
  } catch (const NumberFormatError& e) {
    EXPECT_EQ(e.text(), "10.5");
    EXPECT_STREQ(e.what(), "«10.5» не является целым числом");
  }
  // The row before the bad one was computed; the totals were not.
  EXPECT_EQ(w.boilHops.Cell(hop_col::kIbu, 1), "80.38");
  EXPECT_EQ(w.bitterness.text, "45.05");
  EXPECT_EQ(w.hopTotal.text, "50 гр");
}

TEST_F(BitternessTest, DryHopsNeverChangeTheBitterness) {
  AddHop(w, "10", "30", "60");
  w.Recalculate();
  AddDryHop(w, "100");
  w.Recalculate();
  EXPECT_EQ(w.bitterness.text, "40.19");
  EXPECT_EQ(w.hopTotal.text, "30 гр");
}

struct BalanceCase {
  const char* source;
  double ibu;
  double og;
  int expected;
};

TEST(BalanceRatio, Positions) {
  const BalanceCase cases[] = {
      {"worked example", 30, 1.06, 50},
      {"OG exactly 1 counts as 1.0001", 30, 1, 30000},
      {"no hops, no grain", 0, 1, 0},
      // 2.5 / 500 x 100 = 0.5 and 7.5 / 500 x 100 = 1.5, exactly: one tie goes down, one up.
      {"ties go to the even position", 2.5, 1.5, 0},
      {"ties go to the even position", 7.5, 1.5, 2},
  };
  for (const BalanceCase& c : cases) EXPECT_EQ(BalanceRatio(c.ibu, c.og), c.expected) << c.source;
}

TEST_F(WorksheetTest, BalanceBarIsClampedToItsRange) {
  // No grain: OG "1" becomes 1.0001, so the balance is IBU x 1000.
  AddHop(w, "10", "30", "60");
  w.Recalculate();
  EXPECT_EQ(w.originalGravity.text, "1");
  EXPECT_EQ(w.balance.position, 25000);
  w.cb1stylesSelect(0);  // American Amber Ale: 42 to 89
  EXPECT_EQ(w.balance.position, 89);

  w.TableClick(WorksheetTable::BoilHops, hop_col::kDelete, 1);
  EXPECT_EQ(w.bitterness.text, "0");
  EXPECT_EQ(w.balance.position, 42);

  AddGrain(w, "3.5", "80", "5");
  AddHop(w, "10", "30", "60");
  w.Recalculate();
  EXPECT_EQ(w.originalGravity.text, "1.06");
  EXPECT_EQ(w.balance.position, 63);
  EXPECT_EQ(w.bitterness.text, "37.85");
}

}  // namespace
}  // namespace zy
