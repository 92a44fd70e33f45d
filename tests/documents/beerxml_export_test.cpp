// The BeerXML export: the document has every element the standard requires,
// in its units and as plain numbers, and importing it gives the worksheet back
// — for our own recipes in SRM and EBC, and for every importable corpus file.

#include "documents/beerxml_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/worksheet_helpers.h"
#include "documents/beerxml_import.h"
#include "documents/recipe_document.h"
#include "platform/number_text.h"
#include "platform/user_error.h"
#include "platform/xml_document.h"

namespace zy {
namespace {

namespace fs = std::filesystem;
// Recipe files saved by the program itself, from the ZY_FIXTURES build macro.
const fs::path kFixtures = ZY_FIXTURES;
const fs::path kCorpus = ZY_BEERXML_CORPUS;

// --- A small schema of BeerXML 1.0 -------------------------------------------

// The elements each record must hold, as the standard lists them.
const std::map<std::string, std::vector<std::string>> kRequired = {
    {"RECIPE",
     {"NAME", "VERSION", "TYPE", "STYLE", "BREWER", "BATCH_SIZE", "BOIL_SIZE", "BOIL_TIME", "EFFICIENCY", "HOPS",
      "FERMENTABLES", "MISCS", "YEASTS", "WATERS", "MASH"}},
    {"STYLE",
     {"NAME", "VERSION", "CATEGORY", "CATEGORY_NUMBER", "STYLE_LETTER", "STYLE_GUIDE", "TYPE", "OG_MIN", "OG_MAX",
      "FG_MIN", "FG_MAX", "IBU_MIN", "IBU_MAX", "COLOR_MIN", "COLOR_MAX"}},
    {"HOP", {"NAME", "VERSION", "ALPHA", "AMOUNT", "USE", "TIME"}},
    {"FERMENTABLE", {"NAME", "VERSION", "TYPE", "AMOUNT", "YIELD", "COLOR"}},
    {"MISC", {"NAME", "VERSION", "TYPE", "USE", "TIME", "AMOUNT"}},
    {"YEAST", {"NAME", "VERSION", "TYPE", "FORM", "AMOUNT"}},
    {"WATER", {"NAME", "VERSION", "AMOUNT", "CALCIUM", "BICARBONATE", "SULFATE", "CHLORIDE", "SODIUM", "MAGNESIUM"}},
    {"MASH", {"NAME", "VERSION", "GRAIN_TEMP", "MASH_STEPS"}},
    {"MASH_STEP", {"NAME", "VERSION", "TYPE", "STEP_TEMP", "STEP_TIME"}},
};
// Lists and the records they hold.
const std::map<std::string, std::string> kLists = {
    {"RECIPES", "RECIPE"}, {"HOPS", "HOP"},     {"FERMENTABLES", "FERMENTABLE"}, {"MISCS", "MISC"},
    {"YEASTS", "YEAST"},   {"WATERS", "WATER"}, {"MASH_STEPS", "MASH_STEP"}};
// Values the standard gives as numbers (kg, litres, minutes, °C, SRM, percent, SG).
const std::set<std::string> kNumbers = {"VERSION",     "BATCH_SIZE",
                                        "BOIL_SIZE",   "BOIL_TIME",
                                        "EFFICIENCY",  "ALPHA",
                                        "AMOUNT",      "TIME",
                                        "YIELD",       "COLOR",
                                        "GRAIN_TEMP",  "STEP_TEMP",
                                        "STEP_TIME",   "OG_MIN",
                                        "OG_MAX",      "FG_MIN",
                                        "FG_MAX",      "IBU_MIN",
                                        "IBU_MAX",     "COLOR_MIN",
                                        "COLOR_MAX",   "ABV_MIN",
                                        "ABV_MAX",     "ATTENUATION",
                                        "PRIMARY_AGE", "FERMENTATION_STAGES",
                                        "EST_OG",      "EST_FG",
                                        "EST_COLOR",   "IBU",
                                        "EST_ABV"};
// Closed lists of words, by record and element (a misc's use the import keeps as written is not one).
const std::map<std::pair<std::string, std::string>, std::set<std::string>> kWords = {
    {{"RECIPE", "TYPE"}, {"Extract", "Partial Mash", "All Grain"}},
    {{"STYLE", "TYPE"}, {"Lager", "Ale", "Mead", "Wheat", "Mixed", "Cider"}},
    {{"HOP", "USE"}, {"Boil", "Dry Hop", "Mash", "First Wort", "Aroma"}},
    {{"HOP", "TYPE"}, {"Bittering", "Aroma", "Both"}},
    {{"HOP", "FORM"}, {"Pellet", "Plug", "Leaf"}},
    {{"FERMENTABLE", "TYPE"}, {"Grain", "Sugar", "Extract", "Dry Extract", "Adjunct"}},
    {{"MISC", "TYPE"}, {"Spice", "Fining", "Water Agent", "Herb", "Flavor", "Other"}},
    {{"YEAST", "TYPE"}, {"Ale", "Lager", "Wheat", "Wine", "Champagne"}},
    {{"YEAST", "FORM"}, {"Liquid", "Dry", "Slant", "Culture"}},
    {{"MASH_STEP", "TYPE"}, {"Infusion", "Temperature", "Decoction"}},
};

// Walks the exported tree recursively. A list element needs only its own record name for every
// child, and each child is walked. A record is checked for each required child with FindChild.
// Leaf children are parsed as numbers when kNumbers names them, and matched against kWords for
// their (parent, child) pair. For example, <HOP><USE>boil</USE> is a fault because the word set
// holds only "Boil".
void CheckElement(const XmlElement& e, std::vector<std::string>& faults) {
  std::string name = e.Name();
  if (auto list = kLists.find(name); list != kLists.end()) {
    for (const XmlElement& child : e.Children()) {
      if (child.Name() != list->second) faults.push_back("<" + name + "> holds <" + child.Name() + ">");
      CheckElement(child, faults);
    }
    // A list holds no values of its own, so the required-element and leaf checks below are skipped
    // for it.
    return;
  }
  if (auto required = kRequired.find(name); required != kRequired.end()) {
    for (const std::string& child : required->second)
      if (!e.FindChild(child)) faults.push_back("<" + name + "> without <" + child + ">");
  }
  for (const XmlElement& child : e.Children()) {
    std::string childName = child.Name();
    // A child with children is walked. So is one named as a list or record even when it is empty:
    // an empty <STYLE/> then reports each of its missing required children. An empty <HOPS/>
    // reports nothing.
    if (!child.Children().empty() || kLists.count(childName) || kRequired.count(childName)) {
      CheckElement(child, faults);
      continue;
    }
    std::string text = child.Text();
    if (kNumbers.count(childName)) {
      try {
        // Only the NumberFormatError from ParseNumber is caught, and it is recorded with the
        // parent and child names. So "5 gal" in <BATCH_SIZE> becomes a fault, not an exception.
        ParseNumber(text);
      } catch (const NumberFormatError&) {
        faults.push_back("<" + name + "><" + childName + "> is no plain number: «" + text + "»");
      }
    }
    // The lookup is keyed on the parent record's name, so <HOP><TYPE> and <YEAST><TYPE> are
    // checked against different word sets. A pair that kWords lacks is not checked at all.
    if (auto words = kWords.find({name, childName}); words != kWords.end() && !words->second.count(text))
      faults.push_back("<" + name + "><" + childName + "> is not a word of the standard: «" + text + "»");
  }
}

// Returns every fault found, and an empty vector when there is none; the tests compare the result
// against that empty vector.
std::vector<std::string> SchemaFaults(const std::string& document) {
  std::vector<std::string> faults;
  // rfind at position 0 is a prefix test. The declaration, including its CR LF, must open the
  // document exactly.
  if (document.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0) != 0)
    faults.push_back("no UTF-8 declaration");
  XmlDocument doc = XmlDocument::Parse(document, "export.xml");
  if (doc.Root().Name() != "RECIPES") faults.push_back("the root is not <RECIPES>");
  CheckElement(doc.Root(), faults);
  return faults;
}

// --- Round trips ---------------------------------------------------------------

// The worksheet as the import leaves what it reads: amounts rounded as the
// import rounds them, hop times within the boil, the fixed words of the misc
// type and hydromodule, no hop purpose, whole rests, at least one comment line;
// recalculated. The fermentation days are not in BeerXML: they stay as `days`.
void AsImported(RecipeWorksheet& w, const std::string& days) {
  // Parses the cell, rounds it to `decimals` places with RoundTo and writes it back in the
  // program's number format.
  auto rounded = [](const std::string& text, int decimals) {
    return FormatNumber(RoundTo(ParseNumber(text), decimals));
  };
  // Passes through kilograms and back, as the import multiplies the file's kilograms by 1000 in
  // double and halves to even. In the import test, 0.0285 kg comes back as 28 g and 0.0286 kg as
  // 29 g.
  auto grams = [](const std::string& text) { return FormatNumber(RoundHalfEven(ParseNumber(text) / 1000 * 1000)); };
  // The boil time is read once; every boil hop time below is capped at it.
  double boil = ParseNumber(w.boilTime.text);
  // Colour and extract keep one decimal, and kilograms keep two. For example, 3.628736 kg becomes
  // 3.63, as in the import test's fermentables.
  for (int r = 1; r <= w.IngredientRows(WorksheetTable::Grains); ++r)
    for (auto [col, decimals] : {std::pair{grain_col::kColour, 1}, {grain_col::kExtract, 1}, {grain_col::kKg, 2}})
      w.grains.SetCell(col, r, rounded(w.grains.Cell(col, r), decimals));
  for (int r = 1; r <= w.IngredientRows(WorksheetTable::BoilHops); ++r) {
    // The import writes no purpose into the first hop column, so the exported rows come back with
    // it empty.
    w.boilHops.SetCell(hop_col::kUse, r, "");
    w.boilHops.SetCell(hop_col::kGrams, r, grams(w.boilHops.Cell(hop_col::kGrams, r)));
    // A hop time over the boil is capped and then rounded to whole minutes. For example, 90
    // minutes in a 60-minute boil becomes 60, as "Bitter" does in the import test.
    double minutes = std::min(ParseNumber(w.boilHops.Cell(hop_col::kTime, r)), boil);
    w.boilHops.SetCell(hop_col::kTime, r, FormatNumber(RoundHalfEven(minutes)));
  }
  for (int r = 1; r <= w.IngredientRows(WorksheetTable::DryHops); ++r) {
    // Dry hops lose their purpose column the same way boil hops do.
    w.dryHops.SetCell(dryhop_col::kUse, r, "");
    w.dryHops.SetCell(dryhop_col::kGrams, r, grams(w.dryHops.Cell(dryhop_col::kGrams, r)));
  }
  for (int r = 1; r <= w.IngredientRows(WorksheetTable::Miscs); ++r) {
    // The import writes this one type word for every misc, whatever the file's <TYPE> says.
    w.miscs.SetCell(misc_col::kType, r, "Другое");
    w.miscs.SetCell(misc_col::kGrams, r, grams(w.miscs.Cell(misc_col::kGrams, r)));
  }
  // Rest temperatures and times come back whole, so 66.5 °C reads as 66.
  for (int r = 1; r <= w.mash().RestCount(); ++r)
    for (int col : {mash_col::kTemperature, mash_col::kTime})
      w.mash().rests.SetCell(col, r, rounded(w.mash().rests.Cell(col, r), 0));
  // An import with no notes still leaves one empty comment line, so an empty comment gets one
  // here.
  if (w.mash().comment.empty()) w.mash().comment.emplace_back();
  // The import sets the hydromodule to "4"; the import test's header views show the same value.
  w.hydromodule.text = "4";
  w.fermentationDays.text = days;
  // Refreshes the computed cells, dry hop totals and mash drawing, so the snapshot compares the
  // same derived values the import leaves behind.
  w.Recalculate();
  w.RefreshDryHopTotals();
  w.mash().Draw();
}

// Exports the worksheet and imports the document into a freshly started program of the same settings.
std::vector<std::string> ExportedAndImported(RecipeWorksheet& w, bool ebc, std::string_view library,
                                             std::string* document) {
  *document = BeerXmlDocument(w, "10");
  // A second application with the same colour unit and library. StartApp already fails the test if
  // starting it reported errors.
  auto other = test::StartApp(ebc, library);
  // The document goes straight in as bytes; "export.xml" is the name any import message would use.
  ImportBeerXmlBytes(*document, "export.xml", 0, other->app.worksheet());
  // Nothing may be reported through the dialogs during the import, even when the recipe lands.
  EXPECT_TRUE(other->dialogs.errors.empty());
  return test::WorksheetSnapshot(other->app.worksheet());
}

// Each fixture runs once in SRM and once in EBC, because colours are converted both on the way out
// and on the way back in.
TEST(BeerXmlExport, OurRecipesComeBackAsTheImportRoundsThem) {
  const char* recipes[] = {"recipe_every_table_as_saved.xml", "recipe_mash_single_infusion.xml",
                           "recipe_older_without_hydromodule_timebro_dryhops_hoptype.xml", "recipe_empty_as_saved.xml"};
  for (const char* recipe : recipes) {
    for (bool ebc : {false, true}) {
      SCOPED_TRACE(std::string(recipe) + (ebc ? " in EBC" : " in SRM"));
      auto fx = test::StartApp(ebc, test::kLibrary);
      RecipeWorksheet& w = fx->app.worksheet();
      LoadRecipeDocument(kFixtures / recipe, 0, w);
      std::string document;
      std::vector<std::string> imported = ExportedAndImported(w, ebc, test::kLibrary, &document);
      // The document is checked against the schema above before the worksheets are compared.
      EXPECT_EQ(SchemaFaults(document), std::vector<std::string>{});
      // "14" matches the fermentation days the import test's header views show after an import
      // into a default application.
      AsImported(w, "14");
      EXPECT_EQ(imported, test::WorksheetSnapshot(w));
    }
  }
}

// Round-trips every corpus file that imports. A worksheet the import has already filled is already
// in imported form, so exporting and importing it again must leave it unchanged without
// AsImported.
TEST(BeerXmlExport, EveryImportableCorpusFileComesBackTheSame) {
  ASSERT_TRUE(fs::is_directory(kCorpus)) << "no BeerXML corpus at " << kCorpus;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kCorpus))
    if (entry.path().extension() == ".xml") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  size_t roundTrips = 0;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    // A default-settings application, matching the `false` (SRM) and empty library passed to
    // ExportedAndImported below.
    test::AppFixture f;
    try {
      ImportBeerXml(file, 0, f.app.worksheet());
    } catch (const UserError&) {
      continue;  // refused or stopped: pinned by the corpus test of the import
    }
    std::string document;
    std::vector<std::string> again = ExportedAndImported(f.app.worksheet(), false, {}, &document);
    // The snapshot of the first import must equal the snapshot after export and re-import.
    EXPECT_EQ(again, test::WorksheetSnapshot(f.app.worksheet()));
    EXPECT_EQ(SchemaFaults(document), std::vector<std::string>{});
    ++roundTrips;
  }
  // The corpus test pins 23 files, three of them refused, which leaves 20 that must make the round
  // trip. A file added to or dropped from the corpus changes this count.
  EXPECT_EQ(roundTrips, 20u) << "the corpus files that import without a stop";
}

