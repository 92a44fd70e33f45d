/*
 * Backs the carbonation window's three groups. The constructor fills typical figures and binds
 * each edit box and arrow pair to one of three computations. Each computation reads only its own
 * group's texts, calls a formula and writes its result labels as text. Open copies the worksheet's
 * batch and gravities in and recomputes the two priming groups.
 */
#include "calculators/carbonation_form.h"

#include "calculators/calculator_formulas.h"
#include "platform/number_text.h"

namespace zy {

CarbonationForm::CarbonationForm(const RecipeWorksheet& worksheet) : worksheet_(worksheet) {
  krausenBatch.text = "20";
  krausenCo2.text = "2";
  primingPlato.text = "12";
  beerPlato.text = "3";
  primingVolume.text = "0";
  batchWithPriming.text = "0";
  sugarBatch.text = "20";
  sugarCo2.text = "2";
  // Matches what the sugar formula gives for the defaults: 2 x 2 x 20 / 0.92 = 86.9565, shown to 3
  // decimals.
  sugarGrams.text = "86.957";
  kegTemperature.text = "12";
  kegCo2.text = "2";
  // 12.9 psi x 0.069 = 0.8901, so the two keg labels agree before any computation.
  pressureBar.text = "0.89";
  pressurePsi.text = "12.9";

  // One lambda per group serves its fields, its arrows and its named handler alike, so Enter, an
  // arrow click and a call by name run the same computation.
  auto krausen = [this] { ComputeKrausen(); };
  auto sugar = [this] { ComputeSugarPriming(); };
  auto keg = [this] { ComputeKegPressure(); };
  // Typing alone computes nothing: Enter and the arrows do, each for its own group.
  AddField("Edit2part", krausenBatch, krausen);
  // The braces hold the arrow step first, then two bounds that are left empty on this window.
  AddSpinner("UpDown5", krausenBatchArrows, krausenBatch, {1, {}, {}}, krausen);
  AddField("Edit1co", krausenCo2, krausen);
  AddSpinner("UpDown1", krausenCo2Arrows, krausenCo2, {0.1, {}, {}}, krausen);
  AddField("Edit4np", primingPlato, krausen);
  AddSpinner("UpDown2", primingPlatoArrows, primingPlato, {0.5, {}, {}}, krausen);
  AddField("Edit5kp", beerPlato, krausen);
  AddSpinner("UpDown3", beerPlatoArrows, beerPlato, {0.5, {}, {}}, krausen);
  AddControl("label3kro", primingVolume);
  AddControl("label3part", batchWithPriming);
  AddField("Edit2dext", sugarBatch, sugar);
  AddSpinner("UpDown7", sugarBatchArrows, sugarBatch, {1, {}, {}}, sugar);
  AddField("Edit1codext", sugarCo2, sugar);
  AddSpinner("UpDown8", sugarCo2Arrows, sugarCo2, {0.1, {}, {}}, sugar);
  AddControl("Label3dext", sugarGrams);
  AddField("Edit1temp", kegTemperature, keg);
  AddSpinner("UpDown4", kegTemperatureArrows, kegTemperature, {0.5, {}, {}}, keg);
  AddField("Edit2co", kegCo2, keg);
  AddSpinner("UpDown6", kegCo2Arrows, kegCo2, {0.1, {}, {}}, keg);
  AddControl("Label12", pressureBar);
  AddControl("Label15", pressurePsi);
  AddHandler("Open", [this] { Open(); });
  AddHandler("ComputeKrausen", krausen);
  AddHandler("ComputeSugarPriming", sugar);
  AddHandler("ComputeKegPressure", keg);
}

void CarbonationForm::Open() {
  krausenBatch.text = worksheet_.batchSize.text;
  sugarBatch.text = worksheet_.batchSize.text;
  // An empty recipe (gravities "0") leaves typical priming and beer gravities.
  primingPlato.text = worksheet_.originalPlato.text == "0" ? "12" : worksheet_.originalPlato.text;
  beerPlato.text = worksheet_.finalPlato.text == "0" ? "3" : worksheet_.finalPlato.text;
  ComputeKrausen();
  ComputeSugarPriming();
}

void CarbonationForm::ComputeKrausen() {
  double batch = ParseNumber(krausenBatch.text);
  double co2 = ParseNumber(krausenCo2.text);
  double p1 = ParseNumber(primingPlato.text);
  double p2 = ParseNumber(beerPlato.text);
  double wort = KrausenVolume(batch, co2, p1, p2);
  // Both labels come from the one unrounded wort volume, so the total is rounded once rather than
  // summed from two rounded figures.
  primingVolume.text = Rounded(wort, 3);
  batchWithPriming.text = Rounded(wort + batch, 3);
}

void CarbonationForm::ComputeSugarPriming() {
  double batch = ParseNumber(sugarBatch.text);
  double co2 = ParseNumber(sugarCo2.text);
  sugarGrams.text = Rounded(PrimingSugarGrams(batch, co2), 3);
}

void CarbonationForm::ComputeKegPressure() {
  double celsius = ParseNumber(kegTemperature.text);
  double co2 = ParseNumber(kegCo2.text);
  double psi = KegPressurePsi(celsius, co2);
  pressurePsi.text = FormatNumber(psi);
  // The bar figure is converted from the psi value just computed, not parsed back from its label.
  pressureBar.text = FormatNumber(PsiToBar(psi));
}

}  // namespace zy
