#include "documents/open_document.h"

#include "documents/beerxml_import.h"
#include "documents/recipe_document.h"
#include "platform/text_file.h"

namespace zy {

DocumentKind KindOfDocument(const XmlDocument& document) {
  XmlElement root = document.Root();
  if (root && (root.Name() == "RECIPES" || root.FindChild("RECIPE"))) return DocumentKind::BeerXml;
  return DocumentKind::Recipe;
}

DocumentKind OpenRecipeOrBeerXml(const std::filesystem::path& path, double deadVolume, RecipeWorksheet& worksheet) {
  std::string bytes = ReadFileBytes(path, kMaxDocumentBytes);
  DocumentKind kind = KindOfDocument(XmlDocument::Parse(bytes, path.string()));
  if (kind == DocumentKind::BeerXml)
    ImportBeerXmlBytes(bytes, path.string(), deadVolume, worksheet);
  else
    LoadRecipeDocumentBytes(bytes, path.string(), deadVolume, worksheet);
  return kind;
}

}  // namespace zy
