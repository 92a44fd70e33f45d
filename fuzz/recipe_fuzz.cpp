// Seeds: tests/fixtures/recipe_*.xml examples/amber-ale.xml shared:corpus/beerxml/*.xml
// The recipe reader: a recipe it cannot read leaves the worksheet as it was;
// one it read, saved and read again gives the same worksheet.

#include "documents/recipe_document.h"
#include "platform/number_text.h"
#include "platform/user_error.h"
#include "platform/xml_document.h"
#include "support/app_fixture.h"
#include "support/fuzz_support.h"

namespace {

using namespace zy;

// What the reader promises to take: well-formed XML whose batch size is a number.
bool Readable(std::string_view bytes) {
  try {
    XmlDocument doc = XmlDocument::Parse(bytes, "recipe.xml");
    XmlElement part = doc.Root().FindChild("part");
    ParseNumber(part ? part.Text() : std::string());
    return true;
  } catch (const UserError&) {
    return false;
  }
}

void Read(std::string_view bytes, RecipeWorksheet& w) {
  fuzz::Quietly([&] { LoadRecipeDocumentBytes(bytes, "recipe.xml", w.deadVolume, w); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::StartedProgram program;
  std::string_view input = fuzz::Bytes(data, size);
  RecipeWorksheet& w = program.app.worksheet();
  const std::vector<std::string> before = test::WorksheetSnapshot(w);
  Read(input, w);
  const std::vector<std::string> read = test::WorksheetSnapshot(w);
  if (!Readable(input)) {
    fuzz::Check(read == before, "a recipe that could not be read changed the worksheet", input);
    return 0;
  }
  Read(RecipeDocumentBytes(w), w);
  fuzz::Check(test::WorksheetSnapshot(w) == read, "saved and read again, the recipe shows other values", input);
  return 0;
}
