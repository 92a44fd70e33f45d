// zymarta-cli export-beerxml end to end: the recipe written as BeerXML, which
// the program itself imports back with the same figures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/run_cli.h"
#include "support/test_support.h"

namespace zy {
namespace {

using test::RunCli;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Fixture directory whose path is compiled in; it holds the recipe saved with every table filled.
const std::filesystem::path kFixtures = ZY_FIXTURES;

// The recipe is exported and both files go through calc with the same data directory, so any
// figure that changes on the way through BeerXML shows up as a mismatch. The name mixes Cyrillic,
// an ampersand and angle brackets, so escaping must round-trip as well.
TEST(CliExportBeerXml, WritesTheRecipeThatImportsBackWithItsFigures) {
  test::TempDir dir;
  std::string data = (dir / "home").string();
  std::string recipe = (kFixtures / "recipe_every_table_as_saved.xml").string();
  std::string beer = (dir / "beer.xml").string();
  test::CliRun exported = RunCli({"export-beerxml", "--data-dir", data, recipe, "-o", beer});
  ASSERT_EQ(exported.status, 0) << exported.err;
  // The exported file opens with a UTF-8 XML declaration and a RECIPES root, with CRLF line ends.
  EXPECT_THAT(test::ReadFile(beer), StartsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<RECIPES>\r\n"));

  test::CliRun original = RunCli({"calc", "--data-dir", data, recipe});
  test::CliRun imported = RunCli({"calc", "--data-dir", data, "--beerxml", beer});
  ASSERT_EQ(imported.status, 0) << imported.err;
  // Each figure is checked against both outputs, so a value that calc prints differently for the
  // two sources fails here.
  for (const char* figure : {R"("og":"1.06")", R"("fg":"1.013")", R"("ibu":"30.01")", R"("colour":"10.9")",
                             R"("abv":"6.38")", R"("name":"Янтарный эль & <Mittelfrüh>")"}) {
    EXPECT_THAT(original.out, HasSubstr(figure));
    EXPECT_THAT(imported.out, HasSubstr(figure));
  }
}

TEST(CliExportBeerXml, RefusesWhatItCannotDo) {
  test::TempDir dir;
  std::string data = (dir / "home").string();
  std::string beer = (dir / "beer.xml").string();
  // Without -o the command is a usage error, exit status 64.
  EXPECT_EQ(RunCli({"export-beerxml", "--data-dir", data, "recipe.xml"}).status, 64) << "no -o";
  // A recipe path that does not exist gives exit status 2, and the check below requires that no
  // output file is left behind.
  test::CliRun missing = RunCli({"export-beerxml", "--data-dir", data, (dir / "none.xml").string(), "-o", beer});
  EXPECT_EQ(missing.status, 2);
  EXPECT_FALSE(std::filesystem::exists(beer));
}

}  // namespace
}  // namespace zy