// Pins the whole exported text of one fixture in SRM against a golden file, including the units
// and number formats.
TEST(BeerXmlExport, TheDocumentInTheStandardsUnits) {
  auto fx = test::StartApp(false, test::kLibrary);
  LoadRecipeDocument(kFixtures / "recipe_every_table_as_saved.xml", 0, fx->app.worksheet());
  // Regenerate with ZY_UPDATE_GOLDEN=1 and read the diff.
  test::ExpectGolden(BeerXmlDocument(fx->app.worksheet(), "10"), "beerxml_every_table.xml");
}

TEST(BeerXmlExport, AValueThatIsNoNumberStopsTheExportAndKeepsTheFile) {
  auto fx = test::StartApp(false, test::kLibrary);
  RecipeWorksheet& w = fx->app.worksheet();
  LoadRecipeDocument(kFixtures / "recipe_every_table_as_saved.xml", 0, w);
  // A comma decimal is not a number to ParseNumber. Row 2 is the "Cascade" hop that the expected
  // message names.
  w.boilHops.SetCell(hop_col::kAlpha, 2, "5,5");
  fs::path file = fx->dir / "beer.xml";
  // The file already holds text, so the test can see whether a failed export overwrote it.
  test::WriteFile(file, "earlier");
  try {
    ExportBeerXml(file, w, "10");
    ADD_FAILURE() << "exported";
  } catch (const NumberFormatError& e) {
    // The message names the bad text, then the element, the record, its row number and its name.
    EXPECT_EQ(std::string(e.what()),
              "«5,5» не является числом\nЭкспорт в BeerXML: элемент <ALPHA> записи <HOP> № 2 «Cascade»");
  }
  // The earlier content must survive, so a failing value has to stop the export before anything is
  // written.
  EXPECT_EQ(test::ReadFile(file), "earlier");
}

}  // namespace
}  // namespace zy
