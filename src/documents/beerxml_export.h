#pragma once
// The worksheet written as a BeerXML 1.0 recipe, for brewers who take a recipe
// on to another program: UTF-8, the units the standard fixes (kg, litres,
// minutes, °C, SRM, percent), numbers with "." and no unit text.

#include <filesystem>
#include <string>

#include "core/recipe_worksheet.h"

namespace zy {

// The document: one RECIPES holding one RECIPE with its style (the library's
// ranges of the chosen style), fermentables, boil and dry hops, miscs, the
// yeast with its attenuation, the mash steps and the mash comment as notes.
// `boilOffPerHour` is the settings window's boil-off rate, for the boil size.
// A value the standard wants as a number that is not one throws
// NumberFormatError naming the text and the element it was meant for.
std::string BeerXmlDocument(RecipeWorksheet& worksheet, const std::string& boilOffPerHour);

// BeerXmlDocument written atomically: a failure leaves an earlier file as it was.
void ExportBeerXml(const std::filesystem::path& path, RecipeWorksheet& worksheet, const std::string& boilOffPerHour);

}  // namespace zy
