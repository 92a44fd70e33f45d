/*
 * Tests the settings window's form. LoadFields copies the document's keys into the form's controls
 * in a fixed order and stops at the first value that fails to parse, so later controls keep what
 * they held. Along the way it moves a scrambled password from an older file into a credential
 * store. StoreFields writes the controls and the password back, and StoreColourUnit writes the SRM
 * or EBC choice on its own. The spinner, key-press and boil-off-share handlers each change one
 * field. The boil-off share is computed from the boil-off rate and a working volume control that
 * the fixture links to the form.
 */
#include "settings/settings_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/number_text.h"
#include "platform/text_file.h"
#include "support/test_support.h"

namespace zy {
namespace {

namespace fs = std::filesystem;

// A secret store that keeps the password beyond the run.
class LastingStore : public CredentialStore {
 public:
  // Read returns the last written password, or an empty optional before any write.
  std::optional<std::string> Read() override { return password; }
  // Write counts its calls so a test can see whether LoadFields moved a password. It always
  // reports success, which StoreFields passes on as its return value.
  bool Write(const std::string& p) override {
    password = p;
    ++writes;
    return true;
  }
  std::optional<std::string> password;
  int writes = 0;
};

class SettingsWindow : public ::testing::Test {
 protected:
  // A working volume of 20 makes the default boil-off rate of 10 show as a 50% share.
  SettingsWindow() {
    workingVolume.text = "20";
    form.LinkWorkingVolume(&workingVolume);
  }
  fs::path path() const { return dir / "ZySettings.xml"; }
  // Opens a settings file made of the given elements inside <settings>.
  SettingsDocument& Open(const std::string& elements) {
    // The file is written in windows-1251 and then loaded into the shared document. Calling Open
    // again reloads that same document from the new file, as the loop in StoredSwitches does.
    test::WriteFile(path(), Utf8ToCp1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?><settings>" + elements +
                                         "</settings>\r\n"));
    settings.Load();
    return settings;
  }
  SettingsDocument& OpenDefault() {
    settings.EnsureFile();
    settings.Load();
    return settings;
  }

