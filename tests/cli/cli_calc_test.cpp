// zymarta-cli calc end to end: the built program run on fixture files, its
// exit status, its JSON line and its error output.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cli/run_cli.h"
#include "platform/text_file.h"
#include "support/test_support.h"

namespace zy {
namespace {

using test::CliRun;
using test::ReadFile;
using test::RunCli;
using test::TempDir;
using test::WriteFile;
using ::testing::HasSubstr;

const std::filesystem::path kFixtures = ZY_FIXTURES;
// The recipe with every table filled; the tests that need a broken input derive it from this file.
const std::filesystem::path kRecipe = kFixtures / "recipe_every_table_as_saved.xml";

// The output must be exactly one line.
void ExpectOneLine(const std::string& out) {
  // An ASSERT inside a void helper only returns from the helper. The calling test goes on, with
  // the failure recorded.
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), '\n');
  // With one line ending in its newline, the first '\n' is at the last index; an earlier one means
  // a second line.
  EXPECT_EQ(out.find('\n'), out.size() - 1) << "more than one line";
}

// The recipe file with one text replaced (texts in UTF-8), written into `dir`.
std::filesystem::path RecipeWith(const TempDir& dir, std::string_view from, std::string_view to) {
  // The recipe files are in windows-1251, so both the searched text and its replacement are
  // converted from UTF-8. Only the first occurrence is replaced.
  std::string bytes = ReadFile(kRecipe);
  std::string f = Utf8ToCp1251(from);
  size_t at = bytes.find(f);
  // A text that is not found fails the test, but the file is still written unchanged, so the run
  // goes on with the unmodified recipe.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) bytes.replace(at, f.size(), Utf8ToCp1251(to));
  WriteFile(dir / "recipe.xml", bytes);
  return dir / "recipe.xml";
}

// --- Tests ---------------------------------------------------------------------
// The JSON lines are compared with golden files in tests/fixtures; ZY_UPDATE_GOLDEN=1
// writes them anew.

TEST(CliCalc, GoodRecipePrintsTheWorksheetAsOneJsonLine) {
  TempDir data;
  // The data directory is fresh and empty; the program creates its files in it.
  CliRun run = RunCli({"calc", "--data-dir", data.path().string(), kRecipe.string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  ExpectOneLine(run.out);
  test::ExpectGolden(run.out, "cli_calc_every_table.json");
}

// Each case spoils one number so that it no longer parses. The run then exits with 1 and the
// error, yet still prints exactly one JSON line, holding the worksheet as far as the recalculation
// got.
TEST(CliCalc, ANumberThatIsNotOneExits1WithTheWorksheetAsItStands) {
  const struct {
    const char* what;
    const char* from;
    const char* to;
    const char* error;
    const char* golden;
  } cases[] = {
      // The recalculation stops at the hops: the file's values are filled in, the colour already recomputed.
      {"hop time", "<hoptime>60</hoptime>", "<hoptime>60.5</hoptime>", "«60.5» не является целым числом",
       "cli_calc_stopped_at_hop_time.json"},
      // The batch size is read before anything is filled: the worksheet stays as start-up left it.
      {"batch size", "<part>20</part>", "<part>20 л</part>", "«20 л» не является числом",
       "cli_calc_stopped_at_batch_size.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data, in;
    // Here the recipe comes before --data-dir, so the command is expected to accept its options in
    // either order.
    CliRun run = RunCli({"calc", RecipeWith(in, c.from, c.to).string(), "--data-dir", data.path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(c.error));
    ExpectOneLine(run.out);
    test::ExpectGolden(run.out, c.golden);
  }
}

TEST(CliCalc, UnreadableFileExits2WithoutJson) {
  TempDir data, in;
  WriteFile(in / "text.xml", Utf8ToCp1251("Солод 5 кг, хмель 35 г\r\n"));
  // Cutting the file at 700 bytes ends the XML in the middle of the document.
  WriteFile(in / "truncated.xml", ReadFile(kRecipe).substr(0, 700));
  // A pipe once blocked the run for ever, /dev/zero grew it past 3 GB.
  ASSERT_EQ(::mkfifo((in / "x.xml").c_str(), 0600), 0);
  WriteFile(in / "huge.xml", "");
  // The file is extended with zero bytes to 80 << 20 = 83,886,080 bytes (80 MB), above the 64 MB
  // limit the message states, without writing the data itself.
  std::filesystem::resize_file(in / "huge.xml", size_t{80} << 20);
  const struct {
    std::filesystem::path file;
    const char* error;
  } cases[] = {
      {in / "text.xml", "Ошибка XML"},
      {in / "truncated.xml", "Ошибка XML"},
      {in / "missing.xml", "missing.xml»: нет такого файла или папки"},
      {in / "x.xml", "x.xml»: это не обычный файл"},
      {"/dev/zero", "«/dev/zero»: это не обычный файл"},
      {in / "huge.xml", "huge.xml» слишком велик (80 МБ): программа открывает файлы до 64 МБ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    CliRun run = RunCli({"calc", "--data-dir", data.path().string(), c.file.string()});
    EXPECT_EQ(run.status, 2);
    // Exit status 2 means nothing at all on standard output, not even a partial worksheet.
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr(c.error));
  }
}

TEST(CliCalc, WrongCommandLineExits64) {
  // The lists are: no command, a command without its recipe, --data-dir without a value, an
  // unknown option and an unknown command. Each gives 64 and the usage text on standard error.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"calc"}, {"calc", "--data-dir"}, {"calc", "--colour", kRecipe.string()}, {"brew", kRecipe.string()}}) {
    CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr("zymarta-cli calc"));
  }
}

TEST(CliCalc, DataDirIsCreatedWithItsFiles) {
  TempDir parent;
  // Two nested directories that do not exist yet, with non-ASCII names; the whole path has to be
  // created.
  std::filesystem::path data = parent / "новая" / "папка";
  CliRun run = RunCli({"calc", "--data-dir", data.string(), kRecipe.string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(std::filesystem::is_directory(data / "temp"));
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "ZySettings.xml"));
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "ZyData.xml"));
  // The output matches the golden file of the run in an empty temporary directory, so new settings
  // files give the same worksheet.
  test::ExpectGolden(run.out, "cli_calc_every_table.json");
}

