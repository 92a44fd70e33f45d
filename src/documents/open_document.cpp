/*
 * Tells the program's own recipe file from a BeerXML file by the root element and hands the parsed
 * document to the matching reader, reading and parsing the file once.
 */
#include "documents/open_document.h"

#include "documents/beerxml_import.h"
#include "documents/recipe_document.h"
#include "platform/text_file.h"

namespace zy {

DocumentKind KindOfDocument(const XmlDocument& document) {
  XmlElement root = document.Root();
  // A document without a root, or with a bare RECIPE root holding no RECIPE child, counts as a
  // recipe file.
  if (root && (root.Name() == "RECIPES" || root.FindChild("RECIPE"))) return DocumentKind::BeerXml;
  return DocumentKind::Recipe;
}

DocumentKind OpenRecipeOrBeerXml(const std::filesystem::path& path, double deadVolume, RecipeWorksheet& worksheet) {
  XmlDocument document = XmlDocument::Parse(ReadFileBytes(path, kMaxDocumentBytes), path.string());
  DocumentKind kind = KindOfDocument(document);
  if (kind == DocumentKind::BeerXml)
    ImportBeerXml(document, path.string(), deadVolume, worksheet);
  else
    LoadRecipeDocument(document, path.string(), deadVolume, worksheet);
  return kind;
}

}  // namespace zy
