#pragma once
// The printable recipe: the worksheet as readable Russian lines for the brew
// day, and the water volumes it and the HTML page share.

#include <string>
#include <string_view>
#include <vector>

#include "core/recipe_worksheet.h"

namespace zy {

enum class ReportStyle { Normal, Bold, Silver };

struct ReportLine {
  std::string text;
  ReportStyle style = ReportStyle::Normal;
  bool operator==(const ReportLine&) const = default;
};

// The footer of the report and the page.
std::string MadeWithLine();

// Mash and sparge water for the worksheet, with the boil-off rate in litres an
// hour (the settings window's field): the mash water is the water-to-grain
// ratio times the grain; the sparge water tops it up to the working volume plus
// what the boil takes off, plus the 1.1 litres a kilogram of grain keeps.
struct WaterVolumes {
  std::string mash;    // r x G, unrounded
  std::string sparge;  // G x 1.1 + (W + B x E / 60 - r x G), to 2 decimals
};
// Throws NumberFormatError when the boil time, the boil-off rate, the working
// volume, the ratio or a grain amount is not a number.
WaterVolumes ComputeWaterVolumes(const RecipeWorksheet& worksheet, std::string_view boilOffRate);

// Appends the report of the worksheet and its mash schedule to `lines`. The
// water line needs numbers: when one is not, the lines before it stay
// appended and NumberFormatError is thrown.
void AppendRecipeReport(const RecipeWorksheet& worksheet, std::string_view boilOffRate, std::vector<ReportLine>& lines);

}  // namespace zy
