// The recipe file: what the writer puts on disk, what the reader makes of it,
// and what a failed read or save leaves behind.

#include "documents/recipe_document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <functional>

#include "platform/text_file.h"
#include "platform/user_error.h"
#include "support/app_fixture.h"

namespace zy {
namespace {

using test::AppFixture;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;
using ::testing::HasSubstr;

// Both Fixture and ExpectGolden work under this directory, so with ZY_UPDATE_GOLDEN set, golden
// files are rewritten in the source tree's fixtures and not in a copy.
const std::filesystem::path kFixtures = ZY_FIXTURES;

// A recipe in the form the program saves it: every table filled, three rests,
// a mash comment with an empty line, a name with "&", "<", ">", Cyrillic and
// a character windows-1251 lacks (&#252;), the derived values as computed.
constexpr std::string_view kEveryTable = "recipe_every_table_as_saved.xml";

// Returns the raw bytes in the file's code page with no decoding, so comparisons against it are
// byte comparisons.
std::string Fixture(std::string_view name) { return ReadFile(kFixtures / name); }

// Golden files are whole outputs of the program. To regenerate them after a
// deliberate change of the format or of a computation, run
//   ZY_UPDATE_GOLDEN=1 build/bin/test_documents
// and review the diff of tests/fixtures before committing it.
void ExpectGolden(const std::string& actual, std::string_view name) {
  // With the variable set, the golden file is overwritten with the actual output before the
  // comparison, so the check below passes trivially; it only tests anything when the variable is
  // unset.
  if (std::getenv("ZY_UPDATE_GOLDEN")) WriteFile(kFixtures / name, actual);
  EXPECT_EQ(actual, Fixture(name)) << "golden file " << name;
}

// The recipe file's bytes with one text replaced (texts given in UTF-8).
std::string With(std::string bytes, std::string_view from, std::string_view to) {
  // The recipe file is stored in windows-1251, so both texts are converted first; Cyrillic given
  // in UTF-8 would never be found in the bytes.
  std::string f = Utf8ToCp1251(from), t = Utf8ToCp1251(to);
  size_t at = bytes.find(f);
  // A missing text records a failure but still returns the bytes unchanged, so the case goes on
  // and its other expectations are reported too.
  if (at == std::string::npos) {
    ADD_FAILURE() << "the fixture holds no " << from;
    return bytes;
  }
  // Only the first occurrence is replaced; a fixture text that appears twice changes only its
  // earliest copy.
  return bytes.replace(at, f.size(), t);
}

// Collects the cells of rows 1 to RowCount() - 2, leaving out row 0 and the final row; a grid of 4
// rows gives rows 1 and 2.
std::vector<std::string> Column(const TextGrid& g, int col) {
  std::vector<std::string> cells;
  for (int r = 1; r <= g.RowCount() - 2; ++r) cells.push_back(g.Cell(col, r));
  return cells;
}

// --- Writer ------------------------------------------------------------------

TEST(RecipeFileWriter, EmptyRecipeSavesAsThirtyLinesOfWindows1251) {
  AppFixture f;
  TempDir out;
  WriteRecipeDocument(out / "new.xml", f.app.worksheet());
  std::string bytes = ReadFile(out / "new.xml");

  ExpectGolden(bytes, "recipe_empty_as_saved.xml");
  size_t lines = 0;
  // Every LF must be preceded by CR; the count of LFs is the line count checked below.
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') {
      ++lines;
      EXPECT_EQ(bytes[i - 1], '\r') << "line " << lines << " ends without CR";
    }
  EXPECT_EQ(lines, 30u);
  // The last 11 bytes are exactly "</recipe>\r\n", so the file ends with a CRLF and nothing after
  // it.
  EXPECT_EQ(bytes.substr(bytes.size() - 11), "</recipe>\r\n");
  // The default name "Zymarta Rus рус" in the code page, not in UTF-8.
  EXPECT_THAT(bytes, HasSubstr("<namerecipe>Zymarta Rus \xF0\xF3\xF1</namerecipe>"));
}

TEST(RecipeFileWriter, TextsSurviveAsEntitiesCodePageOrCharacterReferences) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  // ü and the beer mug are not in windows-1251; € is (0x88).
  const std::string name = "Эль & <Пшеница> \"Hallertauer Mittelfrüh\" 🍺 €";
  w.recipeName.text = name;