  test::TempDir dir;
  // The dir member must be declared above this one, because this initializer reads dir.
  SettingsDocument settings{dir / "ZySettings.xml"};
  Control workingVolume;  // the main window's Edit2part
  SettingsForm form;
  LastingStore store;
};

// The hop form defaults to item 0. The store sees no write because the password key is empty.
TEST_F(SettingsWindow, LoadsTheCreatedFile) {
  form.LoadFields(OpenDefault(), store);
  const std::pair<const Control*, const char*> fields[] = {
      {&form.hydromodule, "4"},
      {&form.recipeName, "Zymarta Rus рус"},
      {&form.batchSize, "20"},
      {&form.efficiency, "75"},
      {&form.boilTime, "60"},
      {&form.attenuation, "75"},
      {&form.boilOff, "10"},
      {&form.login, ""},
      {&form.password, ""},
      {&form.deadVolume, "0"},
      {&form.controllerAddress, "192.168.1.10"},
      {&form.hopForm, "Шишки"},
      {&form.boilOffShare, "50% от текущего объема"},
  };
  for (auto [control, text] : fields) EXPECT_EQ(control->text, text);
  EXPECT_TRUE(form.checkVersion.checked);
  EXPECT_TRUE(form.offerSharing.checked);
  EXPECT_TRUE(form.unitSrm.checked);
  EXPECT_FALSE(form.unitEbc.checked);
  EXPECT_EQ(form.hopForm.itemIndex, 0);
  EXPECT_EQ(store.writes, 0) << "nothing to move";
}

// Keys read behind an existence test fall back to their defaults and overwrite stale text already
// in the controls. The boil-off share here is 8 of 20, which is 40%.
TEST_F(SettingsWindow, KeysReadWithAnExistenceTestFallBack) {
  // An older file: none of ver, recipesite, ipkettlenet, bruh, srmebc, hoptype.
  Open(
      "<hydromodule>3.5</hydromodule><namerecipe>Эль</namerecipe><batchSize>23</batchSize><efficiency>70</efficiency>"
      "<timeboil>90</timeboil><aa>78</aa><procboil>8</procboil><login>brewer</login><pass></pass>");
  form.deadVolume.text = "stale";
  form.controllerAddress.text = "stale";
  form.LoadFields(settings, store);
  EXPECT_TRUE(form.checkVersion.checked);
  EXPECT_TRUE(form.offerSharing.checked);
  EXPECT_EQ(form.controllerAddress.text, "192.168.1.10");
  EXPECT_EQ(form.deadVolume.text, "0");
  EXPECT_TRUE(form.unitSrm.checked);
  EXPECT_EQ(form.hopForm.text, "Шишки");
  EXPECT_EQ(form.login.text, "brewer");
  EXPECT_EQ(form.boilOffShare.text, "40% от текущего объема");
  // Existence tests add nothing to the document.
  for (const char* key : {"ver", "recipesite", "ipkettlenet", "bruh", "srmebc", "hoptype"})
    EXPECT_FALSE(settings.Has(key)) << key;
}

// Each case pairs one file's switch elements with the checkbox states and hop form they should
// produce.
struct StoredCase {
  const char* elements;
  bool checkVersion, offerSharing, ebc;
  const char* hopForm;
};

// Booleans go through ParseBoolean. Only the exact text "ebc" selects EBC, so "EBC" and " ebc"
// leave SRM checked. Only the exact Гранулы selects hop item 1; any other text falls back to Шишки
// at item 0. A fresh form is used for each case, so no state carries over between cases.
TEST_F(SettingsWindow, StoredSwitches) {
  const StoredCase cases[] = {
      {"<ver>FALSE</ver><recipesite>0</recipesite><srmebc>ebc</srmebc><hoptype>Гранулы</hoptype>", false, false, true,
       "Гранулы"},
      {"<ver>True</ver><recipesite>-1</recipesite><srmebc>EBC</srmebc><hoptype>гранулы</hoptype>", true, true, false,
       "Шишки"},
      {"<ver>0.0</ver><recipesite>true</recipesite><srmebc> ebc</srmebc><hoptype>Шишки</hoptype>", false, true, false,
       "Шишки"},
  };
  for (const StoredCase& c : cases) {
    SettingsForm f;
    f.LinkWorkingVolume(&workingVolume);
    Open(std::string("<procboil>10</procboil><bruh>1.5</bruh><ipkettlenet>10.0.0.7</ipkettlenet>") + c.elements);
    f.LoadFields(settings, store);
    EXPECT_EQ(f.checkVersion.checked, c.checkVersion) << c.elements;
    EXPECT_EQ(f.offerSharing.checked, c.offerSharing) << c.elements;
    EXPECT_EQ(f.unitEbc.checked, c.ebc) << c.elements;
    EXPECT_EQ(f.unitSrm.checked, !c.ebc) << c.elements;
    EXPECT_EQ(f.hopForm.text, c.hopForm) << c.elements;
    EXPECT_EQ(f.hopForm.itemIndex, std::string(c.hopForm) == "Гранулы" ? 1 : 0) << c.elements;
    EXPECT_EQ(f.deadVolume.text, "1.5");
    EXPECT_EQ(f.controllerAddress.text, "10.0.0.7");
  }
}

// These keys are read with Get and no existence test, so loading creates them as empty elements in
// the document.
TEST_F(SettingsWindow, KeysReadWithoutATestBecomeEmptyElements) {
  Open("<procboil>10</procboil>");
  form.LoadFields(settings, store);
  EXPECT_EQ(form.attenuation.text, "");
  EXPECT_EQ(form.recipeName.text, "");
  for (const char* key : {"hydromodule", "namerecipe", "batchSize", "efficiency", "timeboil", "aa", "login", "pass"})
    EXPECT_TRUE(settings.Has(key)) << key;
}

// The failing key is ver. The controls for the keys after it keep the form's built-in defaults, so
// offerSharing stays checked even though the file says false.
TEST_F(SettingsWindow, ABadBooleanStopsTheLoadingThere) {
  Open(
      "<hydromodule>5</hydromodule><namerecipe>N</namerecipe><batchSize>30</batchSize><efficiency>70</efficiency>"
      "<timeboil>90</timeboil><aa>80</aa><procboil>10</procboil><login>me</login><pass></pass>"
      "<ver>maybe</ver><recipesite>false</recipesite><ipkettlenet>10.0.0.7</ipkettlenet><srmebc>ebc</srmebc>"
      "<hoptype>Гранулы</hoptype>");
  try {
    form.LoadFields(settings, store);
    FAIL() << "«maybe» was read as a boolean";
  } catch (const BooleanFormatError& e) {
    EXPECT_NE(std::string(e.what()).find("«maybe»"), std::string::npos) << e.what();
  }
  // Step 1 ran; nothing after the failing boolean did.
  EXPECT_EQ(form.batchSize.text, "30");
  EXPECT_EQ(form.login.text, "me");
  EXPECT_TRUE(form.offerSharing.checked);
  EXPECT_EQ(form.controllerAddress.text, "192.168.1.10");
  EXPECT_TRUE(form.unitSrm.checked);
  EXPECT_EQ(form.hopForm.text, "Шишки");
  EXPECT_EQ(form.boilOffShare.text, "");
}

// The share is computed last, after the hop form is already set, so a rate that is not a number
// throws only at that final step.
TEST_F(SettingsWindow, AShareThatIsNotANumberIsTheLastStep) {
  Open("<procboil>десять</procboil><hoptype>Гранулы</hoptype>");
  EXPECT_THROW(form.LoadFields(settings, store), NumberFormatError);
  EXPECT_EQ(form.hopForm.text, "Гранулы");
  EXPECT_EQ(form.boilOffShare.text, "");
}

// The share is the rate as a percent of the working volume, with one decimal. For example, 7 of
// 21.5 is 32.558, which shows as 32.6, and a volume of 0 gives INF. An empty volume throws
// instead.
TEST_F(SettingsWindow, BoilOffShare) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"10", "20", "50% от текущего объема"}, {"7", "21.5", "32.6% от текущего объема"},
      {"1", "16", "6.2% от текущего объема"},  // 6.25: the tie goes to the even neighbour
      {"0", "20", "0% от текущего объема"},   {"10", "0", "INF% от текущего объема"},
  };
  for (auto [rate, volume, share] : cases) {
    form.boilOff.text = rate;
    workingVolume.text = volume;
    form.RefreshBoilOffShare();
    EXPECT_EQ(form.boilOffShare.text, share) << rate << " / " << volume;
  }
  workingVolume.text = "";
  EXPECT_THROW(form.RefreshBoilOffShare(), NumberFormatError);
}

