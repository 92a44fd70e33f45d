// Recalculation: gravity, colour, bitterness, alcohol and the balance, each
// parsed from the worksheet's texts when it runs and written back as texts.
// A text that is not a number stops the whole action where it is parsed; what
// earlier steps wrote stays written.

#include <cmath>

#include "core/brewing_formulas.h"
#include "core/recipe_worksheet.h"
#include "platform/number_text.h"

namespace zy {

namespace {

// 1 kg per litre is 8.345404456 lb per US gallon: M becomes the malt colour units of the Morey formula.
constexpr double kKgPerLitreInLbPerGallon = 8.345404456;

}  // namespace

void RecipeWorksheet::Recalculate() {
  grainTotal.text = FormatNumber(SumGrainKg()) + " кг";
  double volume = ParseNumber(workingVolume.text);
  colour.text = FormatNumber(colourUnit == ColourUnit::Srm ? CalcSrm(volume) : CalcEbc(volume));
  swatch.text = ColourHexFor();
  FillGrainShares();

  double efficiencyPercent = ParseNumber(efficiency.text);
  double og = CalcOg(efficiencyPercent, ParseNumber(workingVolume.text));
  originalGravity.text = FormatNumber(og);
  originalPlato.text = FormatNumber(SgToPlato(og));

  // The FG is taken from the OG as shown, to 3 decimals.
  double fg = CalcFg(ParseNumber(attenuation.text), ParseNumber(originalGravity.text));
  finalGravity.text = FormatNumber(fg);
  finalPlato.text = FormatNumber(SgToPlato(fg));

  CalcHopIbu(workingVolume.text);
  bitterness.text = SumIbu();
  hopTotal.text = FormatNumber(SumHopGrams()) + " гр";
  FillHopShares();
  CalcAbv();
  MarkStyleRanges();
  SetBalancePosition(BalanceRatio(ParseNumber(bitterness.text), ParseNumber(originalGravity.text)));
}

void RecipeWorksheet::RecalculateAttenuation() {
  double fg = CalcFg(ParseNumber(attenuation.text), ParseNumber(originalGravity.text));
  finalGravity.text = FormatNumber(fg);
  finalPlato.text = FormatNumber(SgToPlato(fg));
  CalcAbv();
  MarkStyleRanges();
}

void RecipeWorksheet::RefreshDryHopTotals() {
  int last = dryHops.RowCount() - 2;
  double total = 0;
  for (int r = 1; r <= last; ++r) total += ParseNumber(dryHops.Cell(dryhop_col::kGrams, r));
  dryHopSwitch.text = "Сухое охмеление (" + FormatNumber(total) + " гр)";
  for (int r = 1; r <= last; ++r)
    dryHops.SetCell(dryhop_col::kShare, r,
                    FormatNumber(RoundTo(ParseNumber(dryHops.Cell(dryhop_col::kGrams, r)) / total * 100, 1)));
}

double RecipeWorksheet::SumGrainKg() const {
  double total = 0;
  for (int r = 1, last = grains.RowCount() - 2; r <= last; ++r) total += ParseNumber(grains.Cell(grain_col::kKg, r));
  return total;
}

void RecipeWorksheet::FillGrainShares() {
  double total = SumGrainKg();
  for (int r = 1, last = grains.RowCount() - 2; r <= last; ++r)
    grains.SetCell(grain_col::kShare, r,
                   FormatNumber(RoundTo(ParseNumber(grains.Cell(grain_col::kKg, r)) / total * 100, 1)));
}

double RecipeWorksheet::CalcOg(double efficiencyPercent, double volume) const {
  // Each kilogram-percent of extract per litre adds 0.004 to the gravity.
  double sum = 0;
  for (int r = 1, last = grains.RowCount() - 2; r <= last; ++r) {
    double kg = ParseNumber(grains.Cell(grain_col::kKg, r));
    double extract = ParseNumber(grains.Cell(grain_col::kExtract, r));
    double term = kg * extract / volume * efficiencyPercent * 0.01;
    sum += term;
  }
  return RoundTo(1 + 0.004 * sum, 3);
}

void RecipeWorksheet::CalcAbv() {
  double og = ParseNumber(originalGravity.text);
  double fg = ParseNumber(finalGravity.text);
  alcohol.text = FormatNumber(AbvFromGravities(og, fg));
}

double RecipeWorksheet::CalcSrm(double volume) const {
  double mcu = 0;
  for (int r = 1, last = grains.RowCount() - 2; r <= last; ++r) {
    double kg = ParseNumber(grains.Cell(grain_col::kKg, r));
    double srm = ParseNumber(grains.Cell(grain_col::kColour, r));
    mcu = mcu + kg * srm / volume * kKgPerLitreInLbPerGallon;
  }
  return RoundTo(MoreySrm(mcu), 1);
}

double RecipeWorksheet::CalcEbc(double volume) const {
  double mcu = 0;
  for (int r = 1, last = grains.RowCount() - 2; r <= last; ++r) {
    double kg = ParseNumber(grains.Cell(grain_col::kKg, r));
    double ebc = ParseNumber(grains.Cell(grain_col::kColour, r));
    mcu = mcu + kg * (ebc / kEbcPerSrm) / volume * kKgPerLitreInLbPerGallon;
  }
  return RoundTo(kEbcPerSrm * MoreySrm(mcu), 1);
}

std::string RecipeWorksheet::ColourHexFor() const {
  return std::string(ColourHexForValue(ParseNumber(colour.text), colourUnit));
}

void RecipeWorksheet::CalcHopIbu(const std::string& volumeText) {
  // Tinseth: gravity factor from the boil gravity, corrected for the volume
  // boiled off (boil-off rate read live from the settings window), time factor,
  // and 10 % more for pellets.
  double volume = ParseNumber(volumeText);
  double boilOffPerHour = ParseNumber(settingsForm_.boilOff.text);
  double minutes = ParseNumber(boilTime.text);
  double preBoil = volume + boilOffPerHour * minutes / 60;
  double og = ParseNumber(originalGravity.text);
  for (int r = 1, last = boilHops.RowCount() - 2; r <= last; ++r) {
    double ratio = volume / preBoil;
    double gravityFactor = 1.65 * std::exp(std::log(0.000125) * (og - 1) * ratio);
    int t = ParseWhole(boilHops.Cell(hop_col::kTime, r));
    double timeFactor = (1 - std::exp(-0.04 * t)) / 4.15;
    if (boilHops.Cell(hop_col::kForm, r) == "Гранулы") timeFactor = timeFactor * 1.1;
    double alpha = ParseNumber(boilHops.Cell(hop_col::kAlpha, r));
    double grams = ParseNumber(boilHops.Cell(hop_col::kGrams, r));
    double concentration = alpha / 100 * grams * 1000 / volume;
    boilHops.SetCell(hop_col::kIbu, r, FormatNumber(RoundTo(gravityFactor * timeFactor * concentration, 2)));
  }
}

std::string RecipeWorksheet::SumIbu() const {
  double total = 0;
  for (int r = 1, last = boilHops.RowCount() - 2; r <= last; ++r) total += ParseNumber(boilHops.Cell(hop_col::kIbu, r));
  return FormatNumber(total);
}

double RecipeWorksheet::SumHopGrams() const {
  double total = 0;
  for (int r = 1, last = boilHops.RowCount() - 2; r <= last; ++r)
    total += ParseNumber(boilHops.Cell(hop_col::kGrams, r));
  return total;
}

void RecipeWorksheet::FillHopShares() {
  double total = SumHopGrams();
  for (int r = 1, last = boilHops.RowCount() - 2; r <= last; ++r)
    boilHops.SetCell(hop_col::kShare, r,
                     FormatNumber(RoundTo(ParseNumber(boilHops.Cell(hop_col::kGrams, r)) / total * 100, 1)));
}

}  // namespace zy
