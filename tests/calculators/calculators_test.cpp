// The brewing calculators' worked examples and edge cases, through their
// models as the windows drive them: fields set or typed, handlers by name.

#include <gmock/gmock.h>

#include <cmath>

#include "calculator_test_support.h"

namespace zy::test {
namespace {

using ::testing::ElementsAre;

// --- Water -------------------------------------------------------------------

struct WaterCase {
  // Inputs first (grain weights, boil-off rate, boil time, batch, dead volume), then the five
  // volumes expected, in the order Results returns them.
  const char* source;
  std::vector<std::string> grainKg;
  std::string boilOffRate, boilTime, batch, deadVolume;
  std::string mash, sparge, total, absorbed, boiledOff;
};

class WaterTest : public CalculatorTest {
 protected:
  WaterForm& form = app.waterForm();
  // Returns the five outputs in WaterCase's order, so a whole case compares in one check.
  std::vector<std::string> Results() const {
    return {form.mashWater.text, form.spargeWater.text, form.totalWater.text, form.absorbed.text, form.boiledOff.text};
  }
};

TEST_F(WaterTest, OpeningComputesTheVolumesFromTheRecipe) {
  // The figures fit mash = grain kg × hydromodule, absorbed = 1.1 l per kg, boiled off = rate ×
  // boil hours, total = batch + boiled off + absorbed, sparge = total − mash; worked: 5 kg gives
  // 20, 5.5 and 10, total 35.5, sparge 15.5.
  const WaterCase cases[] = {
      {"worked example", {"5"}, "10", "60", "20", "0", "20", "15.5", "35.5", "5.5", "10"},
      {"an empty grain table: all sparge", {}, "10", "60", "20", "0", "0", "30", "30", "0", "10"},
      // 0.05 kg: mash 0.2 and sparge 19.855 shown as 19.86; the total adds
      // what is shown (20.06), not the volumes (20.055).
      {"the total adds the figures shown", {"0.05"}, "0", "60", "20", "0", "0.2", "19.86", "20.06", "0.06", "0"},
      {"two grain rows, dead volume in the working volume",
       {"4.2", "0.5"},
       "3",
       "90",
       "21.5",
       "1.5",
       "18.8",
       "12.37",
       "31.17",
       "5.17",
       "4.5"},
  };
  for (const WaterCase& c : cases) {
    SCOPED_TRACE(c.source);
    // ResetWorksheet drops the previous case's grain rows, which would otherwise add to this
    // case's weight.
    w.ResetWorksheet();
    for (const std::string& kg : c.grainKg) AddGrain(kg);
    app.settingsForm().boilOff.text = c.boilOffRate;
    w.boilTime.text = c.boilTime;
    w.workingVolume.text = c.batch;
    // Two rows of 4.2 and 0.5 kg make 4.7 kg: mash 18.8, absorbed 5.17, boiled off 3 × 1.5 h =
    // 4.5, total 21.5 + 4.5 + 5.17 = 31.17, so the 1.5 l dead volume adds nothing; Open only shows
    // it back.
    w.deadVolume = ParseNumber(c.deadVolume);
    // Every case uses 4 litres per kg.
    w.hydromodule.text = "4";
    ASSERT_TRUE(Call(form, "Open"));
    EXPECT_EQ(Results(), (std::vector<std::string>{c.mash, c.sparge, c.total, c.absorbed, c.boiledOff}));
    EXPECT_EQ(form.deadVolume.text, c.deadVolume);
  }
}

TEST_F(WaterTest, TheHydromoduleIsTypedSpunAndHandedBackOnClosing) {
  AddGrain("5");
  w.hydromodule.text = "3.5";
  w.batchSize.text = "18";
  ASSERT_TRUE(Call(form, "Open"));
  EXPECT_EQ(form.hydromodule.text, "3.5");
  EXPECT_EQ(form.batch.text, "18");
  // 5 kg at 3.5 litres per kg gives 17.5 litres of mash water.
  EXPECT_EQ(form.mashWater.text, "17.5");

  // Every key release recomputes; an emptied field reads 1 at once, selected, so the next key replaces it.
  Type(form, "Edit1gm", "\b\b\b");
  // Three Backspaces empty the field, which reads 1 at once, and 5 kg × 1 gives 5.
  EXPECT_EQ(form.hydromodule.text, "1");
  EXPECT_EQ(form.mashWater.text, "5");
  // "2" replaces the selected 1, "," enters as the point and the second "." is refused: 2.5 × 5 =
  // 12.5.
  Type(form, "Edit1gm", "2,5.");
  EXPECT_EQ(form.hydromodule.text, "2.5") << "the comma is the decimal point, a second point is refused";
  EXPECT_EQ(form.mashWater.text, "12.5");

  // The up arrow takes 2.5 to 3 (15 litres) and two down clicks take it to 2, steps of 0.5.
  ASSERT_TRUE(Call(form, "UpDown5Click"));
  EXPECT_EQ(form.hydromodule.text, "3");
  EXPECT_EQ(form.mashWater.text, "15");
  ASSERT_TRUE(Call(form, "UpDown5ClickDown"));
  ASSERT_TRUE(Call(form, "UpDown5ClickDown"));
  EXPECT_EQ(form.hydromodule.text, "2");

  std::string ogBefore = w.originalGravity.text;
  // Closing hands the hydromodule to the recipe without recomputing the recipe.
  ASSERT_TRUE(Call(form, "FormClose"));
  EXPECT_EQ(w.hydromodule.text, "2");
  EXPECT_EQ(w.originalGravity.text, ogBefore) << "the recipe is not recomputed";
}

TEST_F(WaterTest, ATextThatIsNotANumberStopsWhereItIsRead) {
  AddGrain("5");
  ASSERT_TRUE(Call(form, "Open"));
  form.hydromodule.text = ".";
  // "." fails where it is read: Call returns false, one error is shown and the mash water keeps
  // the 20 from opening.
  EXPECT_FALSE(Call(form, "ComputeWater"));
  EXPECT_THAT(fx.dialogs.errors, ElementsAre("«.» не является числом"));
  EXPECT_EQ(form.mashWater.text, "20");

  // The boil-off rate is read after the mash water is shown: that stays.
  form.hydromodule.text = "3";
  // "1O" is not a number: the run stops after writing 15 litres (3 × 5) of mash water but before
  // the sparge, which keeps its 15.5 from opening.
  app.settingsForm().boilOff.text = "1O";
  EXPECT_FALSE(Call(form, "ComputeWater"));
  EXPECT_EQ(form.mashWater.text, "15");
  EXPECT_EQ(form.spargeWater.text, "15.5");
}

// --- Carbonation -------------------------------------------------------------

TEST_F(CalculatorTest, CarbonationGroupsComputeOnTheirOwn) {
  CarbonationForm& form = app.carbonationForm();
  // With the default fields each group computes on its own call; 12.9 psi shows as 0.89 bar.
  ASSERT_TRUE(Call(form, "ComputeSugarPriming"));
  EXPECT_EQ(form.sugarGrams.text, "86.957");
  ASSERT_TRUE(Call(form, "ComputeKegPressure"));
  EXPECT_EQ(form.pressurePsi.text, "12.9");
  EXPECT_EQ(form.pressureBar.text, "0.89");

  struct Case {
    const char* source;
    std::string batch, co2, primingPlato, beerPlato, primingVolume, withPriming;
  };
  // Batch with priming is the batch plus the priming volume, 20 + 1.124 = 21.124; equal gravities
  // give INF and a batch of 0 gives NAN, shown as text with no error.
  const Case cases[] = {
      {"worked example", "20", "2", "12", "3", "1.124", "21.124"},
      {"equal gravities divide by zero", "20", "2", "12", "12", "INF", "INF"},
      {"a batch of 0", "0", "2", "12", "3", "NAN", "NAN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    form.krausenBatch.text = c.batch;
    form.krausenCo2.text = c.co2;
    form.primingPlato.text = c.primingPlato;
    form.beerPlato.text = c.beerPlato;
    // Enter in Edit5kp computes the krausen group only, so the sugar figure stays.
    Type(form, "Edit5kp", "\r");
    EXPECT_EQ(form.primingVolume.text, c.primingVolume);
    EXPECT_EQ(form.batchWithPriming.text, c.withPriming);
  }
  EXPECT_EQ(form.sugarGrams.text, "86.957") << "Enter computes its own group only";
  EXPECT_TRUE(fx.dialogs.errors.empty());
}

TEST_F(CalculatorTest, CarbonationOpeningTakesTheBatchAndGravities) {
  CarbonationForm& form = app.carbonationForm();
  // An empty recipe reads gravities "0": typical ones are filled in.
  w.batchSize.text = "20";
  // Gravities read 0 from the empty recipe, so 12 and 3 are filled in and the priming volume
  // matches the worked example above.
  ASSERT_TRUE(Call(form, "Open"));
  EXPECT_EQ(form.primingPlato.text, "12");
  EXPECT_EQ(form.beerPlato.text, "3");
  EXPECT_EQ(form.primingVolume.text, "1.124");

  // The sugar group's CO2 level is kept between openings; the keg group is not recomputed.
  form.sugarCo2.text = "2.5";
  // kegCo2 is set to 3, yet Open leaves the keg group at 12.9 psi.
  form.kegCo2.text = "3";
  w.batchSize.text = "20";
  w.originalPlato.text = "13.5";
  w.finalPlato.text = "3.4";
  ASSERT_TRUE(Call(form, "Open"));
  // The recipe's 13.5 and 3.4 °P are taken in, and the kept 2.5 level gives 108.696 g of sugar.
  EXPECT_EQ(form.sugarGrams.text, "108.696");
  EXPECT_EQ(form.primingPlato.text, "13.5");
  EXPECT_EQ(form.beerPlato.text, "3.4");
  EXPECT_EQ(form.pressurePsi.text, "12.9");

  // Typing alone computes nothing; the arrows do, by their steps.
  std::string shown = form.batchWithPriming.text;
  // "0" after the kept "20" gives "200", and typing does not recompute the batch with priming.
  Type(form, "Edit2part", "0");
  EXPECT_EQ(form.krausenBatch.text, "200");
  EXPECT_EQ(form.batchWithPriming.text, shown);
  // UpDown8Click steps the sugar CO2 level by 0.1, from 2.5 to 2.6.
  ASSERT_TRUE(Call(form, "UpDown8Click"));
  EXPECT_EQ(form.sugarCo2.text, "2.6");
  ASSERT_TRUE(Call(form, "UpDown4ClickDown"));
  EXPECT_EQ(form.kegTemperature.text, "11.5");
}

// --- Dilution and boil-off -----------------------------------------------------

TEST_F(CalculatorTest, DilutionAndBoilOff) {
  DilutionForm& form = app.dilutionForm();
  // An empty recipe reads gravity "0": 14 °P is filled into both groups.
  w.batchSize.text = "20";
  // Open fills 14 °P into both groups from the empty recipe and computes both with the 20-litre
  // batch.
  ASSERT_TRUE(Call(form, "Open"));
  EXPECT_EQ(form.gravity.text, "14");
  EXPECT_EQ(form.boilGravity.text, "14");
  EXPECT_EQ(form.finalVolume.text, "23.333");
  EXPECT_EQ(form.water.text, "3.333");
  EXPECT_EQ(form.boiledGravity.text, "17.5");
  EXPECT_EQ(form.boilTime.text, "0 : 24");

  struct Case {
    const char* source;
    std::string wantedVolume, rate, gravity, time;
  };
  // Boiled gravity = 20 × 14 / wanted volume: 280 / 16 = 17.5, 280 / 24 = 11.67; time = (20 −
  // wanted) / rate: 4 / 3 h is 1 h 20 min, shown "1 : 18", and 24 litres give −4 / 3 h; a rate of
  // 0 shows the dash, a wanted volume of 0 gives INF and 20 / 10 = 2 h.
  const Case cases[] = {
      {"worked example, 2 l/h", "16", "2", "17.5", "2 : 0"},
      {"worked example, 3 l/h", "16", "3", "17.5", "1 : 18"},
      {"a larger wanted volume: both parts negative", "24", "3", "11.67", "-1 : -18"},
      {"no boil-off: endless", "16", "0", "17.5", "—"},
      {"no wanted volume", "0", "10", "INF", "2 : 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    form.wantedVolume.text = c.wantedVolume;
    app.settingsForm().boilOff.text = c.rate;
    // Enter in Edit4jelpart recomputes the boil group with the rate read from the settings form.
    Type(form, "Edit4jelpart", "\r");
    EXPECT_EQ(form.boiledGravity.text, c.gravity);
    EXPECT_EQ(form.boilTime.text, c.time);
  }

  // A wanted gravity of 0 gives INF in both results without an error.
  form.wantedGravity.text = "0";
  ASSERT_TRUE(Call(form, "ComputeDilution"));
  EXPECT_EQ(form.finalVolume.text, "INF");
  EXPECT_EQ(form.water.text, "INF");
  form.wantedGravity.text = ".";
  // "." stops the arrow's handler: the text is not stepped and the water keeps its INF.
  EXPECT_FALSE(Call(form, "UpDown2Click"));
  EXPECT_EQ(form.wantedGravity.text, ".");
  EXPECT_EQ(form.water.text, "INF");
}

TEST(BoilTimeText, HoursAndMinutesInStepsOfSix) {
  // Minutes are the hour fraction in six-minute steps, cut toward zero: 4/3 h holds 20 minutes,
  // shown 18; a negative value signs both parts unless the hour is 0, so −0.4 gives "0 : -24";
  // infinities and NaN show the dash.
  const std::pair<double, const char*> cases[] = {
      {0.4, "0 : 24"},   {2, "2 : 0"},    {4.0 / 3, "1 : 18"}, {-4.0 / 3, "-1 : -18"},
      {-0.4, "0 : -24"}, {HUGE_VAL, "—"}, {-HUGE_VAL, "—"},    {std::nan(""), "—"},
  };
  for (auto [hours, text] : cases) EXPECT_EQ(BoilTimeText(hours), text) << hours;
}

// --- Hydrometer and refractometer ----------------------------------------------

class HydrometerTest : public CalculatorTest {
 protected:
  HydrometerForm& form = app.hydrometerForm();
};

TEST_F(HydrometerTest, HydrometerReadingsCorrectedForTemperature) {
  struct Case {
    const char* source;
    std::string reading, calibration, liquid;
    std::string corrected, calibrationAfter, liquidAfter, message;
  };
  // A temperature outside 0–71 °C or a calibration outside 10–24 °C gives 0, pulls that field to
  // its nearest end and shows one message, while the handler still returns true; equal calibration
  // and liquid leave the reading as read.
  const Case cases[] = {
      {"initial fields", "11", "15", "27", "11.62", "15", "27", ""},
      {"a modern hydrometer", "11", "20", "27", "11.31", "20", "27", ""},
      {"calibration and liquid alike", "11", "20", "20", "11", "20", "20", ""},
      {"the shift runs below 0 °C: the correction of 0 °C", "11", "24", "0", "10.79", "24", "0", ""},
      {"too hot", "11", "15", "72", "0", "15", "71", "Температура должна быть от 0 до 71 °C"},
      {"below freezing", "11", "15", "-1", "0", "15", "0", "Температура должна быть от 0 до 71 °C"},
      {"calibration too low", "11", "9", "20", "0", "10", "20", "Калибровка должна быть от 10 до 24 °C"},
      {"calibration too high", "11", "25", "20", "0", "24", "20", "Калибровка должна быть от 10 до 24 °C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Cleared each case so the comparison sees only this case's message.
    fx.dialogs.messages.clear();
    form.reading.text = c.reading;
    form.calibration.text = c.calibration;
    form.liquidTemperature.text = c.liquid;
    ASSERT_TRUE(Call(form, "Button1Click"));
    EXPECT_EQ(form.corrected.text, c.corrected);
    EXPECT_EQ(form.calibration.text, c.calibrationAfter);
    EXPECT_EQ(form.liquidTemperature.text, c.liquidAfter);
    EXPECT_EQ(fx.dialogs.messages, c.message.empty() ? std::vector<std::string>{} : std::vector{c.message});
  }
  form.calibration.text = "15.5";
  // "15.5" fails the whole-number read: Call returns false and one error is shown.
  EXPECT_FALSE(Call(form, "Button1Click"));
  EXPECT_THAT(fx.dialogs.errors, ElementsAre("«15.5» не является целым числом"));
}

TEST_F(HydrometerTest, ArrowsClampAndCompute) {
  struct Case {
    const char* handler;
    std::string before, after, corrected;
    Control HydrometerForm::*field;
  };
  // Each handler starts from 11, 15 and 27 with one field changed; arrows at 24, 10, 71 and 0
  // leave the field at its end yet still recompute the corrected reading.
  const Case cases[] = {
      {"UpDown5ClickDown", "0.25", "0", "0.67", &HydrometerForm::reading},  // a negative reading becomes 0
      {"UpDown1Click", "24", "24", "11.12", &HydrometerForm::calibration},
      {"UpDown1ClickDown", "10", "10", "11.98", &HydrometerForm::calibration},
      {"UpDown2Click", "71", "71", "16.15", &HydrometerForm::liquidTemperature},
      {"UpDown2ClickDown", "0", "0", "10.79", &HydrometerForm::liquidTemperature},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    form.reading.text = "11";
    form.calibration.text = "15";
    form.liquidTemperature.text = "27";
    (form.*c.field).text = c.before;
    ASSERT_TRUE(Call(form, c.handler));
    EXPECT_EQ((form.*c.field).text, c.after);
    EXPECT_EQ(form.corrected.text, c.corrected);
  }
}

TEST_F(HydrometerTest, WholeTemperatureFieldsAndTheirDefaultsWhenEmpty) {
  // Digits only; a key pressed in the empty field first puts its default in,
  // selected, so the key replaces it and Enter computes with it.
  form.calibration.text.clear();
  // "2" replaces the selected default, "." is refused in this whole-degree field, and "0" makes
  // "20".
  Type(form, "Edit2", "2.0");
  EXPECT_EQ(form.calibration.text, "20");
  form.liquidTemperature.text.clear();
  // Enter in the empty Edit3 puts "0" in and computes: 11 at 20 °C calibration and 0 °C gives
  // 10.79, the same as with a 24 °C calibration.
  Type(form, "Edit3", "\r");
  EXPECT_EQ(form.liquidTemperature.text, "0");
  EXPECT_EQ(form.corrected.text, "10.79") << "20 °C calibration shifts below 0 °C";
  form.factor.text.clear();
  // The empty factor gets its default in, selected, and the Backspace deletes it.
  Type(form, "Edit5", "\b");
  EXPECT_EQ(form.factor.text, "") << "Backspace deletes the selected default";
  // Enter in the emptied factor puts 0.5 in and computes: 12 / 0.5 = 24 °P.
  Type(form, "Edit5", "\r");
  EXPECT_EQ(form.factor.text, "0.5");
  EXPECT_EQ(form.originalPlato.text, "24");
}

TEST_F(HydrometerTest, RefractometerReadingsConverted) {
  struct Case {
    const char* source;
    std::string original, final, factor;
    std::string originalPlato, finalPlato, abv, originalAfter, finalAfter, factorAfter;
  };
  // Original °P = Brix / factor with the factor held to 0.5–1.5: 20 / 1.04 = 19.23, 12 / 0.3
  // becomes 12 / 0.5 = 24, 12 / 2 becomes 12 / 1.5 = 8; negative readings are written back as 0.
  const Case cases[] = {
      {"initial fields", "12", "8", "1", "12", "4.67", "4.03", "12", "8", "1"},
      {"a factor of 1.04", "20", "10", "1.04", "19.23", "3.98", "8.95", "20", "10", "1.04"},
      {"a factor below 0.5 is put back", "12", "8", "0.3", "24", "17.59", "4.38", "12", "8", "0.5"},
      {"a factor above 1.5 is put back", "12", "8", "2", "8", "3.61", "2.31", "12", "8", "1.5"},
      {"negative readings become 0", "-1", "-2", "1", "0", "0", "0", "0", "0", "1"},
      {"a final reading of 0 goes through the logarithm as 0", "12", "0", "1", "12", "-7.11", "9.65", "12", "0", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    form.originalBrix.text = c.original;
    form.finalBrix.text = c.final;
    form.factor.text = c.factor;
    ASSERT_TRUE(Call(form, "Button2Click"));
    EXPECT_EQ(form.originalPlato.text, c.originalPlato);
    EXPECT_EQ(form.finalPlato.text, c.finalPlato);
    EXPECT_EQ(form.abv.text, c.abv);
    EXPECT_EQ(form.originalBrix.text, c.originalAfter);
    EXPECT_EQ(form.finalBrix.text, c.finalAfter);
    EXPECT_EQ(form.factor.text, c.factorAfter);
  }
  // No case shows a message: out-of-range factors and readings are put back silently.
  EXPECT_TRUE(fx.dialogs.messages.empty());

  // Spinning the factor below 0.5 leaves 0.5 and recomputes.
  form.factor.text = "0.5";
  // At 0.5 the down arrow keeps 0.5 and recomputes 24.
  ASSERT_TRUE(Call(form, "UpDown4ClickDown"));
  EXPECT_EQ(form.factor.text, "0.5");
  EXPECT_EQ(form.originalPlato.text, "24");
}

// --- Alcohol -----------------------------------------------------------------

TEST_F(CalculatorTest, AlcoholFromTwoGravities) {
  AlcoholForm& form = app.alcoholForm();
  struct Case {
    const char* source;
    std::string original, final, og, fg, abv;
  };
  // Equal gravities give 0 % alcohol; the initial fields give 4.8 %.
  const Case cases[] = {
      {"initial fields", "12", "3", "1.048", "1.012", "4.8"},
      {"worked example", "16", "4", "1.064", "1.016", "6.57"},
      {"equal gravities", "10", "10", "1.04", "1.04", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    form.originalPlato.text = c.original;
    form.finalPlato.text = c.final;
    ASSERT_TRUE(Call(form, "ComputeAlcohol"));
    EXPECT_EQ(form.originalGravity.text, c.og);
    EXPECT_EQ(form.finalGravity.text, c.fg);
    EXPECT_EQ(form.abv.text, c.abv);
  }

  // Every key recomputes; an emptied field reads 1 (SG 1.004) at once.
  Type(form, "Edit1kp", "\b\b");
  // Two Backspaces empty the final field, which reads 1 (SG 1.004) at once.
  EXPECT_EQ(form.finalPlato.text, "1");
  EXPECT_EQ(form.finalGravity.text, "1.004");
  Type(form, "Edit1kp", "3");
  EXPECT_EQ(form.finalPlato.text, "3") << "the selected 1 is typed over";
  // With the original 10 left by the last case and a final 3, the alcohol is 3.69 %.
  EXPECT_EQ(form.abv.text, "3.69");
  ASSERT_TRUE(Call(form, "UpDown1npClick"));
  // The up arrow steps the original by 0.25, from 10 to 10.25.
  EXPECT_EQ(form.originalPlato.text, "10.25");
  EXPECT_EQ(form.originalGravity.text, "1.041");

  form.originalPlato.text = ".";
  // "." fails where it is read: Call returns false with one error.
  EXPECT_FALSE(Call(form, "ComputeAlcohol"));
  EXPECT_THAT(fx.dialogs.errors, ElementsAre("«.» не является числом"));
}

// The key filter judges the text the key would leave: a point typed over a
// selected "0.0" is taken, the kept text holding no point.
TEST_F(CalculatorTest, KeysAreJudgedAgainstTheTextTheyKeep) {
  struct Case {
    std::string_view field;
    std::string_view kept;
    char32_t key, entered;
  };
  // A point is refused only when the kept text already holds one; a comma enters as the point; a
  // letter or a minus is refused; Backspace passes.
  const Case cases[] = {
      {"Edit1np", "", U'.', U'.'},         {"Edit1np", "0.0", U'.', kKeyRefused},
      {"Edit1np", "12", U',', U'.'},       {"Edit1np", "12", U'a', kKeyRefused},
      {"Edit1np", "1", U'-', kKeyRefused}, {"Edit1np", "1", kKeyBackspace, kKeyBackspace},
  };
  for (const Case& c : cases) EXPECT_EQ(app.alcoholForm().KeyPress(c.field, c.kept, c.key), c.entered) << c.kept;
  EXPECT_EQ(app.hydrometerForm().KeyPress("Edit3", "", U'.'), kKeyRefused) << "whole degrees only";
  EXPECT_EQ(app.waterForm().KeyPress("Labelz", "", U'x'), U'x') << "a label has no filter";
}

// Every handler of every calculator is reachable by its name and the spinners'
// positions stop at their ends.
TEST_F(CalculatorTest, SpinnersStopAtTheEndsOfTheirOwnRange) {
  AlcoholForm& form = app.alcoholForm();
  // One position short of kSpinnerLimit, the first click steps 12 by 0.25 to 12.25; the second
  // finds the arrow at its end and leaves the text; the down click still steps back to 12.
  form.originalPlatoArrows.position = CalculatorForm::kSpinnerLimit - 1;
  ASSERT_TRUE(Call(form, "UpDown1npClick"));
  EXPECT_EQ(form.originalPlato.text, "12.25");
  ASSERT_TRUE(Call(form, "UpDown1npClick"));
  EXPECT_EQ(form.originalPlato.text, "12.25") << "the arrow is at its end";
  ASSERT_TRUE(Call(form, "UpDown1npClickDown"));
  EXPECT_EQ(form.originalPlato.text, "12");
}

}  // namespace
}  // namespace zy::test