// XmlEscape keeps any scrambled character that is special in XML from breaking the pass element.
// LoadFields unscrambles the password, shows it and writes it to the store. StoreFields then saves
// the pass key empty, so the scrambled text leaves the file.
TEST_F(SettingsWindow, AnOlderScrambledPasswordMovesToTheStore) {
  const std::string password = "Секрет-1 ok";
  Open("<procboil>10</procboil><login>brewer</login><pass>" + XmlEscape(ScramblePassword(password)) + "</pass>");
  form.LoadFields(settings, store);
  EXPECT_EQ(form.password.text, password);
  EXPECT_EQ(store.password, password);

  EXPECT_TRUE(form.StoreFields(settings, store));
  settings.Save();
  EXPECT_EQ(settings.Get("pass"), "");
  const std::string saved = Cp1251ToUtf8(test::ReadFile(path()));
  EXPECT_NE(saved.find("<pass/>"), std::string::npos) << saved;
  EXPECT_EQ(saved.find(ScramblePassword(password)), std::string::npos) << saved;

  // The next start reads it from the store.
  SettingsForm next;
  next.LinkWorkingVolume(&workingVolume);
  SettingsDocument reopened(path());
  reopened.Load();
  next.LoadFields(reopened, store);
  EXPECT_EQ(next.password.text, password);
}

