/*
 * Builds the printable recipe as styled lines and works out the mash and sparge water it shows.
 * AppendRecipeReport copies the worksheet's fields and table cells as they are written: the header
 * values first, then grains, boil hops, other additions, yeast, the mash rests from the schedule,
 * the water line, fermentation time, dry hops and the mash comment, ending with a silver footer.
 * Only the water line parses numbers. Everything before that line needs no number to be valid.
 */
#include "documents/recipe_report.h"

#include "core/brewing_formulas.h"
#include "mash/mash_columns.h"
#include "platform/number_text.h"
#include "platform/site_address.h"

namespace zy {

namespace {

std::string Unit(const RecipeWorksheet& w) { return std::string(ColourUnitName(w.colourUnit)); }

}  // namespace

std::string MadeWithLine() { return "Рецепт составлен в программе Zymarta Rus (" + std::string(kSiteDomain) + ")"; }

// Only the two volumes come back as text. The mash water is formatted as computed, and the sparge
// water is rounded to 2 places before formatting.
WaterVolumes ComputeWaterVolumes(const RecipeWorksheet& w, std::string_view boilOffRate) {
  // Read in this order, so that the first text that is no number is the one named.
  double minutes = ParseNumber(w.boilTime.text);
  double rate = ParseNumber(boilOffRate);
  double volume = ParseNumber(w.workingVolume.text);
  double ratio = ParseNumber(w.hydromodule.text);
  // SumGrainKg runs after the four fields have parsed, so a bad grain amount is reported only when
  // the fields are all numbers.
  BrewWater water = ComputeBrewWater(w.SumGrainKg(), ratio, rate, minutes, volume);
  return {FormatNumber(water.mash), FormatNumber(RoundTo(water.sparge, 2))};
}

// Appends to `lines` and never clears them, so a caller can put the report after its own lines.
void AppendRecipeReport(const RecipeWorksheet& w, std::string_view boilOffRate, std::vector<ReportLine>& lines) {
  auto line = [&](std::string text, ReportStyle style = ReportStyle::Normal) {
    lines.push_back({std::move(text), style});
  };
  // A heading stands between empty lines.
  auto heading = [&](std::string text) {
    line("");
    line(std::move(text), ReportStyle::Bold);
    line("");
  };

  line("");
  line(w.recipeName.text, ReportStyle::Bold);
  line("");
  // The style and its blank line appear only when the style control's itemIndex is 0 or more.
  if (w.style.itemIndex >= 0) {
    line("Стиль: " + w.style.text);
    line("");
  }
  // The colour is printed as the worksheet text, followed by the name of the worksheet's current
  // colour unit. It is not converted.
  line("Цвет: " + w.colour.text + " " + Unit(w));
  line("Горечь: " + w.bitterness.text + " IBU");
  line("Начальная плотность: " + w.originalGravity.text + " (" + w.originalPlato.text + ")");
  line("Конечная плотность: " + w.finalGravity.text + " (" + w.finalPlato.text + ")");
  line("Крепость: " + w.alcohol.text);
  line("Размер партии: " + w.batchSize.text + " л");
  line("Гидромодуль: " + w.hydromodule.text + " л/кг");
  line("Время варки: " + w.boilTime.text + " мин.");
  line("Эффективность: " + w.efficiency.text + " %");

  heading("Засыпь " + w.grainTotal.text);
  const TextGrid& grains = w.grains;
  // Table rows are counted from 1 up to IngredientRows. Each row gives one line, and an empty
  // table leaves just its heading.
  for (int r = 1; r <= w.IngredientRows(WorksheetTable::Grains); ++r)
    line(grains.Cell(grain_col::kKg, r) + " кг солода " + grains.Cell(grain_col::kName, r) + " (цвет " +
         grains.Cell(grain_col::kColour, r) + " " + Unit(w) + ")");

  heading("Хмель " + w.hopTotal.text);
  const TextGrid& hops = w.boilHops;
  for (int r = 1; r <= w.IngredientRows(WorksheetTable::BoilHops); ++r)
    line(hops.Cell(hop_col::kGrams, r) + " гр хмеля " + hops.Cell(hop_col::kName, r) + " (альфа: " +
         hops.Cell(hop_col::kAlpha, r) + ") за " + hops.Cell(hop_col::kTime, r) + " минут до конца варки");

  heading("Прочее");
  const TextGrid& miscs = w.miscs;
  for (int r = 1; r <= w.IngredientRows(WorksheetTable::Miscs); ++r)
    line(miscs.Cell(misc_col::kGrams, r) + " гр " + miscs.Cell(misc_col::kName, r) + " на " +
         miscs.Cell(misc_col::kUse, r) + " (" + miscs.Cell(misc_col::kTime, r) + " минут)");

  line("");
  line("Дрожжи: " + w.yeast.text + " (aa: " + w.attenuation.text + "%)");

  heading("Затирание. Температурные паузы");
  const MashSchedule& mash = w.mash();
  // Rests are numbered 1..RestCount in the line text. The schedule's row 0 is its header.
  for (int r = 1; r <= mash.RestCount(); ++r)
    line(std::to_string(r) + " пауза " + mash.rests.Cell(mash_col::kTemperature, r) + "° - " +
         mash.rests.Cell(mash_col::kTime, r) + " минут");

  line("");
  // The only step here that parses, so it comes after the rests. A failure leaves everything above
  // already in `lines`.
  WaterVolumes water = ComputeWaterVolumes(w, boilOffRate);
  line("Вода на затирание " + water.mash + " л, вода на промывку " + water.sparge + " л");

  line("");
  line("Время брожения " + w.fermentationDays.text + " суток.");

  // The dry-hop heading is whatever text the switch control currently shows.
  heading(w.dryHopSwitch.text);
  const TextGrid& dry = w.dryHops;
  for (int r = 1; r <= w.IngredientRows(WorksheetTable::DryHops); ++r)
    line(dry.Cell(dryhop_col::kGrams, r) + " гр хмеля " + dry.Cell(dryhop_col::kName, r) +
         " (альфа: " + dry.Cell(dryhop_col::kAlpha, r) + ") на " + dry.Cell(dryhop_col::kDay, r) + " день брожения");

  heading("Комментарий");
  // One report line per comment line. An empty comment leaves the heading followed directly by the
  // blank line and the footer.
  for (const std::string& text : mash.comment) line(text);
  line("");
  line(MadeWithLine(), ReportStyle::Silver);
}

}  // namespace zy