TEST(CliCalc, SettingsOfTheDataDirApply) {
  // EBC, a dead volume of 2 litres and 10 % boil-off: the colours, the working volume and the bitterness follow.
  TempDir data;
  // A settings file holding only these four tags, in windows-1251 like the program's own files.
  WriteCp1251Lines(data / "ZySettings.xml",
                   {"<?xml version=\"1.0\" encoding=\"windows-1251\"?><settings><procboil>10</procboil>"
                    "<bruh>2</bruh><srmebc>ebc</srmebc><batchSize>20</batchSize></settings>"});
  CliRun run = RunCli({"calc", "--data-dir", data.path().string(), kRecipe.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  test::ExpectGolden(run.out, "cli_calc_ebc_dead_volume.json");
}

TEST(CliCalc, StartUpErrorExits1AfterPrintingTheRecipe) {
  TempDir data;
  // The settings file is cut off before its closing tag.
  WriteFile(data / "ZySettings.xml", "<settings><batchSize>20</batchSize>");
  CliRun run = RunCli({"calc", "--data-dir", data.path().string(), kRecipe.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("ZySettings.xml"));
  // The recipe is still computed and printed as with the default settings, and the broken settings
  // file is left exactly as it was.
  test::ExpectGolden(run.out, "cli_calc_every_table.json");
  EXPECT_EQ(ReadFile(data / "ZySettings.xml"), "<settings><batchSize>20</batchSize>");
}

// --- Controller export -------------------------------------------------------

const std::filesystem::path kPivo = kFixtures / "recipe_pivo_controllers.xml";

TEST(CliControllers, MashtronPrintsTheTextLine) {
  TempDir data;
  CliRun run = RunCli({"mashtron", "--data-dir", data.path().string(), kPivo.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // The recipe's name comes first, then its values separated by commas, ending in a semicolon.
  EXPECT_EQ(run.out, "Pivo,3,67,72,76,60,20,5,60,3,60,15,5;\n");
  EXPECT_EQ(run.err, "");

  // The empty recipe's rest count is outside the range the message allows, so the run exits with 1
  // and prints nothing.
  run = RunCli({"mashtron", "--data-dir", data.path().string(), (kFixtures / "recipe_empty_as_saved.xml").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Кол-во пауз не соответствует инструкции mashtron! 2-5шт.\n");
}

TEST(CliControllers, KettlenetPrintsUploadMashAndBoilRequests) {
  TempDir data;
  CliRun run = RunCli({"kettlenet", "--data-dir", data.path().string(), kPivo.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "/saverec.htm?nr=1&name=Pivo&P0=62&P1=67&P2=72&P3=76&P4=&P5=&P6=60&P7=20&P8=5&P9=&P10=&P11=60&P12=60&"
            "P13=15&P14=5&P15=&P16=&\n"
            "/upiv.htm?P=1&TZ=62&T1=67&T2=72&T3=76&T4=&T5=&V1=60&V2=20&V3=5&V4=&V5=&\n"
            "/upiv.htm?P=20&VV=60&H1=60&H2=15&H3=5&H4=&H5=&\n");

  // --slot sets the nr of the save request; without it the number is 1.
  run = RunCli({"kettlenet", "--slot", "12", "--data-dir", data.path().string(), kPivo.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, ::testing::StartsWith("/saverec.htm?nr=12&name=Pivo&P0=62&"));

  // 0, 13 and a non-number are each refused as a wrong command line.
  for (const char* slot : {"0", "13", "x"})
    EXPECT_EQ(RunCli({"kettlenet", "--slot", slot, kPivo.string()}).status, 64) << slot;
}

TEST(CliControllers, KettlenetStopsOnAFirstRestThatIsNotAWholeNumber) {
  TempDir data;
  std::string recipe = ReadFile(kPivo);
  // 12 is the length of "<zatirgr>67<", so exactly that text is replaced. A half degree in the
  // first rest makes the whole export fail with nothing printed.
  recipe.replace(recipe.find("<zatirgr>67<"), 12, "<zatirgr>67.5<");
  WriteFile(data / "recipe.xml", recipe);
  CliRun run = RunCli({"kettlenet", "--data-dir", data.path().string(), (data / "recipe.xml").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "«67.5» не является целым числом\n");
}

}  // namespace
}  // namespace zy