  // RecipeDocumentBytes gives the bytes the writer would put on disk without touching the file
  // system; they are written out afterward only to feed the reader.
  std::string bytes = RecipeDocumentBytes(w);
  // The quotes stay literal in element text while &, < and > become entities; ü and the mug become
  // decimal character references and € becomes its single code page byte 0x88.
  EXPECT_THAT(bytes, HasSubstr(Utf8ToCp1251("<namerecipe>Эль &amp; &lt;Пшеница&gt; \"Hallertauer Mittelfr") +
                               "&#252;h\" &#127866; \x88</namerecipe>\r\n"));

  TempDir out;
  WriteFile(out / "r.xml", bytes);
  w.N11Click();
  LoadRecipeDocument(out / "r.xml", 0, w);
  EXPECT_EQ(w.recipeName.text, name);
}

TEST(RecipeFileWriter, ControlCharactersStillGiveAReadableFile) {
  // Pasted text may carry characters XML cannot hold at all; the file must
  // still open, so they are written as "?" like any other character that
  // cannot be kept.
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  w.recipeName.text = std::string("Эль\x01\x1F") + "\tтаб";
  // The literal is split because "b" is a hex digit: "\x0Bb" would be read as one escape, not as
  // vertical tab followed by b.
  w.mash().comment = {std::string("a\x0B") + "b"};
  TempDir out;
  WriteRecipeDocument(out / "r.xml", w);

  w.N11Click();
  LoadRecipeDocument(out / "r.xml", 0, w);
  // The two control characters each become "?", while the tab, which XML allows, is kept.
  EXPECT_EQ(w.recipeName.text, "Эль??\tтаб");
  EXPECT_EQ(w.mash().comment, std::vector<std::string>{"a?b"});
}

// A save that fails leaves the file it was to replace as it was, and no
// half-written file beside it.
struct FailedSave {
  // Label shown by SCOPED_TRACE; prepare edits the loaded worksheet, save performs the save, and
  // message is a substring the UserError must contain.
  const char* what;
  std::function<void(RecipeWorksheet&)> prepare;
  std::function<void(const std::filesystem::path&, const RecipeWorksheet&)> save;
  const char* message;
};

// Lowers the soft file size limit so the write fails partway through the new file, then restores
// the old limit and signal handler on both the throwing and the normal path.
void SaveWithFileSizeLimit(const std::filesystem::path& path, const RecipeWorksheet& w) {
  // The disk fills up after 100 bytes of the new file.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // By default SIGXFSZ ends the process when the limit is exceeded; ignoring it makes the write
  // fail with an error the writer can report instead.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered; the hard limit stays, which is what lets the old soft limit be
  // set back afterward.
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  try {
    WriteRecipeDocument(path, w);
  } catch (...) {
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    throw;
  }
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
}

