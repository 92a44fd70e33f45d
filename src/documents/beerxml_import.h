#pragma once
// BeerXML 1.0 recipes brought into the worksheet: the first recipe of a file,
// its units converted and its words put into the worksheet's Russian.

#include <filesystem>
#include <string_view>

#include "core/recipe_worksheet.h"
#include "platform/xml_document.h"

namespace zy {

// Reads the first RECIPE of a BeerXML file into the worksheet and the mash
// schedule, as opening a recipe file does: the whole recipe is read and
// converted first, so a file that cannot be read, holds no recipe or holds a
// number that is not one throws (naming the file, the element and its entry)
// and leaves the worksheet exactly as it was. Then the worksheet is reset,
// filled, the mash chart drawn and everything recalculated; a recalculation
// that stops on a text that is not a number throws with the recipe filled in.
// The fermentation time, and the attenuation when the file gives none, stay
// as they were.
void ImportBeerXml(const std::filesystem::path& path, double deadVolume, RecipeWorksheet& worksheet);
void ImportBeerXmlBytes(std::string_view bytes, std::string_view source, double deadVolume, RecipeWorksheet& worksheet);
// The same for a document already parsed from `source`.
void ImportBeerXml(const XmlDocument& document, std::string_view source, double deadVolume, RecipeWorksheet& worksheet);

}  // namespace zy
