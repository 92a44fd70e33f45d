// The BeerXML files real programs wrote, each imported through ImportBeerXml
// with its outcome pinned: imported (with what landed where, and whether the
// recalculation went through) or refused with its message. None may crash or hang.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "documents/beerxml_import.h"
#include "platform/user_error.h"
#include "support/app_fixture.h"

namespace zy {
namespace {

// The corpus directory comes from the ZY_BEERXML_CORPUS build macro. Both the test below and the
// export round trip read every ".xml" file in it.
const std::filesystem::path kCorpus = ZY_BEERXML_CORPUS;

// A file pinned as imported sets `name` and `rows` and leaves `refusal` null. A file pinned as
// refused sets both to nullptr and gives the exact message instead. The test checks both sides, so
// a pinned refusal that imports fails, and so does a pinned import that is refused.
struct Outcome {
  const char* file;
  // Imported and recalculated: the recipe's name and its rows as "grains/boil hops/dry hops/miscs/rests".
  const char* name;
  const char* rows;
  // Refused, the worksheet untouched: the message.
  const char* refusal = nullptr;
};

// Counts come from IngredientRows for the four ingredient tables and from the mash's RestCount.
// For example, "3/3/1/2/2" means three grain rows, three boil hops, one dry hop, two miscs and two
// rests.
std::string Rows(const RecipeWorksheet& w) {
  return std::to_string(w.IngredientRows(WorksheetTable::Grains)) + "/" +
         std::to_string(w.IngredientRows(WorksheetTable::BoilHops)) + "/" +
         std::to_string(w.IngredientRows(WorksheetTable::DryHops)) + "/" +
         std::to_string(w.IngredientRows(WorksheetTable::Miscs)) + "/" + std::to_string(w.mash().RestCount());
}

TEST(BeerXmlCorpus, EveryFileImportsOrIsRefusedWithItsMessage) {
  // Entries are matched to directory files by exact file name, so their order here does not
  // matter.
  const Outcome outcomes[] = {
      {"beersmith-beerxml-standard-examples-4-recipes.xml", "Burton Ale", "3/3/1/2/2"},
      {"beersmith2-dr-smurtos-golden-ale-crlf.xml", "Dr Smurto's Golden Ale", "4/3/0/1/2"},
      {"beersmith2-muddy-pig-oatmeal-stout-extract.xml", "Muddy Pig Oatmeal Stout", "4/3/0/1/0"},
      {"beersmith2-rr-summer-bitter-plato-units.xml", "RR Summer Bitter", "2/3/0/0/2"},
      {"beertools-pro-clark-kent-cr-line-endings.xml", "Clark Kent", "4/1/0/0/0"},
      {"brewbuddy-dutch-132-recipes-large.xml", "Dunkelweizen", "6/1/0/0/1"},
      {"brewers-friend-tubbs-ii-leaf-dry-hop-10080.xml", "Tubbs II", "4/2/1/0/0"},
      // Every child of a list is an entry, a stray <NONSTANDARD> among the fermentables too.
      {"brewers-friend-vanilla-cream-ale-misc-bottling.xml", nullptr, nullptr,
       "«» не является числом\nФайл «brewers-friend-vanilla-cream-ale-misc-bottling.xml», элемент <COLOR> записи "
       "<NONSTANDARD> № 1"},
      {"brewfather-philter-xpa-misc-sparge.xml", "Philter XPA - Clone", "4/2/4/8/3"},
      {"brewfather-rivers-of-blood-misc-primary-bottling.xml", "Rivers of Blood", "5/5/0/10/5"},
      {"brewfather-tag-team-ipa-german-char-refs.xml", "TAG TEAM IPA", "4/3/2/0/4"},
      {"brewtarget-2011-default-recipes-10-recipes.xml", "American IPA - SN Celebration Ale", "5/5/3/0/0"},
      {"brewtarget-coffee-stout-iso-8859-1.xml", "Coffee Stout", "4/2/0/1/2"},
      {"brewtarget-katajanjoulu-first-wort-mash-hop.xml", "Katajanjoulu", "6/5/0/6/0"},
      {"brewtoad-lumberyard-ipa-extract-bom.xml", "Lumberyard IPA (Extract)", "3/4/1/1/0"},
      {"brewtoad-up-late-or-early-misc-keg-no-mash.xml", "Up Late or Early", "2/3/0/1/0"},
      {"joliebulle-blanche-french-no-declaration.xml", "Blanche", "3/2/0/2/2"},
      // Hops without a use: 105 minutes in a 90-minute boil counts as a dry hop.
      {"joliebulle-early-celebration-ale-odd-empty-values.xml", "SN Celebration Ale (IPA)", "5/7/1/0/0"},
      {"kleiner-brauhelfer-almtaler-weizen-first-wort.xml", "*Almtaler Weizen", "3/2/0/0/4"},
      {"picobrew-zymatic-simcoe-ipa-crlf.xml", "Simcoe IPA", "2/3/0/0/4"},
      {"qbrew-0.4.1-essai-empty-hops-yeasts.xml", nullptr, nullptr,
       "«» не является числом\nФайл «qbrew-0.4.1-essai-empty-hops-yeasts.xml», элемент <BOIL_TIME>"},
      {"unidentified-german-site-ipl-comet-whirlpool.xml", nullptr, nullptr,
       "«» не является числом\nФайл «unidentified-german-site-ipl-comet-whirlpool.xml», элемент <TIME> записи <HOP> "
       "№ 3 «Hallertauer Comet»"},
      {"unidentified-oatmeal-stout-og-1059-grain-temp-unknown.xml", "Oatmeal Stout no. 1", "5/1/0/1/2"},
  };
  std::vector<std::string> files;
  ASSERT_TRUE(std::filesystem::is_directory(kCorpus))
      << "no BeerXML corpus at " << kCorpus << " (set ZYMARTA_BEERXML_CORPUS)";
  // Only ".xml" files count; the sort keeps the order of the traced failures stable from run to
  // run.
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus))
    if (entry.path().extension() == ".xml") files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  // A pinned file that is missing or renamed fails here. Without this check the directory loop
  // below would simply never reach it, and its outcome would go unchecked.
  for (const Outcome& o : outcomes) EXPECT_TRUE(std::filesystem::exists(kCorpus / o.file)) << o.file;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    // Each file gets a fresh application, so one import's worksheet cannot leak into the next
    // check.
    test::AppFixture f;
    RecipeWorksheet& w = f.app.worksheet();
    // Taken before the import, so a refusal can be checked for leaving every row and field
    // unchanged.
    std::vector<std::string> before = test::WorksheetSnapshot(w);
    const Outcome* pinned = nullptr;
    for (const Outcome& o : outcomes)
      if (file == o.file) pinned = &o;
    // A corpus file with no pinned outcome is a failure of its own and is not imported.
    if (!pinned) {
      ADD_FAILURE() << "no outcome pinned for " << file;
      continue;
    }
    try {
      ImportBeerXml(kCorpus / file, 0, w);
      // If a file pinned as refused imports, this fails. The name and rows are then compared
      // against "" and fail as well, showing what did land.
      EXPECT_EQ(pinned->refusal, nullptr) << "imported";
      EXPECT_EQ(w.recipeName.text, pinned->name ? pinned->name : "");
      EXPECT_EQ(Rows(w), pinned->rows ? pinned->rows : "");
    } catch (const UserError& e) {
      // A file pinned as imported that is refused is compared against "", so the failure prints
      // the actual message.
      EXPECT_EQ(e.what(), std::string(pinned->refusal ? pinned->refusal : "")) << "refused or stopped";
      // A refusal must leave the worksheet exactly as the fresh application had it.
      EXPECT_EQ(test::WorksheetSnapshot(w), before);
    }
  }
}

}  // namespace
}  // namespace zy