TEST(RecipeFileWriter, FailedSaveKeepsTheOldFile) {
  // The first two cases fail on a colour conversion in EBC mode, the third fails while bytes are
  // being written.
  const FailedSave cases[] = {
      {"EBC colour that is not a number",
       [](RecipeWorksheet& w) {
         w.colourUnit = ColourUnit::Ebc;
         w.colour.text = "тёмный";
       },
       [](const std::filesystem::path& p, const RecipeWorksheet& w) { WriteRecipeDocument(p, w); },
       "«тёмный» не является числом"},
      {"EBC grain colour that is not a number",
       [](RecipeWorksheet& w) {
         w.colourUnit = ColourUnit::Ebc;
         w.colour.text = "20";
         // Row 2 is the second grain of the fixture; its emptied colour gives the message with an
         // empty text between the quotes.
         w.grains.SetCell(grain_col::kColour, 2, "");
       },
       [](const std::filesystem::path& p, const RecipeWorksheet& w) { WriteRecipeDocument(p, w); },
       "«» не является числом"},
      {"disk full", [](RecipeWorksheet&) {}, SaveWithFileSizeLimit, "Не удалось записать файл"},
  };
  // Each case gets a fresh fixture, worksheet and directory, so no case sees files or state left
  // by another.
  for (const FailedSave& c : cases) {
    SCOPED_TRACE(c.what);
    AppFixture f;
    RecipeWorksheet& w = f.app.worksheet();
    LoadRecipeDocument(kFixtures / kEveryTable, 0, w);
    c.prepare(w);
    TempDir out;
    // The old file is not a full recipe; it only has to be recognisable byte for byte after the
    // failed save.
    const std::string old = "<?xml version=\"1.0\"?><recipe><namerecipe>Old</namerecipe></recipe>\r\n";
    WriteFile(out / "recipe.xml", old);

    try {
      c.save(out / "recipe.xml", w);
      ADD_FAILURE() << "the save did not fail";
    } catch (const UserError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
    EXPECT_EQ(ReadFile(out / "recipe.xml"), old);
    size_t files = 0;
    // Exactly one entry, the old recipe, must remain; any extra entry is a leftover of the failed
    // save.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(out.path())) ++files;
    EXPECT_EQ(files, 1u) << "a temporary file was left beside the recipe";
  }
}

TEST(RecipeFileWriter, SaveIntoMissingDirectoryFailsWithTheFileName) {
  AppFixture f;
  TempDir out;
  try {
    WriteRecipeDocument(out / "no-such-dir" / "r.xml", f.app.worksheet());
    ADD_FAILURE() << "the save did not fail";
  } catch (const FileError& e) {
    EXPECT_THAT(e.what(), HasSubstr("r.xml"));
  }
  // The failed save must not create the missing directory on its way.
  EXPECT_FALSE(std::filesystem::exists(out / "no-such-dir"));
}

// --- Round trip ------------------------------------------------------------

TEST(RecipeFileRoundTrip, SavedRecipeReadsBackByteForByte) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  LoadRecipeDocument(kFixtures / kEveryTable, 0, w);
  // The snapshot renders the worksheet as strings, so the reload is compared field by field with
  // what the first load produced.
  std::vector<std::string> loaded = test::WorksheetSnapshot(w);

  TempDir out;
  WriteRecipeDocument(out / "again.xml", w);
  // The saved file must equal the fixture it was loaded from, so the fixture serves as its own
  // golden file.
  ExpectGolden(ReadFile(out / "again.xml"), kEveryTable);

  w.N11Click();
  LoadRecipeDocument(out / "again.xml", 0, w);
  EXPECT_EQ(test::WorksheetSnapshot(w), loaded);
}

TEST(RecipeFileRoundTrip, EditedWorksheetSurvivesSaveAndRead) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  w.recipeName.text = "Сезон & <Ферма> «Ёлка»";
  w.cb1stylesSelect(0);
  w.batchSize.text = "23.5";
  // batchSize is committed right after it is set, before the other fields are changed.
  w.CommitBatchSize();
  w.efficiency.text = "68";
  w.boilTime.text = "75";
  w.fermentationDays.text = "10";
  w.hydromodule.text = "3";
  w.attenuation.text = "82";
  w.yeast.text = "Belle Saison   -   Эль (тем-ра брожения 20-35гр)";
  w.AppendRow(WorksheetTable::Grains, {"", "Pilsner  -  Базовый солод", "1.6", "81", "4.2", "", "X"});
  w.AppendRow(WorksheetTable::Grains, {"", "Пшеничный & ржаной", "2.5", "79", "1.05", "", "X"});
  w.AppendRow(WorksheetTable::BoilHops, {"", "Saaz <CZ>", "3.5", "40", "60", "", "", "Гранулы", "X"});
  w.AppendRow(WorksheetTable::BoilHops, {"", "Hallertauer Mittelfrüh", "4", "25", "5", "", "", "Шишки", "X"});
  w.AppendRow(WorksheetTable::DryHops, {"", "Nelson Sauvin", "12", "35", "4", "", "X"});
  w.AppendRow(WorksheetTable::Miscs, {"", "Кориандр", "Специи", "<за 5 мин>", "12.5", "5", "X"});
  w.mash().AppendRest("50", "15");
  w.mash().AppendRest("65", "60");
  w.mash().comment = {"", "Первая пауза & белковая", "", "<конец>", ""};
  // Derived values are brought up to date before the snapshot, since the load recalculates them
  // and the two snapshots must agree.
  w.Recalculate();
  w.RefreshDryHopTotals();
  std::vector<std::string> edited = test::WorksheetSnapshot(w);

  TempDir out;
  WriteRecipeDocument(out / "saison.xml", w);
  w.N11Click();
  LoadRecipeDocument(out / "saison.xml", 0, w);

  EXPECT_EQ(test::WorksheetSnapshot(w), edited);
  // Leading, trailing and inner empty comment lines must all survive, as must the "&" and the
  // angle brackets.
  EXPECT_EQ(w.mash().comment, (std::vector<std::string>{"", "Первая пауза & белковая", "", "<конец>", ""}));
}

