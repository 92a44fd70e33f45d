// Recalculation: gravity, colour, bitterness, alcohol and the balance, each
// parsed from the worksheet's texts when it runs and written back as texts.
// A text that is not a number stops the whole action where it is parsed; what
// earlier steps wrote stays written.

#include "core/brewing_formulas.h"
#include "core/recipe_worksheet.h"
#include "platform/number_text.h"

namespace zy {

// The steps are ordered because later ones parse texts that earlier ones wrote. The colour comes
// before the swatch. The OG text comes before the FG and the IBU. The IBU and FG come before the
// alcohol and the balance.
void RecipeWorksheet::Recalculate() {
  grainTotal.text = FormatNumber(SumGrainKg()) + " кг";
  double volume = ParseNumber(workingVolume.text);
  // The grain colour cells are read in the unit the worksheet currently shows.
  colour.text = FormatNumber(colourUnit == ColourUnit::Srm ? CalcSrm(volume) : CalcEbc(volume));
  // The swatch parses the colour text just written, so it follows the rounded value that is shown.
  swatch.text = ColourHexFor();
  FillGrainShares();

  double efficiencyPercent = ParseNumber(efficiency.text);
  // The OG is computed from the efficiency and volume texts. Its text is written before anything
  // that parses it.
  double og = CalcOg(efficiencyPercent, ParseNumber(workingVolume.text));
  originalGravity.text = FormatNumber(og);
  originalPlato.text = FormatNumber(SgToPlato(og));

  // The FG is taken from the OG as shown, to 3 decimals.
  double fg = CalcFg(ParseNumber(attenuation.text), ParseNumber(originalGravity.text));
  finalGravity.text = FormatNumber(fg);
  finalPlato.text = FormatNumber(SgToPlato(fg));

  // CalcHopIbu parses originalGravity.text, so it must run after the OG is written above.
  CalcHopIbu(workingVolume.text);
  // The row IBUs just written are parsed back and summed, so the total adds rounded values.
  bitterness.text = SumIbu();
  hopTotal.text = FormatNumber(SumHopGrams()) + " гр";
  FillHopShares();
  CalcAbv();
  MarkStyleRanges();
  // The balance is computed from the shown bitterness and OG texts.
  SetBalancePosition(BalanceRatio(ParseNumber(bitterness.text), ParseNumber(originalGravity.text)));
}

// Recomputes only what depends on attenuation, from the OG as shown; colour, OG and IBU stay as
// they are.
void RecipeWorksheet::RecalculateAttenuation() {
  double fg = CalcFg(ParseNumber(attenuation.text), ParseNumber(originalGravity.text));
  finalGravity.text = FormatNumber(fg);
  finalPlato.text = FormatNumber(SgToPlato(fg));
  CalcAbv();
  MarkStyleRanges();
}

void RecipeWorksheet::RefreshDryHopTotals() {
  // Rows 1 to RowCount − 2 are summed; row 0 and the final row take no part.
  int last = dryHops.RowCount() - 2;
  double total = 0;
  for (int r = 1; r <= last; ++r) total += ParseNumber(dryHops.Cell(dryhop_col::kGrams, r));
  // The total is shown first. Each share then uses it, and a total of 0 makes every share "NAN".
  dryHopSwitch.text = "Сухое охмеление (" + FormatNumber(total) + " гр)";
  for (int r = 1; r <= last; ++r)
    dryHops.SetCell(dryhop_col::kShare, r,
                    FormatNumber(Share(ParseNumber(dryHops.Cell(dryhop_col::kGrams, r)), total)));
}

double RecipeWorksheet::SumGrainKg() const {
  double total = 0;
  for (int r = 1, last = grains.RowCount() - 2; r <= last; ++r) total += ParseNumber(grains.Cell(grain_col::kKg, r));
  return total;
}

void RecipeWorksheet::FillGrainShares() {
  double total = SumGrainKg();
  for (int r = 1, last = grains.RowCount() - 2; r <= last; ++r)
    grains.SetCell(grain_col::kShare, r, FormatNumber(Share(ParseNumber(grains.Cell(grain_col::kKg, r)), total)));
}

// Each grain's term is divided by the volume on its own. With no grain rows, the sum is 0 and the
// OG is 1.000.
double RecipeWorksheet::CalcOg(double efficiencyPercent, double volume) const {
  double sum = 0;
  for (int r = 1, last = grains.RowCount() - 2; r <= last; ++r) {
    double kg = ParseNumber(grains.Cell(grain_col::kKg, r));
    double extract = ParseNumber(grains.Cell(grain_col::kExtract, r));
    sum += ExtractTerm(kg, extract, volume, efficiencyPercent);
  }
  return OriginalGravity(sum);
}

// Parses the shown OG and FG texts, so the alcohol uses their rounded values.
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
    mcu = mcu + MaltColourUnits(kg, srm, volume);
  }
  // The Morey result is passed on with the Tenth rounding mode, as CalcEbc does.
  return SrmInUnit(MoreySrm(mcu), ColourUnit::Srm, ColourRounding::Tenth);
}

