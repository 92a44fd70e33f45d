#pragma once
// The recipe file: the worksheet and the mash schedule as a small XML text
// file, one element per line, in windows-1251 with CR LF line ends.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/recipe_worksheet.h"
#include "platform/xml_document.h"

namespace zy {

// The file's lines as text (UTF-8, values escaped, before encoding). In EBC mode the colours are
// written back as SRM; a colour that is not a number throws NumberFormatError.
std::vector<std::string> RecipeDocumentLines(const RecipeWorksheet& worksheet);

// The document's bytes: windows-1251, every line ended by CR LF; "&", "<", ">"
// as entities and a character the code page lacks as a character reference.
std::string RecipeDocumentBytes(const RecipeWorksheet& worksheet);

// Writes the worksheet and the mash schedule to `path`, atomically: a failure
// leaves any earlier file of that name as it was. Throws NumberFormatError or FileError.
void WriteRecipeDocument(const std::filesystem::path& path, const RecipeWorksheet& worksheet);

// Reads a recipe document into the worksheet and the mash schedule. The whole
// document is parsed and converted first: a file that cannot be read, is not
// XML, or holds a batch size (or, in EBC mode, a colour) that is not a number
// throws and leaves the worksheet exactly as it was; a number's message names
// the file and the element on a line after the standard text. Then the worksheet is
// reset and filled, the mash chart drawn, and everything recalculated; a
// recalculation that stops on a text that is not a number throws with the
// file's values filled in.
void LoadRecipeDocument(const std::filesystem::path& path, double deadVolume, RecipeWorksheet& worksheet);
void LoadRecipeDocumentBytes(std::string_view bytes, std::string_view source, double deadVolume,
                             RecipeWorksheet& worksheet);
// The same for a document already parsed from `source`.
void LoadRecipeDocument(const XmlDocument& document, std::string_view source, double deadVolume,
                        RecipeWorksheet& worksheet);

}  // namespace zy