// --- Reader ------------------------------------------------------------------

TEST(RecipeFileReader, ExternalEntitiesAreNotFetched) {
  // Recipes come from anyone: a file must not pull other files of the machine into the worksheet.
  TempDir in;
  WriteFile(in / "secret.txt", "пароль");
  // The DOCTYPE declares an external entity pointing at secret.txt and an internal one with a
  // plain value.
  WriteFile(in / "r.xml",
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
            "<!DOCTYPE recipe [<!ENTITY secret SYSTEM \"file://" +
                (in / "secret.txt").string() +
                "\"><!ENTITY brewer \"Petr\">]>\r\n"
                "<recipe><namerecipe>&secret;|&brewer;</namerecipe><part>20</part></recipe>\r\n");
  AppFixture f;
  try {
    LoadRecipeDocument(in / "r.xml", 0, f.app.worksheet());
    // The file has no <eff>, so the recalculation after filling throws; the name is checked after
    // the catch because it was filled before that.
    ADD_FAILURE() << "a recipe without efficiency recalculated";
  } catch (const NumberFormatError&) {
    // The file was read; the recalculation stopped on the missing efficiency.
  }
  // The external entity expands to nothing and the internal one to its text, giving "|Petr"; the
  // secret's Cyrillic must not appear.
  EXPECT_EQ(f.app.worksheet().recipeName.text, "|Petr");
}

// A read that fails before filling leaves the worksheet exactly as it was:
// the previous recipe, the switches, the view, the mash window.
struct BadFile {
  const char* what;
  // The colour unit is set before the good recipe is loaded; the colour cases use Ebc, the mode in
  // which those reads are expected to fail.
  ColourUnit unit;
  // Builds the bad file from the good fixture's bytes, so each case differs from a readable recipe
  // in one place only.
  std::function<std::string(const std::string&)> bytes;
  const char* message;
};

TEST(RecipeFileReader, UnreadableFileLeavesTheWorksheetAsItWas) {
  // Read once; each case derives its own bytes from this copy.
  const std::string good = Fixture(kEveryTable);
  const BadFile cases[] = {
      {"part not a number", ColourUnit::Srm,
       [](const std::string& b) { return With(b, "<part>20</part>", "<part>двадцать</part>"); },
       "«двадцать» не является числом"},
      {"part empty", ColourUnit::Srm, [](const std::string& b) { return With(b, "<part>20</part>", "<part></part>"); },
       "«» не является числом"},
      {"part missing", ColourUnit::Srm, [](const std::string& b) { return With(b, "<part>20</part>\r\n", ""); },
       "«» не является числом"},
      {"EBC colour not a number", ColourUnit::Ebc,
       [](const std::string& b) { return With(b, "<color>10.9</color>", "<color>янтарный</color>"); },
       "«янтарный» не является числом"},
      {"EBC grain colour empty", ColourUnit::Ebc,
       [](const std::string& b) { return With(b, "<graincolor>60</graincolor>", "<graincolor></graincolor>"); },
       "«» не является числом"},
      {"truncated", ColourUnit::Srm, [](const std::string& b) { return b.substr(0, b.size() / 2); }, "Ошибка XML"},
      {"not XML", ColourUnit::Srm, [](const std::string&) { return Utf8ToCp1251("Пиво светлое, 20 л\r\n"); },
       "Ошибка XML"},
      {"empty file", ColourUnit::Srm, [](const std::string&) { return std::string(); }, "Ошибка XML"},
  };
  // "part missing" removes the element together with its CRLF and must give the same message as an
  // empty element, so absence reads as an empty text.
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    AppFixture f;
    RecipeWorksheet& w = f.app.worksheet();
    w.colourUnit = c.unit;
    LoadRecipeDocument(kFixtures / kEveryTable, 0, w);
    // State a reset would undo.
    w.recipeName.text = "Мой рецепт";
    // These changes are made after the good load so that the snapshot holds state that a reset of
    // the worksheet would lose.
    w.SetDryHopView(true);
    w.SetFixedCalculation(true);
    w.hopPicker.itemIndex = 0;
    std::vector<std::string> before = test::WorksheetSnapshot(w);

    TempDir in;
    WriteFile(in / "bad.xml", c.bytes(good));
    try {
      LoadRecipeDocument(in / "bad.xml", 0, w);
      ADD_FAILURE() << "the read did not fail";
    } catch (const UserError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
    EXPECT_EQ(test::WorksheetSnapshot(w), before);
    // The fixed calculation switch is checked explicitly as well as through the snapshot.
    EXPECT_TRUE(w.fixedCalculation.checked);
  }
}