// With a run-only store, StoreFields returns false but still hands it the password, and the pass
// key is saved empty. The colour unit is written only by StoreColourUnit, and ver is written back
// as "false".
TEST_F(SettingsWindow, StoreFieldsWritesEveryKeyAndTheColourUnit) {
  form.LoadFields(OpenDefault(), store);
  form.recipeName.text = "Стаут";
  form.batchSize.text = "25";
  form.checkVersion.checked = false;
  form.login.text = "brewer";
  form.password.text = "pw";
  form.hopForm.text = "Гранулы";
  form.unitSrm.checked = false;
  form.unitEbc.checked = true;
  MemoryCredentialStore runOnly;
  EXPECT_FALSE(form.StoreFields(settings, runOnly)) << "a store for this run only says so";
  EXPECT_EQ(runOnly.Read(), "pw");
  form.StoreColourUnit(settings);
  settings.Save();
  EXPECT_EQ(test::ReadFile(path()),
            Utf8ToCp1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
                         "<settings><!--Zymarta settings File - http://zymarta.ru-->\r\n"
                         "<hydromodule>4</hydromodule><namerecipe>Стаут</namerecipe><batchSize>25</batchSize>"
                         "<efficiency>75</efficiency><timeboil>60</timeboil><aa>75</aa><procboil>10</procboil>\r\n"
                         "<ver>false</ver><recipesite>true</recipesite><login>brewer</login><pass/>"
                         "<ipkettlenet>192.168.1.10</ipkettlenet><bruh>0</bruh><srmebc>ebc</srmebc>"
                         "<hoptype>Гранулы</hoptype></settings>\r\n"));
}

// Each case names a click handler and the control it edits through member pointers, so one loop
// can cover every spinner.
struct SpinCase {
  const char* spinner;
  void (SettingsForm::*click)(bool);
  Control SettingsForm::*field;
  const char* before;
  bool up;
  const char* after;
};

// Steps and limits per spinner: UpDown1 moves by 1 with no limit, UpDown5 by 0.5, and UpDown3 by
// 5. UpDown2 and UpDown4 move by 1 and are capped at 100. UpDown6 moves by 1 within 0 to 100, and
// UpDown7 by 0.5 with a floor of 0 only. The limit applies after the step, so 150 down on UpDown2
// gives 149 and then 100, and -3 up on UpDown6 gives -2 and then 0.
TEST_F(SettingsWindow, SpinnersStepAndClamp) {
  const SpinCase cases[] = {
      {"UpDown1", &SettingsForm::UpDown1Click, &SettingsForm::batchSize, "20", true, "21"},
      {"UpDown1", &SettingsForm::UpDown1Click, &SettingsForm::batchSize, "0", false, "-1"},
      {"UpDown1", &SettingsForm::UpDown1Click, &SettingsForm::batchSize, "20.5", false, "19.5"},
      {"UpDown5", &SettingsForm::UpDown5Click, &SettingsForm::hydromodule, "4", true, "4.5"},
      {"UpDown5", &SettingsForm::UpDown5Click, &SettingsForm::hydromodule, "0", false, "-0.5"},
      {"UpDown2", &SettingsForm::UpDown2Click, &SettingsForm::efficiency, "75", true, "76"},
      {"UpDown2", &SettingsForm::UpDown2Click, &SettingsForm::efficiency, "99.5", true, "100"},
      {"UpDown2", &SettingsForm::UpDown2Click, &SettingsForm::efficiency, "100", true, "100"},
      {"UpDown2", &SettingsForm::UpDown2Click, &SettingsForm::efficiency, "150", false, "100"},
      {"UpDown2", &SettingsForm::UpDown2Click, &SettingsForm::efficiency, "0", false, "-1"},
      {"UpDown3", &SettingsForm::UpDown3Click, &SettingsForm::boilTime, "60", true, "65"},
      {"UpDown3", &SettingsForm::UpDown3Click, &SettingsForm::boilTime, "2", false, "-3"},
      {"UpDown4", &SettingsForm::UpDown4Click, &SettingsForm::attenuation, "99", true, "100"},
      {"UpDown4", &SettingsForm::UpDown4Click, &SettingsForm::attenuation, "100", true, "100"},
      {"UpDown4", &SettingsForm::UpDown4Click, &SettingsForm::attenuation, "75", false, "74"},
      {"UpDown6", &SettingsForm::UpDown6Click, &SettingsForm::boilOff, "10", true, "11"},
      {"UpDown6", &SettingsForm::UpDown6Click, &SettingsForm::boilOff, "99.5", true, "100"},
      {"UpDown6", &SettingsForm::UpDown6Click, &SettingsForm::boilOff, "120", false, "100"},
      {"UpDown6", &SettingsForm::UpDown6Click, &SettingsForm::boilOff, "0.5", false, "0"},
      {"UpDown6", &SettingsForm::UpDown6Click, &SettingsForm::boilOff, "-3", true, "0"},
      {"UpDown7", &SettingsForm::UpDown7Click, &SettingsForm::deadVolume, "1", true, "1.5"},
      {"UpDown7", &SettingsForm::UpDown7Click, &SettingsForm::deadVolume, "0.2", false, "0"},
      {"UpDown7", &SettingsForm::UpDown7Click, &SettingsForm::deadVolume, "0", false, "0"},
      {"UpDown7", &SettingsForm::UpDown7Click, &SettingsForm::deadVolume, "150", true, "150.5"},
  };
  for (const SpinCase& c : cases) {
    (form.*c.field).text = c.before;
    (form.*c.click)(c.up);
    EXPECT_EQ((form.*c.field).text, c.after) << c.spinner << " " << (c.up ? "up" : "down") << " from " << c.before;
  }
}

