// The style panel: the chosen style's ranges beside the recipe, marked dark
// red where the recipe leaves them, and the balance bar's span.

#include "core/brewing_formulas.h"
#include "core/recipe_worksheet.h"
#include "platform/number_text.h"
#include "reference/style_finder.h"

namespace zy {

namespace {

std::string Plato(const std::string& sg) { return FormatNumber(SgToPlato(ParseNumber(sg))); }

}  // namespace

std::string RecipeWorksheet::StyleRangeLine(const StyleRecord& s, size_t line) const {
  switch (line) {
    case 0: return "НП:   " + s.ogMin + " - " + s.ogMax + " (" + Plato(s.ogMin) + " - " + Plato(s.ogMax) + ")";
    case 1: return "IBU:  " + s.ibuMin + " - " + s.ibuMax;
    case 2:
      if (colourUnit == ColourUnit::Srm) return "Цвет: " + s.colourMin + " - " + s.colourMax + " SRM";
      return "Цвет: " + WholeEbc(s.colourMin) + " - " + WholeEbc(s.colourMax) + " EBC";
    case 3: return "КП:   " + s.fgMin + " - " + s.fgMax + " (" + Plato(s.fgMin) + " - " + Plato(s.fgMax) + ")";
    default: return "Алк.: " + s.abvMin + " - " + s.abvMax;
  }
}

std::array<std::string, 5> RecipeWorksheet::StyleRangeTexts(const StyleRecord& s) const {
  std::array<std::string, 5> texts;
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = StyleRangeLine(s, i);
  return texts;
}

std::pair<int, int> RecipeWorksheet::StyleBalanceRange(const StyleRecord& s) {
  // The lowest ratio pairs the lowest bitterness with the highest gravity.
  double ibuMin = ParseNumber(s.ibuMin);
  double ogMax = ParseNumber(s.ogMax);
  int minimum = StyleBalanceEnd(ibuMin, ogMax);
  double ibuMax = ParseNumber(s.ibuMax);
  double ogMin = ParseNumber(s.ogMin);
  int maximum = StyleBalanceEnd(ibuMax, ogMin);
  return {minimum, maximum};
}

void RecipeWorksheet::SetBalanceRange(int minimum, int maximum) {
  balance.minimum = minimum;
  balance.maximum = maximum;
  SetBalancePosition(balance.position);
}

void RecipeWorksheet::SetBalancePosition(int position) {
  // The bar holds its position within its range, as a track bar does.
  if (position < balance.minimum) position = balance.minimum;
  if (position > balance.maximum) position = balance.maximum;
  balance.position = position;
}

void RecipeWorksheet::ShowStyleRanges(int position) {
  StyleRecord s = ReadStyle(reference_, static_cast<size_t>(position));
  // Each line is set as soon as it is built: a range that is not a number stops the rest.
  for (size_t i = 0; i < styleLines.size(); ++i) styleLines[i].text = StyleRangeLine(s, i);
  MarkStyleRanges();
  auto [minimum, maximum] = StyleBalanceRange(s);
  SetBalanceRange(minimum, maximum);
}

void RecipeWorksheet::MarkStyleRanges() {
  if (style.itemIndex < 0) return;
  StyleRecord s = ReadStyle(reference_, static_cast<size_t>(style.itemIndex));
  struct Quantity {
    const std::string& min;
    const std::string& max;
    const Control& value;
    bool colour;
  };
  const Quantity quantities[5] = {{s.ogMin, s.ogMax, originalGravity, false},
                                  {s.ibuMin, s.ibuMax, bitterness, false},
                                  {s.colourMin, s.colourMax, colour, true},
                                  {s.fgMin, s.fgMax, finalGravity, false},
                                  {s.abvMin, s.abvMax, alcohol, false}};
  for (size_t i = 0; i < 5; ++i) {
    const Quantity& q = quantities[i];
    double min = ParseNumber(q.min);
    double max = ParseNumber(q.max);
    double v = ParseNumber(q.value.text);
    // In EBC the style's SRM ends are converted unrounded, so the marks and the
    // whole numbers on the panel may differ at the edges.
    if (q.colour) {
      min = SrmInUnit(min, colourUnit, ColourRounding::Exact);
      max = SrmInUnit(max, colourUnit, ColourRounding::Exact);
    }
    bool outside = min > v || v > max;
    styleLines[i].fontColour = outside ? kDarkRed : kBlack;
  }
}

void RecipeWorksheet::ClearStyle() {
  style.itemIndex = -1;
  style.text.clear();
  for (size_t i = 0; i < styleLines.size(); ++i) {
    styleLines[i].fontColour = kBlack;
    styleLines[i].text = std::string(kStyleCaptions[i]);
  }
}

}  // namespace zy
