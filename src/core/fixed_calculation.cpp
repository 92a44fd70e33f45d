// Fixed calculation: the recipe locked while the batch size changes, every
// amount scaled from what it was when the mode was switched on.

#include "core/recipe_worksheet.h"
#include "platform/number_text.h"

namespace zy {

namespace {

// The amount column each table scales.
int AmountColumn(WorksheetTable t) {
  switch (t) {
    case WorksheetTable::Grains: return grain_col::kKg;
    case WorksheetTable::BoilHops: return hop_col::kGrams;
    case WorksheetTable::DryHops: return dryhop_col::kGrams;
    case WorksheetTable::Miscs: return misc_col::kGrams;
  }
  return grain_col::kKg;
}

}  // namespace

void RecipeWorksheet::CheckBox1Click() {
  bool on = fixedCalculation.checked;
  // Only the batch size, the dry hops, the fermentation days, the hop form and the name stay editable.
  for (Control* c : {&efficiency, &efficiencySpinner, &style, &grainPicker, &hopPicker, &miscPicker, &yeast,
                     &attenuation, &attenuationSpinner, &boilTimeSpinner, &boilTime, &originalGravity, &finalGravity,
                     &bitterness, &alcohol, &colour})
    c->enabled = !on;
  grains.enabled = !on;
  boilHops.enabled = !on;
  miscs.enabled = !on;
  batchSize.background = on ? kFixedBackground : kFieldBackground;

  if (!on) {
    fixedVolume = 0;
    for (std::vector<double>& amounts : fixedAmounts) amounts.clear();
    return;
  }
  fixedVolume = ParseNumber(workingVolume.text);
  // Every row is remembered, however many the table holds.
  for (WorksheetTable t : kWorksheetTables) {
    std::vector<double>& amounts = fixedAmounts[static_cast<size_t>(t)];
    amounts.assign(1, 0.0);
    const TextGrid& g = Table(t);
    for (int r = 1, last = g.RowCount() - 2; r <= last; ++r) amounts.push_back(ParseNumber(g.Cell(AmountColumn(t), r)));
  }
}

void RecipeWorksheet::SetFixedCalculation(bool on) {
  if (fixedCalculation.checked == on) return;
  fixedCalculation.checked = on;
  CheckBox1Click();
}

void RecipeWorksheet::RescaleToBatch() {
  double k = ParseNumber(workingVolume.text) / fixedVolume;
  for (WorksheetTable t : kWorksheetTables) {
    const std::vector<double>& amounts = fixedAmounts[static_cast<size_t>(t)];
    TextGrid& g = Table(t);
    // A row added after the mode was switched on was remembered as 0.
    for (int r = 1, last = g.RowCount() - 2; r <= last; ++r) {
      double remembered = static_cast<size_t>(r) < amounts.size() ? amounts[static_cast<size_t>(r)] : 0.0;
      g.SetCell(AmountColumn(t), r, FormatNumber(RoundTo(remembered * k, 3)));
    }
  }
  Recalculate();
  // Recalculate leaves the dry hops alone: their caption and shares follow the new amounts here.
  RefreshDryHopTotals();
}

void RecipeWorksheet::Button4Click() {
  // Compared as texts: a batch of "20.0" against a saved "20" scales by 1.
  std::string saved = settings_.SavedBatchSize();
  if (batchSize.text == saved) return;
  SetFixedCalculation(true);
  batchSize.text = saved;
  CommitBatchSize();
  RescaleToBatch();
  SetFixedCalculation(false);
}

}  // namespace zy