// Text that is not a number throws before the field changes.
TEST_F(SettingsWindow, SpinnerOnATextThatIsNotANumber) {
  form.efficiency.text = "75%";
  EXPECT_THROW(form.UpDown2Click(true), NumberFormatError);
  EXPECT_EQ(form.efficiency.text, "75%");
}

// Stepping the boil-off spinner refreshes the share: 11 of 20 is 55%, and 0.5 minus 0.5 gives 0,
// which shows as 0%.
TEST_F(SettingsWindow, BoilOffSpinnerRefreshesTheShare) {
  form.boilOff.text = "10";
  form.UpDown6Click(true);
  EXPECT_EQ(form.boilOffShare.text, "55% от текущего объема");
  form.boilOff.text = "0.5";
  form.UpDown6Click(false);
  EXPECT_EQ(form.boilOffShare.text, "0% от текущего объема");
}

TEST_F(SettingsWindow, NumberFieldsFilterKeysAndOnlyEdit6ActsOnEnter) {
  const std::pair<const char*, Control SettingsForm::*> fields[] = {
      {"Edit2part", &SettingsForm::batchSize},  {"Edit2", &SettingsForm::efficiency},
      {"Edit3", &SettingsForm::boilTime},       {"Edit4", &SettingsForm::attenuation},
      {"Edit5", &SettingsForm::hydromodule},    {"Edit6", &SettingsForm::boilOff},
      {"Edit7bruh", &SettingsForm::deadVolume},
  };
  // Typing "1,0.x-" gives "1.0": the comma becomes a dot, the second dot is dropped, and x and -
  // are rejected. The closing Enter adds no character.
  for (auto [name, member] : fields) {
    Control& field = form.*member;
    field.text.clear();
    form.boilOffShare.text = "unchanged";
    test::Type(
        field.text, "1,0.x-\r", [&](char32_t key) { return form.NumberFieldKeyPress(field, field.text, key); }, [] {});
    EXPECT_EQ(field.text, "1.0") << name;
    // Only Edit6 recomputes the share on Enter, giving 1.0 of 20, which is 5%.
    EXPECT_EQ(form.boilOffShare.text, std::string(name) == "Edit6" ? "5% от текущего объема" : "unchanged") << name;
  }
}

}  // namespace
}  // namespace zy