// A number that is not one names the file and the element it stood in, on a
// line after the standard text: a brewer with a long recipe finds it at once.
TEST(RecipeFileReader, NumberErrorNamesTheFileAndTheElement) {
  struct Case {
    const char* what;
    ColourUnit unit;
    std::string_view from, to;
    const char* message;
  };
  // The values use a letter O for a zero or a comma as the decimal mark, which the reader must
  // reject as numbers.
  const Case cases[] = {
      {"batch size", ColourUnit::Srm, "<part>20</part>", "<part>2O</part>",
       "«2O» не является числом\nФайл «bad.xml», элемент <part>"},
      {"colour in EBC", ColourUnit::Ebc, "<color>10.9</color>", "<color>10,9</color>",
       "«10,9» не является числом\nФайл «bad.xml», элемент <color>"},
      {"second grain's colour in EBC", ColourUnit::Ebc, "<graincolor>60</graincolor>", "<graincolor>6O</graincolor>",
       "«6O» не является числом\nФайл «bad.xml», элемент <graincolor> записи <grain> № 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppFixture f;
    f.app.worksheet().colourUnit = c.unit;
    TempDir in;
    WriteFile(in / "bad.xml", With(Fixture(kEveryTable), c.from, c.to));
    try {
      LoadRecipeDocument(in / "bad.xml", 0, f.app.worksheet());
      ADD_FAILURE() << "the read did not fail";
    } catch (const NumberFormatError& e) {
      // The whole message is compared, not a substring: the standard text, a newline, then the
      // file name and element, with the record and its 1-based number for an element inside a
      // list.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(RecipeFileReader, MissingFileNamesItAndLeavesTheWorksheet) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  LoadRecipeDocument(kFixtures / kEveryTable, 0, w);
  std::vector<std::string> before = test::WorksheetSnapshot(w);
  TempDir in;
  try {
    // The name contains a space and Cyrillic, and must appear in the message as given.
    LoadRecipeDocument(in / "нет такого.xml", 0, w);
    ADD_FAILURE() << "the read did not fail";
  } catch (const FileError& e) {
    EXPECT_THAT(e.what(), HasSubstr("нет такого.xml"));
  }
  EXPECT_EQ(test::WorksheetSnapshot(w), before);
}

TEST(RecipeFileReader, FillsFromAnyRootInAnyOrderWithAnyRecordNames) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  const std::string doc = Utf8ToCp1251(
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
      "<рецепт><aa>70</aa><grains><солод><grainkg>5</grainkg><grainname>Мюнхенский</grainname>"
      "<grainekstr>80</grainekstr><graincolor>9</graincolor></солод></grains>"
      "<part>25</part><namerecipe>Порядок не важен</namerecipe><eff>70</eff><timeboil>60</timeboil></рецепт>");
  // The bytes are passed directly with a file name, so no file has to exist for this read.
  LoadRecipeDocumentBytes(doc, "order.xml", 0, w);

  EXPECT_EQ(w.recipeName.text, "Порядок не важен");
  EXPECT_EQ(w.batchSize.text, "25");
  EXPECT_EQ(w.attenuation.text, "70");
  // The record element is named "солод", not "grain", and the root is "рецепт": the reader goes by
  // the child element names only.
  ASSERT_EQ(w.IngredientRows(WorksheetTable::Grains), 1);
  EXPECT_EQ(w.grains.Cell(grain_col::kName, 1), "Мюнхенский");
  EXPECT_EQ(w.grains.Cell(grain_col::kKg, 1), "5");
  // A single grain row of 5 kg is the whole grist, so its share comes out as 100.
  EXPECT_EQ(w.grains.Cell(grain_col::kShare, 1), "100");
  EXPECT_EQ(w.grains.Cell(grain_col::kDelete, 1), "X");
}

TEST(RecipeFileReader, WorkingVolumeIsBatchPlusDeadVolume) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  // The dead volume passed to the load is added to the file's batch: 20 + 1.5 = 21.5.
  LoadRecipeDocument(kFixtures / kEveryTable, 1.5, w);
  EXPECT_EQ(w.batchSize.text, "20");
  EXPECT_EQ(w.workingVolume.text, "21.5");
}

TEST(RecipeFileReader, OlderFileReadsWithTheDefaultsOfItsTime) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  LoadRecipeDocument(kFixtures / kEveryTable, 0, w);
  ASSERT_EQ(w.IngredientRows(WorksheetTable::DryHops), 2);

  // The second load runs over a worksheet that already has two dry-hop rows; the file's lack of
  // dry hops must leave zero rows, not the old ones.
  LoadRecipeDocument(kFixtures / "recipe_older_without_hydromodule_timebro_dryhops_hoptype.xml", 0, w);
  EXPECT_EQ(w.recipeName.text, "Старый стаут");
  EXPECT_EQ(w.hydromodule.text, "4");
  EXPECT_EQ(w.fermentationDays.text, "14");
  EXPECT_EQ(w.IngredientRows(WorksheetTable::DryHops), 0);
  EXPECT_EQ(w.dryHopSwitch.text, "Сухое охмеление (0 гр)");
  // Boil hops from a file without a hop type all get the form "Шишки" and an empty use.
  EXPECT_EQ(Column(w.boilHops, hop_col::kForm), (std::vector<std::string>{"Шишки", "Шишки"}));
  EXPECT_EQ(Column(w.boilHops, hop_col::kUse), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(w.mash().RestCount(), 0);
  EXPECT_TRUE(w.mash().comment.empty());
}

TEST(RecipeFileReader, EbcColoursAreShownTimes197AndSavedBackAsSrm) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  w.colourUnit = ColourUnit::Ebc;
  // Each shown value is the file's SRM times 1.97 rounded to one decimal: 3 × 1.97 = 5.91 shows
  // 5.9, and 60 × 1.97 = 118.2.
  LoadRecipeDocument(kFixtures / kEveryTable, 0, w);
  // SRM 3 and 60 of the file, shown in EBC to one decimal.
  EXPECT_EQ(Column(w.grains, grain_col::kColour), (std::vector<std::string>{"5.9", "118.2"}));

  TempDir out;
  WriteRecipeDocument(out / "ebc.xml", w);
  std::string bytes = ReadFile(out / "ebc.xml");
  // The saved file holds 3 and 60 again, not the shown EBC values.
  EXPECT_THAT(bytes, HasSubstr("<graincolor>3</graincolor>"));
  EXPECT_THAT(bytes, HasSubstr("<graincolor>60</graincolor>"));
}