double RecipeWorksheet::CalcEbc(double volume) const {
  double mcu = 0;
  for (int r = 1, last = grains.RowCount() - 2; r <= last; ++r) {
    double kg = ParseNumber(grains.Cell(grain_col::kKg, r));
    // The grain cells hold EBC: each goes back to SRM unrounded for the formula.
    double ebc = ParseNumber(grains.Cell(grain_col::kColour, r));
    mcu = mcu + MaltColourUnits(kg, SrmFromEbc(ebc, ColourRounding::Exact), volume);
  }
  return SrmInUnit(MoreySrm(mcu), ColourUnit::Ebc, ColourRounding::Tenth);
}

std::string RecipeWorksheet::ColourHexFor() const {
  return std::string(ColourHexForValue(ParseNumber(colour.text), colourUnit));
}

void RecipeWorksheet::CalcHopIbu(const std::string& volumeText) {
  // Tinseth, with the boil-off rate read live from the settings window.
  double volume = ParseNumber(volumeText);
  double boilOffPerHour = ParseNumber(settings_.BoilOffRate());
  double minutes = ParseNumber(boilTime.text);
  double preBoil = PreBoilVolume(volume, boilOffPerHour, minutes);
  double og = ParseNumber(originalGravity.text);
  for (int r = 1, last = boilHops.RowCount() - 2; r <= last; ++r) {
    double gravityFactor = TinsethGravityFactor(og, volume, preBoil);
    // A time that is not a whole number stops the action here, after the earlier rows' IBU values
    // are already written.
    int t = ParseWhole(boilHops.Cell(hop_col::kTime, r));
    // Only the exact word gives the pellet bonus; "Шишки" and anything else give none.
    double timeFactor = TinsethTimeFactor(t, boilHops.Cell(hop_col::kForm, r) == "Гранулы");
    double alpha = ParseNumber(boilHops.Cell(hop_col::kAlpha, r));
    double grams = ParseNumber(boilHops.Cell(hop_col::kGrams, r));
    // Example: 5 % alpha and 30 g in 20 l give 75 mg/l.
    double concentration = AlphaAcidConcentration(alpha, grams, volume);
    boilHops.SetCell(hop_col::kIbu, r, FormatNumber(TinsethIbu(gravityFactor, timeFactor, concentration)));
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

// Shares are computed from the gram total, not the IBU, just like the dry-hop shares.
void RecipeWorksheet::FillHopShares() {
  double total = SumHopGrams();
  for (int r = 1, last = boilHops.RowCount() - 2; r <= last; ++r)
    boilHops.SetCell(hop_col::kShare, r, FormatNumber(Share(ParseNumber(boilHops.Cell(hop_col::kGrams, r)), total)));
}

}  // namespace zy
