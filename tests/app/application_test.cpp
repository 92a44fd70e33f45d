// The application without a screen: start-up from the program directory,
// close, the open and save commands and "Сохранить и выйти" of the settings.

#include "app/application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>

#include "documents/recipe_document.h"
#include "platform/text_file.h"
#include "support/app_fixture.h"

namespace zy {
namespace {

using test::AppFixture;
using test::FakeDialogs;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;
using ::testing::HasSubstr;

// ZY_FIXTURES names the directory of recorded input files. kRecipe in it is opened by the open
// tests and is also compared byte for byte with what a fresh save writes.
const std::filesystem::path kFixtures = ZY_FIXTURES;
const std::filesystem::path kRecipe = kFixtures / "recipe_every_table_as_saved.xml";

using Keys = std::vector<std::pair<std::string, std::string>>;

// The keys of the settings file the program creates.
Keys DefaultKeys() {
  // These values match what a first start in an empty directory shows, so a test that changes one
  // key through With sees every other field at its default. No hoptype key is listed, and tests
  // that need one add it with With.
  return {{"hydromodule", "4"},   {"namerecipe", "Zymarta Rus рус"},
          {"batchSize", "20"},    {"efficiency", "75"},
          {"timeboil", "60"},     {"aa", "75"},
          {"procboil", "10"},     {"ver", "true"},
          {"recipesite", "true"}, {"login", ""},
          {"pass", ""},           {"ipkettlenet", "192.168.1.10"},
          {"bruh", "0"},          {"srmebc", "srm"}};
}

// The keys with one changed; nullopt removes it.
Keys With(Keys keys, const std::string& key, std::optional<std::string> value) {
  // keys arrives as a copy, so the caller's list stays unchanged and calls can nest, as in
  // With(With(DefaultKeys(), ...), ...).
  auto it = std::find_if(keys.begin(), keys.end(), [&](const auto& kv) { return kv.first == key; });
  // An empty optional removes the key, so StartUp meets a file without it. Removing a key that is
  // not there leaves the list as it was.
  if (!value) {
    if (it != keys.end()) keys.erase(it);
  } else if (it != keys.end()) {
    // An existing key keeps its place in the order and only its value changes. A new key is
    // appended at the end.
    it->second = *value;
  } else {
    keys.emplace_back(key, *value);
  }
  return keys;
}

// Writes the whole document as one line in windows-1251, the encoding its declaration names, so
// Cyrillic values are read back as written.
void WriteSettings(const std::filesystem::path& dir, const Keys& keys) {
  std::string line = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><settings>";
  // Values go in without escaping. No value used by these tests contains a markup character, and
  // an empty value gives an empty element, as for login and pass.
  for (const auto& [key, value] : keys) line += "<" + key + ">" + value + "</" + key + ">";
  WriteCp1251Lines(dir / "ZySettings.xml", {line + "</settings>"});
}

// The settings as the file holds them now.
std::string SavedSetting(const std::filesystem::path& dir, std::string_view key) {
  // Reads the file anew on every call instead of asking the running application, so a check sees
  // what actually reached the disk.
  SettingsDocument saved(dir / "ZySettings.xml");
  saved.Load();
  // A missing key reads as (absent), which tells it apart from a key stored with an empty value,
  // as login is after the guest returns.
  return saved.Has(key) ? saved.Get(key) : "(absent)";
}

// --- Start-up ----------------------------------------------------------------

TEST(StartUp, FirstStartInAnEmptyDirectory) {
  // With false the fixture does not start the application, so the test can check which files the
  // first StartUp creates in an empty directory.
  AppFixture f(false);
  ASSERT_FALSE(std::filesystem::exists(f.dir / "ZySettings.xml"));
  f.app.StartUp();

  // The streamed message is built only when the expectation fails, so front() runs only on a
  // non-empty list.
  EXPECT_TRUE(f.dialogs.errors.empty()) << f.dialogs.errors.front();
  EXPECT_TRUE(std::filesystem::exists(f.dir / "ZySettings.xml"));
  EXPECT_TRUE(std::filesystem::exists(f.dir / "ZyData.xml"));

  const RecipeWorksheet& w = f.app.worksheet();
  // Each control is paired with the text a fresh start shows. workingVolume equals batchSize
  // because the default dead volume (bruh) is 0. The gravities, bitterness, colour and alcohol
  // show an empty recipe.
  const std::pair<const Control&, const char*> shown[] = {
      {w.recipeName, "Zymarta Rus рус"},
      {w.batchSize, "20"},
      {w.workingVolume, "20"},
      {w.efficiency, "75"},
      {w.boilTime, "60"},
      {w.attenuation, "75"},
      {w.hydromodule, "4"},
      {w.fermentationDays, "14"},
      {w.colourCaption, "Цвет, SRM"},
      {w.hopForm, "Шишки"},
      {w.originalGravity, "1"},
      {w.finalGravity, "1"},
      {w.bitterness, "0"},
      {w.colour, "0"},
      {w.alcohol, "0"},
      {f.app.account().greeting, "Привет, Гость!"},
      {f.app.settingsForm().boilOffShare, "50% от текущего объема"},
  };
  for (const auto& [control, text] : shown) EXPECT_EQ(control.text, text);
  EXPECT_EQ(w.colourUnit, ColourUnit::Srm);
  EXPECT_TRUE(f.app.account().registration.visible);
  EXPECT_TRUE(f.app.account().enterLogin.visible);
  EXPECT_FALSE(f.app.account().myRecipes.visible);
  EXPECT_FALSE(f.app.account().favourites.visible);
  // The header row of the colour column carries the unit caption, so it follows the SRM choice as
  // the caption control does.
  EXPECT_EQ(w.grains.Cell(grain_col::kColour, 0), "Цвет, SRM");
  // The pickers are filled from the ZyData.xml that this first start wrote. The grain item shows
  // its colour in the current unit.
  EXPECT_EQ(w.style.items, std::vector<std::string>{"American Amber Ale"});
  EXPECT_EQ(w.grainPicker.items, std::vector<std::string>{"Acidulated Malt   (цвет 1.8 srm)   -   Grain"});
}

// Only the exact lowercase text ebc switches to EBC. Other letter case, a leading space, srm or a
// missing key all give SRM. The same malt then reads 3.5 ebc or 1.8 srm in the grain picker.
TEST(StartUp, OnlyTheExactTextEbcSelectsEbc) {
  const struct {
    std::optional<std::string> srmebc;
    ColourUnit unit;
    const char* caption;
    const char* grainItem;
  } cases[] = {
      {"ebc", ColourUnit::Ebc, "Цвет, EBC", "Acidulated Malt   (цвет 3.5 ebc)   -   Grain"},
      {"EBC", ColourUnit::Srm, "Цвет, SRM", "Acidulated Malt   (цвет 1.8 srm)   -   Grain"},
      {" ebc", ColourUnit::Srm, "Цвет, SRM", "Acidulated Malt   (цвет 1.8 srm)   -   Grain"},
      {"srm", ColourUnit::Srm, "Цвет, SRM", "Acidulated Malt   (цвет 1.8 srm)   -   Grain"},
      {std::nullopt, ColourUnit::Srm, "Цвет, SRM", "Acidulated Malt   (цвет 1.8 srm)   -   Grain"},
  };
  for (const auto& c : cases) {
    // Labels failures with this case's srmebc value, or (absent) for the removed key.
    SCOPED_TRACE(c.srmebc.value_or("(absent)"));
    // Each case gets a new fixture, so every start reads only that case's settings file.
    AppFixture f(false);
    WriteSettings(f.dir.path(), With(DefaultKeys(), "srmebc", c.srmebc));
    f.app.StartUp();
    EXPECT_TRUE(f.dialogs.errors.empty());
    EXPECT_EQ(f.app.worksheet().colourUnit, c.unit);
    EXPECT_EQ(f.app.worksheet().colourCaption.text, c.caption);
    EXPECT_EQ(f.app.worksheet().grains.Cell(grain_col::kColour, 0), c.caption);
    EXPECT_EQ(f.app.worksheet().grainPicker.items, std::vector<std::string>{c.grainItem});
    // The EBC radio button of the settings window mirrors the unit that was loaded.
    EXPECT_EQ(f.app.settingsForm().unitEbc.checked, c.unit == ColourUnit::Ebc);
  }
}

// The working volume is the batch size plus the dead volume from bruh, e.g. 20 + 1.5 = 21.5. A
// whole result shows with no decimal part (23 + 0 = 23), and an absent bruh counts as 0.
TEST(StartUp, WorkingVolumeIsBatchPlusDeadVolume) {
  const struct {
    const char* batch;
    std::optional<std::string> bruh;
    const char* working;
    double dead;
  } cases[] = {
      {"20", std::nullopt, "20", 0},
      {"20", "1.5", "21.5", 1.5},
      {"23", "0", "23", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bruh.value_or("(absent)"));
    AppFixture f(false);
    // The nested With calls set both keys in one list. A nullopt bruh removes that key entirely
    // instead of writing it empty.
    WriteSettings(f.dir.path(), With(With(DefaultKeys(), "batchSize", c.batch), "bruh", c.bruh));
    f.app.StartUp();
    EXPECT_TRUE(f.dialogs.errors.empty());
    EXPECT_EQ(f.app.worksheet().batchSize.text, c.batch);
    EXPECT_EQ(f.app.worksheet().workingVolume.text, c.working);
    EXPECT_EQ(f.app.worksheet().deadVolume, c.dead);
  }
}

// A batch size or dead volume that does not parse, including an empty batch size, is reported and
// ends the main window's set-up at the header step. The run itself goes on.
TEST(StartUp, BatchSizeOrDeadVolumeNotANumberStopsTheHeaderStep) {
  const struct {
    const char* key;
    const char* value;
  } cases[] = {{"batchSize", "20 л"}, {"bruh", "полтора"}, {"batchSize", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    AppFixture f(false);
    // hoptype and login are set so the test can see that later steps did not run. The main window
    // keeps its default hop form and guest greeting, while the settings window still shows the
    // saved values.
    Keys keys = With(With(With(DefaultKeys(), c.key, c.value), "hoptype", "Гранулы"), "login", "pivovar");
    WriteSettings(f.dir.path(), keys);
    f.app.StartUp();

    ASSERT_FALSE(f.dialogs.errors.empty());
    // The error quotes the offending value exactly as stored, e.g. «20 л» for a batch size written
    // with its unit.
    EXPECT_EQ(f.dialogs.errors.front(), "«" + std::string(c.value) + "» не является числом");
    const RecipeWorksheet& w = f.app.worksheet();
    EXPECT_EQ(w.recipeName.text, "Zymarta Rus рус");  // copied before the batch size
    // The rest of the main window's creation did not run.
    EXPECT_EQ(w.grains.Cell(grain_col::kName, 0), "");
    EXPECT_EQ(w.boilHops.Cell(hop_col::kName, 0), "");
    EXPECT_TRUE(w.style.items.empty());
    EXPECT_TRUE(w.grainPicker.items.empty());
    EXPECT_TRUE(w.yeast.items.empty());
    EXPECT_EQ(w.hopForm.text, "Шишки");
    EXPECT_EQ(f.app.account().greeting.text, "Привет, Гость!");
    // The program goes on: the settings window still loads its fields.
    EXPECT_EQ(f.app.settingsForm().recipeName.text, "Zymarta Rus рус");
    // The hop form reaches the settings window even though the main window never applied it.
    EXPECT_EQ(f.app.settingsForm().hopForm.text, "Гранулы");
  }
}

// A hoptype of Гранулы selects the second item of the hop-form list (index 1). A non-empty login
// replaces the guest greeting and swaps the registration controls for the account ones.
TEST(StartUp, HopFormAndLoginFollowTheSettings) {
  AppFixture f(false);
  WriteSettings(f.dir.path(), With(With(DefaultKeys(), "hoptype", "Гранулы"), "login", "pivovar"));
  f.app.StartUp();
  EXPECT_TRUE(f.dialogs.errors.empty());
  EXPECT_EQ(f.app.worksheet().hopForm.text, "Гранулы");
  EXPECT_EQ(f.app.worksheet().hopForm.itemIndex, 1);
  EXPECT_EQ(f.app.account().greeting.text, "Привет, pivovar!");
  EXPECT_FALSE(f.app.account().registration.visible);
  EXPECT_FALSE(f.app.account().enterLogin.visible);
  EXPECT_TRUE(f.app.account().myRecipes.visible);
  EXPECT_TRUE(f.app.account().favourites.visible);
}

// A settings or reference file that is not XML is reported, the run goes on
// without it, and the file stays exactly as it was.
TEST(StartUp, UnreadableFilesAreReportedAndLeftUntouched) {
  // The document stops inside an open element, so it is not well-formed XML. It is encoded in
  // windows-1251 like a real settings file.
  const std::string broken =
      Utf8ToCp1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<settings><batchSize>25");
  {
    SCOPED_TRACE("settings");
    AppFixture f(false);
    WriteFile(f.dir / "ZySettings.xml", broken);
    f.app.StartUp();
    // Exactly one error: the broken file is reported once, and nothing after it fails.
    ASSERT_EQ(f.dialogs.errors.size(), 1u);
    EXPECT_THAT(f.dialogs.errors[0], HasSubstr("ZySettings.xml"));
    // The defaults stand in for the file.
    EXPECT_EQ(f.app.worksheet().recipeName.text, "Zymarta Rus рус");
    EXPECT_EQ(f.app.worksheet().batchSize.text, "20");
    EXPECT_EQ(f.app.worksheet().style.items, std::vector<std::string>{"American Amber Ale"});
    // Close must not rewrite the settings file, so the broken bytes have to survive unchanged.
    f.app.Close();
    EXPECT_EQ(ReadFile(f.dir / "ZySettings.xml"), broken);
  }
  {
    SCOPED_TRACE("reference");
    AppFixture f(false);
    // This time the reference file is the broken one. With no settings file in the directory, the
    // defaults apply to the header.
    WriteFile(f.dir / "ZyData.xml", broken);
    f.app.StartUp();
    ASSERT_EQ(f.dialogs.errors.size(), 1u);
    EXPECT_THAT(f.dialogs.errors[0], HasSubstr("ZyData.xml"));
    const RecipeWorksheet& w = f.app.worksheet();
    // Every picker fed from the reference data stays empty. The grid headers and header fields are
    // still filled, which shows the rest of start-up ran.
    for (const Control* picker : {&w.style, &w.grainPicker, &w.hopPicker, &w.miscPicker, &w.yeast})
      EXPECT_TRUE(picker->items.empty());
    EXPECT_EQ(w.grains.Cell(grain_col::kName, 0), "Название");
    EXPECT_EQ(w.batchSize.text, "20");
    f.app.Close();
    EXPECT_EQ(ReadFile(f.dir / "ZyData.xml"), broken);
  }
}

// --- Close -------------------------------------------------------------------

TEST(Close, EmptiesTheSiteSearchCacheAndSavesNothingElse) {
  // Runs once with temp/ holding a cached search and once with no temp/ at all. Either way Close
  // must leave an empty temp/sea.rch.
  for (bool tempExists : {true, false}) {
    SCOPED_TRACE(tempExists ? "temp/ present" : "temp/ missing");
    AppFixture f;
    if (tempExists) {
      std::filesystem::create_directories(f.dir / "temp");
      WriteFile(f.dir / "temp" / "sea.rch", "{\"title\":\"Пшеничное\"}\n");
    }
    std::string settingsBefore = ReadFile(f.dir / "ZySettings.xml");
    // Both the in-memory settings and the worksheet are changed, so any save on close would show
    // up in the file compared below.
    f.app.settings().Set("namerecipe", "не сохранять");
    f.app.worksheet().recipeName.text = "не сохранять";

    f.app.Close();
    // Close creates the file when temp/ is missing and empties it when it already has content.
    ASSERT_TRUE(std::filesystem::exists(f.dir / "temp" / "sea.rch"));
    EXPECT_EQ(std::filesystem::file_size(f.dir / "temp" / "sea.rch"), 0u);
    EXPECT_EQ(ReadFile(f.dir / "ZySettings.xml"), settingsBefore);
    EXPECT_TRUE(f.dialogs.errors.empty());
  }
}

// --- Open and save -------------------------------------------------------------

TEST(OpenCommand, AsksForARecipeAndReadsIt) {
  // Started by hand so the settings carry a dead volume of 2 before any recipe is opened.
  AppFixture f(false);
  WriteSettings(f.dir.path(), With(DefaultKeys(), "bruh", "2"));
  f.app.StartUp();
  // Queues the path the next file dialog returns. N12Click is the open command.
  f.dialogs.files.push_back(kRecipe);
  f.app.N12Click();

  // The open dialog was asked for with the recipe filter, written in the description|pattern form.
  EXPECT_EQ(f.dialogs.filters, std::vector<std::string>{"Файл рецепта (.xml)|*.xml"});
  EXPECT_TRUE(f.dialogs.errors.empty());
  // The name keeps &, <, > and non-ASCII letters, so the file's escaping and encoding were undone
  // on reading.
  EXPECT_EQ(f.app.worksheet().recipeName.text, "Янтарный эль & <Mittelfrüh>");
  EXPECT_EQ(f.app.worksheet().workingVolume.text, "22");  // the dead volume of the settings
  EXPECT_EQ(f.app.worksheet().originalGravity.text, "1.054");
}

// Each case first opens a good recipe and then tries a failing choice. The worksheet must be
// unchanged, and the error count and text must match the case.
TEST(OpenCommand, CancelOrBadFileLeavesTheWorksheet) {
  TempDir in;
  // A recipe whose part element holds a word. The error must quote that value.
  WriteFile(in / "no-part.xml", Utf8ToCp1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<recipe>"
                                             "<namerecipe>Без объёма</namerecipe><part>много</part></recipe>\r\n"));
  // Content that is not XML at all. The error must name the file.
  WriteFile(in / "not-xml.xml", "PK\x03\x04 zip, not a recipe");
  const struct {
    const char* what;
    std::optional<std::filesystem::path> chosen;
    const char* error;
  } cases[] = {
      {"cancel", std::nullopt, nullptr},
      {"part not a number", in / "no-part.xml", "«много» не является числом"},
      {"not XML", in / "not-xml.xml", "not-xml.xml"},
      {"missing file", in / "gone.xml", "gone.xml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppFixture f;
    f.dialogs.files.push_back(kRecipe);
    f.app.N12Click();
    // The snapshot is taken after the first open, so an equal result proves the failing open
    // changed nothing. Matching the start-up worksheet would not prove that.
    std::vector<std::string> before = test::WorksheetSnapshot(f.app.worksheet());

    f.dialogs.files.push_back(c.chosen);
    f.app.N12Click();
    EXPECT_EQ(test::WorksheetSnapshot(f.app.worksheet()), before);
    if (c.error) {
      ASSERT_EQ(f.dialogs.errors.size(), 1u);
      EXPECT_THAT(f.dialogs.errors[0], HasSubstr(c.error));
    } else {
      EXPECT_TRUE(f.dialogs.errors.empty());
    }
  }
}

// Opens the fixture and saves it under a new name. The queued false declines the offer to share on
// the site, and that refusal produces the message checked below.
TEST(SaveCommand, ProposesTheRecipeNameAndWritesTheFile) {
  AppFixture f;
  TempDir out;
  f.dialogs.files.push_back(kRecipe);
  f.app.N12Click();
  f.dialogs.files.push_back(out / "amber.xml");
  f.dialogs.answers.push_back(false);  // "Поделиться рецептом на сайте …": no
  f.app.Button2Click();

  EXPECT_TRUE(f.dialogs.errors.empty());
  // Declining the share offer shows exactly this one message.
  EXPECT_EQ(f.dialogs.messages, std::vector<std::string>{"Жадина!"});
  EXPECT_EQ(f.dialogs.filters.back(), "Рецепт Zymarta Rus|*.xml");
  // The save dialog proposes the recipe name as the file name, with its special characters kept.
  EXPECT_EQ(f.dialogs.proposedNames, std::vector<std::string>{"Янтарный эль & <Mittelfrüh>"});
  // The fixture is the program's own saved form (regenerated with the documents tests).
  EXPECT_EQ(ReadFile(out / "amber.xml"), ReadFile(kRecipe));
}

// Saves the edits over the opened file and calls N11Click before reopening. Both the new name and
// the appended mash comment must then come back from the file.
TEST(SaveCommand, ReopeningASavedChangeShowsIt) {
  AppFixture f;
  TempDir out;
  // Works on a copy, so the shared fixture is never overwritten.
  std::filesystem::copy_file(kRecipe, out / "amber.xml");
  f.dialogs.files.push_back(out / "amber.xml");
  f.app.N12Click();
  f.app.worksheet().recipeName.text = "Янтарный эль, вторая варка";
  f.app.worksheet().mash().comment.push_back("Вторая варка: +2 л воды");
  f.dialogs.files.push_back(out / "amber.xml");
  f.dialogs.answers.push_back(false);
  f.app.Button2Click();
  f.app.N11Click();

  f.dialogs.files.push_back(out / "amber.xml");
  f.app.N12Click();
  EXPECT_TRUE(f.dialogs.errors.empty());
  EXPECT_EQ(f.app.worksheet().recipeName.text, "Янтарный эль, вторая варка");
  EXPECT_EQ(f.app.worksheet().mash().comment.back(), "Вторая варка: +2 л воды");
}

// All three saves share one fixture, so errors add up: none after the cancel, one after the
// missing folder, two after the bad colour.
TEST(SaveCommand, CancelWritesNothingAndAFailureIsShown) {
  AppFixture f;
  TempDir out;
  f.dialogs.files.push_back(std::nullopt);
  f.app.Button2Click();
  EXPECT_TRUE(f.dialogs.errors.empty());
  EXPECT_TRUE(std::filesystem::is_empty(out.path()));

  // The parent folder does not exist, so writing fails, and the error names the file.
  f.dialogs.files.push_back(out / "нет папки" / "r.xml");
  f.app.Button2Click();
  ASSERT_EQ(f.dialogs.errors.size(), 1u);
  EXPECT_THAT(f.dialogs.errors[0], HasSubstr("r.xml"));
  EXPECT_TRUE(std::filesystem::is_empty(out.path()));

  // A colour that cannot be converted stops the save before the old file is touched.
  WriteFile(out / "old.xml", "old");
  f.app.worksheet().colourUnit = ColourUnit::Ebc;
  f.app.worksheet().colour.text = "янтарный";
  f.dialogs.files.push_back(out / "old.xml");
  f.app.Button2Click();
  // The second error comes from this save. The first is the missing folder above.
  ASSERT_EQ(f.dialogs.errors.size(), 2u);
  EXPECT_EQ(f.dialogs.errors[1], "«янтарный» не является числом");
  EXPECT_EQ(ReadFile(out / "old.xml"), "old");
}

// --- "Сохранить и выйти" ---------------------------------------------------------

TEST(SettingsSave, WritesTheFieldsAndAppliesThemToTheMainWindow) {
  // N5Click shows the settings window. Its fields are then filled as a brewer would type them, and
  // Form2setButton1Click saves and closes it.
  AppFixture f;
  // The default fixture's settings have no hoptype yet, so the check below proves the save adds
  // the key.
  ASSERT_EQ(SavedSetting(f.dir.path(), "hoptype"), "(absent)");
  SettingsForm& s = f.app.settingsForm();
  f.app.N5Click();
  s.recipeName.text = "Мой эль";
  s.batchSize.text = "25";
  s.hydromodule.text = "3.5";
  s.efficiency.text = "70";
  s.boilTime.text = "90";
  s.attenuation.text = "80";
  s.boilOff.text = "8";
  s.deadVolume.text = "2";
  s.hopForm.text = "Гранулы";
  s.hopForm.itemIndex = 1;
  s.checkVersion.checked = false;
  s.offerSharing.checked = false;
  s.login.text = "pivovar";
  // The password goes to the credential store, not into the settings file.
  s.password.text = "Пароль-7";
  s.controllerAddress.text = "10.0.0.7";
  f.app.Form2setButton1Click();

  EXPECT_TRUE(f.dialogs.errors.empty());
  EXPECT_FALSE(f.app.settingsShown());
  // Each field maps to its settings key. pass is written empty, and srmebc stays srm because the
  // unit buttons were left alone.
  const std::pair<const char*, const char*> saved[] = {
      {"namerecipe", "Мой эль"},
      {"batchSize", "25"},
      {"hydromodule", "3.5"},
      {"efficiency", "70"},
      {"timeboil", "90"},
      {"aa", "80"},
      {"procboil", "8"},
      {"bruh", "2"},
      {"hoptype", "Гранулы"},
      {"ver", "false"},
      {"recipesite", "false"},
      {"login", "pivovar"},
      {"pass", ""},
      {"srmebc", "srm"},
      {"ipkettlenet", "10.0.0.7"},
  };
  for (const auto& [key, value] : saved) EXPECT_EQ(SavedSetting(f.dir.path(), key), value) << key;
  std::string file = ReadFile(f.dir / "ZySettings.xml");
  // Neither the plain nor the scrambled password may appear anywhere in the file's bytes, so both
  // are searched for in windows-1251.
  EXPECT_EQ(file.find(Utf8ToCp1251("Пароль-7")), std::string::npos);
  EXPECT_EQ(file.find(Utf8ToCp1251(ScramblePassword("Пароль-7"))), std::string::npos);
  // The store returns the password exactly as typed.
  EXPECT_EQ(f.credentials.Read(), "Пароль-7");
  // This store keeps the password for the run only, and the brewer is told so.
  EXPECT_EQ(
      f.dialogs.messages,
      std::vector<std::string>{"Хранилище паролей недоступно: пароль будет сохранён только до закрытия программы."});

  const RecipeWorksheet& w = f.app.worksheet();
  EXPECT_EQ(w.hopForm.text, "Гранулы");
  EXPECT_EQ(f.app.account().greeting.text, "Привет, pivovar!");
  EXPECT_FALSE(f.app.account().registration.visible);
  EXPECT_FALSE(f.app.account().enterLogin.visible);
  EXPECT_TRUE(f.app.account().myRecipes.visible);
  EXPECT_TRUE(f.app.account().favourites.visible);
  // The new dead volume applies to the open worksheet at once.
  EXPECT_EQ(w.deadVolume, 2);
  // No recipe with alcohol is open: the new default batch size is taken.
  EXPECT_EQ(w.batchSize.text, "25");
  // Working volume = new batch size 25 + dead volume 2 = 27.
  EXPECT_EQ(w.workingVolume.text, "27");
  // The header defaults wait for the next new recipe.
  EXPECT_EQ(w.recipeName.text, "Zymarta Rus рус");
}

// With a recipe open, the worksheet keeps the recipe's batch size of 20 and only takes the new
// dead volume, giving 20 + 2 = 22 litres. The gravity is then recalculated for that volume.
TEST(SettingsSave, OpenRecipeKeepsItsBatchAndIsRecalculated) {
  AppFixture f;
  f.dialogs.files.push_back(kRecipe);
  f.app.N12Click();
  // The recipe opens with alcohol shown and the default dead volume, which is the state in which a
  // settings save keeps the batch size.
  ASSERT_EQ(f.app.worksheet().alcohol.text, "6.38");
  ASSERT_EQ(f.app.worksheet().originalGravity.text, "1.06");

  f.app.settingsForm().batchSize.text = "25";
  f.app.settingsForm().deadVolume.text = "2";
  f.app.Form2setButton1Click();
  EXPECT_TRUE(f.dialogs.errors.empty());
  EXPECT_EQ(f.app.worksheet().batchSize.text, "20");
  EXPECT_EQ(f.app.worksheet().workingVolume.text, "22");
  // 397 kg·% of extract at 75 % in 22 litres instead of 20.
  EXPECT_EQ(f.app.worksheet().originalGravity.text, "1.054");
  // The new batch size still goes to the settings file, for the next new recipe.
  EXPECT_EQ(SavedSetting(f.dir.path(), "batchSize"), "25");
}

// Clearing the login restores the guest greeting and the registration controls. The key is saved
// with an empty value rather than removed.
TEST(SettingsSave, AnEmptyLoginBringsTheGuestBack) {
  AppFixture f(false);
  WriteSettings(f.dir.path(), With(DefaultKeys(), "login", "pivovar"));
  f.app.StartUp();
  ASSERT_EQ(f.app.account().greeting.text, "Привет, pivovar!");
  f.app.settingsForm().login.text = "";
  f.app.Form2setButton1Click();
  EXPECT_EQ(f.app.account().greeting.text, "Привет, Гость!");
  EXPECT_TRUE(f.app.account().registration.visible);
  EXPECT_TRUE(f.app.account().enterLogin.visible);
  EXPECT_FALSE(f.app.account().myRecipes.visible);
  EXPECT_FALSE(f.app.account().favourites.visible);
  EXPECT_EQ(SavedSetting(f.dir.path(), "login"), "");
}

// The unit is stored at once, but the running worksheet stays in SRM. A second Application on the
// same directory reads ebc when it starts.
TEST(SettingsSave, ColourUnitIsWrittenButTakesEffectAtTheNextStart) {
  AppFixture f;
  f.app.settingsForm().unitSrm.checked = false;
  f.app.settingsForm().unitEbc.checked = true;
  f.app.Form2setButton1Click();
  EXPECT_EQ(SavedSetting(f.dir.path(), "srmebc"), "ebc");
  EXPECT_TRUE(f.dialogs.messages.empty());  // no password, nothing to warn about
  EXPECT_EQ(f.app.worksheet().colourUnit, ColourUnit::Srm);
  EXPECT_EQ(f.app.worksheet().colourCaption.text, "Цвет, SRM");

  // The second Application has its own dialogs and credential store, so only the directory links
  // it to the first.
  FakeDialogs dialogs;
  MemoryCredentialStore credentials;
  Application next(f.dir.path(), dialogs, credentials);
  next.StartUp();
  EXPECT_EQ(next.worksheet().colourUnit, ColourUnit::Ebc);
  EXPECT_EQ(next.worksheet().colourCaption.text, "Цвет, EBC");
}

// The dead volume is parsed before anything is written. The file keeps its old bytes, and the
// settings window stays open for a correction.
TEST(SettingsSave, DeadVolumeNotANumberStopsBeforeTheFileIsWritten) {
  AppFixture f;
  f.app.N5Click();
  std::string before = ReadFile(f.dir / "ZySettings.xml");
  f.app.settingsForm().deadVolume.text = "два";
  f.app.Form2setButton1Click();
  ASSERT_EQ(f.dialogs.errors.size(), 1u);
  EXPECT_EQ(f.dialogs.errors[0], "«два» не является числом");
  EXPECT_EQ(ReadFile(f.dir / "ZySettings.xml"), before);
  EXPECT_TRUE(f.app.settingsShown());
}

// --- A full disk ------------------------------------------------------------

std::vector<std::string> Entries(const std::filesystem::path& dir) {
  // Names are sorted because directory_iterator gives no fixed order, so two listings can be
  // compared.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Saves the settings with the disk full under the program directory `home`:
// `fill` makes it so and undoes it when `save` has run. The old file stays,
// the error is shown, no temporary is left.
void SaveOnAFullDisk(const std::filesystem::path& home, const std::function<void(const std::function<void()>&)>& fill,
                     const std::string& error) {
  FakeDialogs dialogs;
  MemoryCredentialStore credentials;
  Application app(home, dialogs, credentials);
  app.StartUp();
  const std::string before = ReadFile(home / "ZySettings.xml");
  // The listing before the save. An equal listing afterwards shows that no temporary file was left
  // behind.
  const std::vector<std::string> entries = Entries(home);
  app.N5Click();
  // A 4000-character name makes the new settings file larger than the 1000-byte limit below, so
  // the write fails part-way.
  app.settingsForm().recipeName.text = std::string(4000, 'x');
  // fill runs the save under its altered conditions and restores them afterwards.
  fill([&] { app.Form2setButton1Click(); });
  ASSERT_EQ(dialogs.errors.size(), 1u);
  // The error shows the full settings path in guillemets, followed by the system's message.
  EXPECT_THAT(dialogs.errors[0], HasSubstr("«" + (home / "ZySettings.xml").string() + "»: " + error));
  EXPECT_EQ(ReadFile(home / "ZySettings.xml"), before);
  EXPECT_EQ(Entries(home), entries);
}

TEST(SettingsSave, AFullDiskKeepsTheOldFileShowsTheErrorAndLeavesNoTemporary) {
  TempDir dir;
  // A limit on the size of the files this process writes stops a write half-way, as a full disk does.
  std::filesystem::create_directories(dir / "limited" / "temp");
  SaveOnAFullDisk(
      dir / "limited",
      [](const std::function<void()>& save) {
        // SIGXFSZ is ignored, so going over the limit makes the write fail with an error instead
        // of ending the test process.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit lowered = old;
        // Only the soft limit is lowered, so the old limits can be set back afterwards.
        lowered.rlim_cur = 1000;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
        save();
        // Undone in reverse order, so the rest of the test process can write files of any size
        // again.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
      },
      "файл слишком велик");

  // A real full disk: a small file system of its own, where this test may mount one.
  const std::filesystem::path disk = dir / "disk";
  std::filesystem::create_directories(disk);
  // Mounting needs privileges. Where it fails, the second half is skipped and only the size-limit
  // case has run.
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "no file system of its own can be mounted here: the full disk was tried through the size limit";
  std::filesystem::create_directories(disk / "home" / "temp");
  SaveOnAFullDisk(
      disk / "home",
      [&](const std::function<void()>& save) {
        // Fills the small file system in 4096-byte blocks until a write or flush fails. Flushing
        // each block keeps buffering from hiding the point where the space runs out.
        FILE* filler = std::fopen((disk / "filler").c_str(), "wb");
        std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
        // The filler stays open during the save and is closed only afterwards, after which the
        // file system is detached.
        save();
        std::fclose(filler);
      },
      "на диске нет места");
  ::umount2(disk.c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace zy