// Traced: 20 / 1.97 = 10.15 is saved as 10.2, and reading 10.2 back in EBC gives 10.2 × 1.97 =
// 20.094, shown as 20.1.
TEST(RecipeFileReader, RecalculationStopKeepsTheFilesValues) {
  // The EBC colour field 20 is stored as SRM 10.2. A grain amount that is not
  // a number stops the recalculation at its first step, so the colours read
  // stay as the reader showed them: 20.1 in EBC, the stored 10.2 in SRM.
  TempDir out;
  {
    AppFixture f;
    RecipeWorksheet& w = f.app.worksheet();
    w.colourUnit = ColourUnit::Ebc;
    w.colour.text = "20";
    w.AppendRow(WorksheetTable::Grains, {"", "Munich  -  Базовый солод", "20", "80", "много", "", "X"});
    // RecipeDocumentLines gives the lines the writer would produce, checked here before the same
    // worksheet is saved to disk.
    std::vector<std::string> lines = RecipeDocumentLines(w);
    EXPECT_THAT(lines, ::testing::Contains("<color>10.2</color>"));
    EXPECT_THAT(lines, ::testing::Contains("<graincolor>10.2</graincolor>"));
    WriteRecipeDocument(out / "munich.xml", w);
  }
  const struct {
    ColourUnit unit;
    const char* shown;
  } cases[] = {{ColourUnit::Ebc, "20.1"}, {ColourUnit::Srm, "10.2"}};
  // Each case loads the same saved file into a fresh worksheet, differing only in the unit it
  // shows colours in.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    AppFixture f;
    RecipeWorksheet& w = f.app.worksheet();
    w.colourUnit = c.unit;
    try {
      LoadRecipeDocument(out / "munich.xml", 0, w);
      ADD_FAILURE() << "the recalculation did not stop";
    } catch (const NumberFormatError& e) {
      // The error reports the grain amount text itself, showing that the recalculation stopped on
      // the amount and not on a colour.
      EXPECT_EQ(e.text(), "много");
    }
    EXPECT_EQ(w.colour.text, c.shown);
    EXPECT_EQ(w.grains.Cell(grain_col::kColour, 1), c.shown);
    EXPECT_EQ(w.grains.Cell(grain_col::kKg, 1), "много");
    // The name and attenuation come from the file written by a worksheet that was never given
    // them, so the defaults were saved and read back.
    EXPECT_EQ(w.recipeName.text, "Zymarta Rus рус");
    EXPECT_EQ(w.attenuation.text, "75");
  }
}

