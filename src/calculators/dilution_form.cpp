/*
 * Backs the dilution window: two groups of fields, each bound to its own computation, plus a
 * helper that writes a boil time as hours and minutes. The constructor fills typical figures. Open
 * copies the worksheet's batch size and original gravity into both groups and computes both. The
 * boil-off group also reads the boil-off rate from a control owned elsewhere, at each computation.
 */
#include "calculators/dilution_form.h"

#include <cmath>

#include "platform/number_text.h"

namespace zy {

std::string BoilTimeText(double hours) {
  // A boil-off rate of 0 makes the quotient infinite, or NaN when the two volumes are equal; both
  // read as a dash.
  if (!std::isfinite(hours)) return "—";
  double h = std::trunc(hours);
  // Only the fractional hour is rounded, to a tenth: 2.33 h gives 2 hours and 0.3 x 60 = 18
  // minutes.
  double m = RoundTo(hours - h, 1) * 60;
  return FormatNumber(h) + " : " + FormatNumber(m);
}

DilutionForm::DilutionForm(const RecipeWorksheet& worksheet, const Control& boilOffRate)
    : worksheet_(worksheet), boilOffRate_(boilOffRate) {
  volume.text = "20";
  gravity.text = "14";
  wantedGravity.text = "12";
  water.text = "0";
  finalVolume.text = "0";
  boilVolume.text = "20";
  boilGravity.text = "14";
  wantedVolume.text = "16";
  boiledGravity.text = "0";
  boilTime.text = "0 : 0";

  auto dilution = [this] { ComputeDilution(); };
  auto boilOff = [this] { ComputeBoilOff(); };
  // Typing alone computes nothing: Enter and the arrows do, each for its own group.
  AddField("Edit2part", volume, dilution);
  AddSpinner("UpDown1", volumeArrows, volume, {1, {}, {}}, dilution);
  AddField("Edit1teknp", gravity, dilution);
  AddSpinner("UpDown3", gravityArrows, gravity, {0.5, {}, {}}, dilution);
  AddField("Edit4jelnp", wantedGravity, dilution);
  AddSpinner("UpDown2", wantedGravityArrows, wantedGravity, {0.5, {}, {}}, dilution);
  AddControl("label3raj", water);
  AddControl("label3part", finalVolume);
  AddField("Edit2part2", boilVolume, boilOff);
  AddSpinner("UpDown5", boilVolumeArrows, boilVolume, {1, {}, {}}, boilOff);
  AddField("Edit1teknp2", boilGravity, boilOff);
  AddSpinner("UpDown6", boilGravityArrows, boilGravity, {0.5, {}, {}}, boilOff);
  AddField("Edit4jelpart", wantedVolume, boilOff);
  AddSpinner("UpDown4", wantedVolumeArrows, wantedVolume, {1, {}, {}}, boilOff);
  AddControl("Label12itognp", boiledGravity);
  AddControl("Label9time", boilTime);
  AddHandler("Open", [this] { Open(); });
  AddHandler("ComputeDilution", dilution);
  AddHandler("ComputeBoilOff", boilOff);
}

void DilutionForm::Open() {
  volume.text = worksheet_.batchSize.text;
  boilVolume.text = worksheet_.batchSize.text;
  // An empty recipe (gravity "0") leaves a typical 14 °P.
  std::string plato = worksheet_.originalPlato.text == "0" ? "14" : worksheet_.originalPlato.text;
  gravity.text = plato;
  boilGravity.text = plato;
  ComputeDilution();
  ComputeBoilOff();
}

void DilutionForm::ComputeDilution() {
  double v = ParseNumber(volume.text);
  double p = ParseNumber(gravity.text);
  double pw = ParseNumber(wantedGravity.text);
  // The sugar amount stays the same, so the volume scales with the gravity ratio: 20 L at 14 °P
  // taken to 12 °P gives 23.333 L in all, 3.333 L of it water.
  double total = v * (p / pw);
  finalVolume.text = Rounded(total, 3);
  water.text = Rounded(total - v, 3);
}

void DilutionForm::ComputeBoilOff() {
  double v = ParseNumber(boilVolume.text);
  double p = ParseNumber(boilGravity.text);
  double vw = ParseNumber(wantedVolume.text);
  // The same rule backwards: 20 L at 14 °P boiled down to 16 L reaches 17.5 °P.
  boiledGravity.text = Rounded(v * p / vw, 2);
  double rate = ParseNumber(boilOffRate_.text);
  // The quotient is taken as hours, so the rate is used as volume boiled off per hour; a wanted
  // volume above the starting one gives a negative time.
  boilTime.text = BoilTimeText((v - vw) / rate);
}

}  // namespace zy
