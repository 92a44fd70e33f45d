// Seeds: shared:corpus/beerxml/*.xml tests/fixtures/beerxml_*.xml
// The BeerXML import: a file it refuses leaves the worksheet as it was; one it
// took in, saved as the program's own recipe and read again, gives the same
// worksheet.

#include "documents/beerxml_import.h"
#include "documents/recipe_document.h"
#include "support/app_fixture.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zy;
  static fuzz::StartedProgram program;
  std::string_view input = fuzz::Bytes(data, size);
  RecipeWorksheet& w = program.app.worksheet();
  const std::vector<std::string> before = test::WorksheetSnapshot(w);
  unsigned resets = w.resets;
  fuzz::Quietly([&] { ImportBeerXmlBytes(input, "beer.xml", w.deadVolume, w); });
  const std::vector<std::string> imported = test::WorksheetSnapshot(w);
  if (w.resets == resets) {
    fuzz::Check(imported == before, "a BeerXML file that was refused changed the worksheet", input);
    return 0;
  }
  fuzz::Quietly([&] { LoadRecipeDocumentBytes(RecipeDocumentBytes(w), "recipe.xml", w.deadVolume, w); });
  fuzz::Check(test::WorksheetSnapshot(w) == imported, "an imported recipe saved and read again shows other values",
              input);
  return 0;
}