TEST(RecipeFileReader, MashRestNotWholeStopsOnlyTheChart) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  // Derived values zeroed in the file: they must come back from the recalculation.
  std::string bytes = With(Fixture(kEveryTable), "<zatirgr>72</zatirgr>", "<zatirgr>72.5</zatirgr>");
  bytes = With(bytes, "<dryhopproc>60</dryhopproc>", "<dryhopproc>0</dryhopproc>");
  bytes = With(bytes, "<grainproc>90</grainproc>", "<grainproc>0</grainproc>");
  TempDir in;
  WriteFile(in / "r.xml", bytes);
  try {
    LoadRecipeDocument(in / "r.xml", 0, w);
    ADD_FAILURE() << "the chart did not report the rest";
  } catch (const NumberFormatError& e) {
    // The thrown error names the rest's text, so it comes from the chart and not from an earlier
    // step.
    EXPECT_EQ(e.text(), "72.5");
  }
  ASSERT_EQ(w.mash().RestCount(), 3);
  EXPECT_EQ(w.mash().rests.Cell(1, 2), "72.5");
  EXPECT_EQ(w.mash().comment.size(), 3u);
  // The share zeroed in the file is back at 90 and the dry-hop shares at 60 and 40, computed from
  // the amounts rather than read.
  EXPECT_EQ(w.grains.Cell(grain_col::kShare, 1), "90");
  EXPECT_EQ(Column(w.dryHops, dryhop_col::kShare), (std::vector<std::string>{"60", "40"}));
  EXPECT_EQ(w.dryHopSwitch.text, "Сухое охмеление (50 гр)");
}

