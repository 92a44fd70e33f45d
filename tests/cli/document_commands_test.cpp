// zymarta-cli report, html, import and calc --beerxml end to end: the built
// program on fixture files, its output compared with golden files.
//
// Golden files are whole outputs of the program. To regenerate them after a
// deliberate change, run
//   ZY_UPDATE_GOLDEN=1 build/bin/test_cli --gtest_filter='CliDocuments*'
// and review the diff of tests/fixtures before committing it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "cli/run_cli.h"
#include "platform/text_file.h"
#include "settings/settings_document.h"
#include "support/jpeg_decode.h"
#include "support/test_support.h"

namespace zy {
namespace {

using test::ReadFile;
using test::RunCli;
using test::TempDir;
using test::WriteFile;
using ::testing::HasSubstr;

const std::filesystem::path kFixtures = ZY_FIXTURES;
const std::filesystem::path kCorpus = ZY_BEERXML_CORPUS;
const std::string kFullRecipe = (kFixtures / "recipe_every_table_as_saved.xml").string();
// The recipe saved with no table filled.
const std::string kEmptyRecipe = (kFixtures / "recipe_empty_as_saved.xml").string();

// getenv only tests whether the variable is present, so any value, even 0, rewrites the golden
// file before the comparison, which then passes.
void ExpectGolden(const std::string& actual, std::string_view name) {
  if (std::getenv("ZY_UPDATE_GOLDEN")) WriteFile(kFixtures / name, actual);
  EXPECT_EQ(actual, ReadFile(kFixtures / name)) << "golden file " << name;
}

// A program directory `name` whose settings file has these replacements made.
std::string DataDir(const TempDir& dir, std::string_view name = "home",
                    std::initializer_list<std::pair<std::string, std::string>> changes = {}) {
  // Each name gets its own subdirectory, so several program directories can share one TempDir.
  std::filesystem::path home = dir / name;
  std::filesystem::create_directories(home);
  std::vector<std::string> lines = DefaultSettingsLines();
  // Each replacement changes the first occurrence in every line that holds it. A text that no line
  // holds is skipped without a failure, unlike in FullRecipeWith.
  for (const auto& [from, to] : changes)
    for (std::string& line : lines)
      if (size_t at = line.find(from); at != std::string::npos) line.replace(at, from.size(), to);
  WriteCp1251Lines(home / "ZySettings.xml", lines);
  return home.string();
}

// The full recipe with one text replaced (texts in UTF-8), written into `dir`.
std::string FullRecipeWith(const TempDir& dir, std::string_view from, std::string_view to) {
  std::string bytes = ReadFile(kFullRecipe);
  std::string f = Utf8ToCp1251(from);
  size_t at = bytes.find(f);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) bytes.replace(at, f.size(), Utf8ToCp1251(to));
  WriteFile(dir / "recipe.xml", bytes);
  return (dir / "recipe.xml").string();
}

TEST(CliDocuments, ReportPrintsOneStyledLineAJsonObject) {
  TempDir dir;
  const struct {
    const char* golden;
    std::string home;
    std::string recipe;
  } cases[] = {
      {"report_every_table.jsonl", DataDir(dir, "srm"), kFullRecipe},
      {"report_empty.jsonl", DataDir(dir, "srm"), kEmptyRecipe},
      {"report_every_table_ebc.jsonl", DataDir(dir, "ebc", {{"<srmebc>srm</srmebc>", "<srmebc>ebc</srmebc>"}}),
       kFullRecipe},
      // G = 5, r = 3, B = 60, E = 2, W = 20 + 1: 15 l to mash, 13.5 l to sparge.
      {"report_water_example.jsonl",
       DataDir(dir, "water",
               {{"<procboil>10</procboil>", "<procboil>2</procboil>"}, {"<bruh>0</bruh>", "<bruh>1</bruh>"}}),
       FullRecipeWith(dir, "<hydromodule>3.5</hydromodule>", "<hydromodule>3</hydromodule>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    test::CliRun run = RunCli({"report", "--data-dir", c.home, c.recipe});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ExpectGolden(run.out, c.golden);
  }
  // This reads the golden file itself, so a regenerated file keeps being checked against the
  // hand-worked water line: 5 kg of grain at 3 l/kg gives the 15 l to mash.
  EXPECT_THAT(ReadFile(kFixtures / "report_water_example.jsonl"),
              HasSubstr("{\"text\":\"Вода на затирание 15 л, вода на промывку 13.5 л\",\"style\":\"normal\"}\n"));
}

TEST(CliDocuments, ReportStoppedAtTheWaterLineKeepsTheLinesBeforeIt) {
  TempDir dir;
  // Only the water line reads the water-to-grain ratio.
  test::CliRun run = RunCli({"report", "--data-dir", DataDir(dir),
                             FullRecipeWith(dir, "<hydromodule>3.5</hydromodule>", "<hydromodule>3:1</hydromodule>")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "«3:1» не является числом\n");
  std::string golden = ReadFile(kFixtures / "report_every_table.jsonl");
  // The expected output is the golden report cut just before the water line.
  std::string before = golden.substr(0, golden.find("{\"text\":\"Вода на затирание"));
  size_t ratio = before.find("3.5 л/кг");
  ASSERT_NE(ratio, std::string::npos);
  // An earlier line prints the ratio as typed, so its 3 characters "3.5" become "3:1".
  EXPECT_EQ(run.out, before.replace(ratio, 3, "3:1"));
}

TEST(CliDocuments, HtmlWritesThePageAndAJpegOfTheChart) {
  const struct {
    const char* golden;
    std::string recipe;
  } cases[] = {
      {"page_empty.html", kEmptyRecipe},
      {"page_every_table.html", kFullRecipe},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    TempDir dir;
    std::string home = DataDir(dir);
    // The fixed --stamp names the chart picture, so its path is known in advance: "j", the stamp
    // and ".jpg" in the temp directory of the program directory. The program prints that path.
    test::CliRun run =
        RunCli({"html", "--data-dir", home, "--stamp", "210801130509", c.recipe, "-o", (dir / "p.html").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    std::string picture = home + "/temp/j210801130509.jpg";
    EXPECT_EQ(run.out, picture + "\n");
    // The golden page has the program directory as {HOME}.
    std::string page = ReadFile(dir / "p.html");
    // The page embeds the absolute path of the program directory, which differs from run to run;
    // every occurrence is replaced before the comparison.
    for (size_t at; (at = page.find(home)) != std::string::npos;) page.replace(at, home.size(), "{HOME}");
    ExpectGolden(page, c.golden);

    test::DecodedJpeg jpeg = test::DecodeJpeg(ReadFile(picture));
    ASSERT_TRUE(jpeg.ok) << jpeg.error;
    EXPECT_EQ(jpeg.width, 473);
    EXPECT_EQ(jpeg.height, 302);
    EXPECT_FALSE(jpeg.progressive);
  }
  std::string empty = ReadFile(kFixtures / "page_empty.html");
  size_t lines = 0;
  for (size_t at = 0; (at = empty.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  // Counting "\r\n" pairs checks that the golden page keeps CRLF line ends: 31 of them on the
  // empty page.
  EXPECT_EQ(lines, 31u);
}

TEST(CliDocuments, HtmlWithoutAPageOrWithABadStampIsAWrongCommandLine) {
  TempDir dir;
  // The first command has no -o page. The second stamp has 10 digits, where the accepted one has
  // 12.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"html", kFullRecipe},
                                               {"html", "--stamp", "2108011305", kFullRecipe, "-o", "p.html"}}) {
    test::CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 64);
    EXPECT_THAT(run.err, HasSubstr("zymarta-cli html"));
  }
}

TEST(CliDocuments, BeerXmlIsImportedByCalcReportAndImport) {
  TempDir dir;
  std::string home = DataDir(dir);
  std::string beer = (kCorpus / "brewers-friend-tubbs-ii-leaf-dry-hop-10080.xml").string();

  // calc and report read BeerXML through --beerxml, while import takes the file as its plain
  // argument.
  test::CliRun calc = RunCli({"calc", "--data-dir", home, "--beerxml", beer});
  EXPECT_EQ(calc.status, 0) << calc.err;
  EXPECT_THAT(calc.out, HasSubstr("\"name\":\"Tubbs II\""));
  EXPECT_THAT(calc.out, HasSubstr("\"dry_hops\":[{\"use\":\"\",\"name\":\"El Dorado\",\"alpha\":\"4\",\"grams\":\"72\","
                                  "\"day\":\"7\""));

  test::CliRun report = RunCli({"report", "--data-dir", home, "--beerxml", beer});
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_THAT(report.out, HasSubstr("20 гр хмеля El Dorado (альфа: 13.2) за 1 минут до конца варки"));

  // The imported recipe saved as the program's own file.
  test::CliRun import = RunCli({"import", "--data-dir", home, beer, "-o", (dir / "tubbs.xml").string()});
  // import prints nothing; it writes the recipe in the program's own format to the -o file.
  EXPECT_EQ(import.status, 0) << import.err;
  EXPECT_EQ(import.out, "");
  ExpectGolden(ReadFile(dir / "tubbs.xml"), "import_tubbs_ii.xml");
}

TEST(CliDocuments, ARefusedImportSavesNothing) {
  TempDir dir;
  std::string home = DataDir(dir);
  std::string beer = (kCorpus / "unidentified-german-site-ipl-comet-whirlpool.xml").string();
  test::CliRun import = RunCli({"import", "--data-dir", home, beer, "-o", (dir / "ipl.xml").string()});
  // The import stops at the first hop with an unreadable time. It exits with 1 and names the file,
  // the element and the record, and writes no file.
  EXPECT_EQ(import.status, 1);
  EXPECT_EQ(import.err,
            "«» не является числом\nФайл «unidentified-german-site-ipl-comet-whirlpool.xml», элемент <TIME> записи "
            "<HOP> № 3 «Hallertauer Comet»\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "ipl.xml"));

  // The program's own recipe file holds no BeerXML recipe, so the import exits with 2 and saves
  // nothing.
  test::CliRun notXml = RunCli({"import", "--data-dir", home, kFullRecipe, "-o", (dir / "r.xml").string()});
  EXPECT_EQ(notXml.status, 2);
  EXPECT_THAT(notXml.err, HasSubstr("нет рецепта BeerXML"));
  EXPECT_FALSE(std::filesystem::exists(dir / "r.xml"));
}

}  // namespace
}  // namespace zy
