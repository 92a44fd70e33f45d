#pragma once
// A file opened from outside the file menu (the command line, a drop on the
// window, the recent recipes): the program's own recipe file or a BeerXML
// recipe, told apart by the root element.

#include <filesystem>

#include "core/recipe_worksheet.h"
#include "platform/xml_document.h"

namespace zy {

enum class DocumentKind { Recipe, BeerXml };

// BeerXML when the root is RECIPES or holds a RECIPE; a recipe file otherwise
// (its reader takes any root).
DocumentKind KindOfDocument(const XmlDocument& document);

// Reads and parses the file once, then opens it as LoadRecipeDocument or imports it as
// ImportBeerXml does, with their errors. Returns what it was.
DocumentKind OpenRecipeOrBeerXml(const std::filesystem::path& path, double deadVolume, RecipeWorksheet& worksheet);

}  // namespace zy