// The style box: a recipe's style selects the entry of the same name whatever
// its letter case; an unknown style leaves the box empty and the panel bare.
TEST(RecipeFileReader, StyleSelectsTheEntryIgnoringLetterCase) {
  AppFixture f(false);
  // The styles reference is written before StartUp so the style box is filled from it; its third
  // style has an empty name and still counts as an item.
  WriteCp1251Lines(f.dir / "ZyData.xml",
                   {
                       "<?xml version=\"1.0\" encoding=\"windows-1251\"?><zymartarus><styles>",
                       "<style><name>American Amber Ale</name><OG_Min>1.045</OG_Min><OG_Max>1.060</OG_Max>"
                       "<FG_Min>1.010</FG_Min><FG_Max>1.015</FG_Max><IBU_Min>25</IBU_Min><IBU_Max>40</IBU_Max>"
                       "<Colour_Min>10</Colour_Min><Colour_Max>17</Colour_Max><ABV_Min>4.5</ABV_Min>"
                       "<ABV_Max>6.0</ABV_Max></style>",
                       "<style><name>Ёршистый портер</name><OG_Min>1.040</OG_Min><OG_Max>1.052</OG_Max>"
                       "<FG_Min>1.008</FG_Min><FG_Max>1.014</FG_Max><IBU_Min>18</IBU_Min><IBU_Max>35</IBU_Max>"
                       "<Colour_Min>20</Colour_Min><Colour_Max>30</Colour_Max><ABV_Min>4.0</ABV_Min>"
                       "<ABV_Max>5.4</ABV_Max></style>",
                       // A style left without a name in the reference editor.
                       "<style><name></name><OG_Min></OG_Min></style>",
                       "</styles></zymartarus>",
                   });
  f.app.StartUp();
  ASSERT_TRUE(f.dialogs.errors.empty());
  // Three items: the two named styles and the unnamed one.
  ASSERT_EQ(f.app.worksheet().style.items.size(), 3u);

  // The bracketed figures in each panel equal (value − 1) × 1000 / 4 in every case here: 1.045
  // gives 45 / 4 = 11.25 and 1.015 gives 15 / 4 = 3.75.
  const struct {
    const char* value;
    int index;
    std::array<std::string, 5> panel;
  } cases[] = {
      {"american AMBER ale",
       0,
       {"НП:   1.045 - 1.060 (11.25 - 15)", "IBU:  25 - 40", "Цвет: 10 - 17 SRM", "КП:   1.010 - 1.015 (2.5 - 3.75)",
        "Алк.: 4.5 - 6.0"}},
      {"ёРШИСТЫЙ ПОРТЕР",
       1,
       {"НП:   1.040 - 1.052 (10 - 13)", "IBU:  18 - 35", "Цвет: 20 - 30 SRM", "КП:   1.008 - 1.014 (2 - 3.5)",
        "Алк.: 4.0 - 5.4"}},
      {"Imperial Stout", -1, {"НП:", "IBU:", "Цвет:", "КП:", "Алк.:"}},
      {"", -1, {"НП:", "IBU:", "Цвет:", "КП:", "Алк.:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    RecipeWorksheet& w = f.app.worksheet();
    // The fixture is loaded before each case so a style is already selected; the cases check that
    // the new value replaces or clears it.
    LoadRecipeDocument(kFixtures / kEveryTable, 0, w);  // a recipe with a style before
    TempDir in;
    WriteFile(in / "r.xml", With(Fixture(kEveryTable), "<style>American Amber Ale</style>",
                                 "<style>" + std::string(c.value) + "</style>"));
    LoadRecipeDocument(in / "r.xml", 0, w);

    // An unknown or empty style, the empty string included, gives index -1 and not the unnamed
    // entry.
    EXPECT_EQ(w.style.itemIndex, c.index);
    EXPECT_EQ(w.style.text, c.index < 0 ? "" : w.style.items[static_cast<size_t>(c.index)]);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(w.styleLines[i].text, c.panel[i]);
    if (c.index < 0) {
      // With no style matched, every panel line is black, so no mark from the previous recipe
      // remains.
      for (const Control& line : w.styleLines) EXPECT_EQ(line.fontColour, kBlack);
    }
  }
}

TEST(RecipeFileReader, StyleSetsTheBalanceRangeAndMarks) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  LoadRecipeDocument(kFixtures / kEveryTable, 0, w);
  // These are the balance bounds set by the fixture's style.
  EXPECT_EQ(w.balance.minimum, 42);
  EXPECT_EQ(w.balance.maximum, 89);
  // The recipe's 6.38 % alcohol leaves the style's 4.5 - 6.0.
  EXPECT_EQ(w.styleLines[4].fontColour, kDarkRed);
  // The first panel line stays black while the alcohol line is marked, so marks are set line by
  // line.
  EXPECT_EQ(w.styleLines[0].fontColour, kBlack);
}

}  // namespace
}  // namespace zy
