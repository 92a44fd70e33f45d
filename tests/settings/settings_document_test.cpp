/*
 * Tests the settings document that backs the settings file. EnsureFile writes the default file
 * only when the path is absent, and Load reads the file into memory. Get and Set work on the keys
 * in memory, and Save writes them back in windows-1251 with CR LF breaks. When a file fails to
 * load, the defaults stay in memory and the file is left as it was. The next Save first keeps the
 * file's bytes in a numbered .bad copy beside the real file. ParseBoolean and ScramblePassword are
 * checked on their own; ScramblePassword is checked through a local UTF-8 to UTF-16 helper.
 */
#include "settings/settings_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/text_file.h"
#include "platform/utf8.h"
#include "support/test_support.h"

namespace zy {
namespace {

namespace fs = std::filesystem;

// The build supplies this folder through ZY_FIXTURES, and the golden default file is read from it.
const fs::path kFixtures = ZY_FIXTURES;

// Each test gets a fresh temporary folder, so the settings file starts out absent.
class SettingsFile : public ::testing::Test {
 protected:
  fs::path path() const { return dir / "ZySettings.xml"; }
  // EnsureFile runs before Load, so Load reads the freshly written default file rather than an
  // empty path.
  SettingsDocument LoadDefault() {
    SettingsDocument settings(path());
    settings.EnsureFile();
    settings.Load();
    return settings;
  }
  test::TempDir dir;
};

TEST_F(SettingsFile, CreatedFileIsTheThreeLinesByteForByte) {
  // Golden file: the three lines in windows-1251 with CR LF. Regenerate by
  // writing the lines as UTF-8 text with CR LF and running them through
  // `iconv -f UTF-8 -t CP1251`.
  SettingsDocument(path()).EnsureFile();
  // The created file must match the golden copy byte for byte, including its encoding and its CR
  // LF breaks.
  EXPECT_EQ(test::ReadFile(path()), test::ReadFile(kFixtures / "zysettings_default.xml"));
}

// EnsureFile writes nothing when a file already exists, even if that file holds none of the
// default keys.
TEST_F(SettingsFile, AnExistingFileIsNotReplaced) {
  test::WriteFile(path(), "<settings/>");
  SettingsDocument(path()).EnsureFile();
  EXPECT_EQ(test::ReadFile(path()), "<settings/>");
}

TEST_F(SettingsFile, DefaultKeys) {
  SettingsDocument settings = LoadDefault();
  // There are fourteen default keys; hoptype is not among them and only appears once something
  // asks for it.
  const std::pair<const char*, const char*> keys[] = {
      {"hydromodule", "4"},   {"namerecipe", "Zymarta Rus рус"},
      {"batchSize", "20"},    {"efficiency", "75"},
      {"timeboil", "60"},     {"aa", "75"},
      {"procboil", "10"},     {"ver", "true"},
      {"recipesite", "true"}, {"login", ""},
      {"pass", ""},           {"ipkettlenet", "192.168.1.10"},
      {"bruh", "0"},          {"srmebc", "srm"},
  };
  for (auto [key, value] : keys) {
    EXPECT_TRUE(settings.Has(key)) << key;
    EXPECT_EQ(settings.Get(key), value) << key;
  }
  EXPECT_FALSE(settings.Has("hoptype"));
}

// Get on a missing key creates it with an empty value. Set on an existing key keeps the key in its
// place, as login and srmebc do. Set on a new key appends it after every key already present,
// which is why hoptype comes before newkey.
TEST_F(SettingsFile, GetCreatesAMissingKeyEmptySetAddsAtTheEnd) {
  SettingsDocument settings = LoadDefault();
  EXPECT_FALSE(settings.Has("hoptype"));
  EXPECT_EQ(settings.Get("hoptype"), "");
  EXPECT_TRUE(settings.Has("hoptype"));
  settings.Set("login", "Пивовар");
  settings.Set("newkey", "x & <y>");
  settings.Set("srmebc", "ebc");
  EXPECT_EQ(settings.Get("newkey"), "x & <y>");
  settings.Save();

  const std::string saved = test::ReadFile(path());
  // Empty values are saved as self-closing elements such as <pass/>. The characters &, < and > are
  // escaped on save and restored on the reload below.
  EXPECT_EQ(saved, Utf8ToCp1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
                                "<settings><!--Zymarta settings File - http://zymarta.ru-->\r\n"
                                "<hydromodule>4</hydromodule><namerecipe>Zymarta Rus рус</namerecipe>"
                                "<batchSize>20</batchSize><efficiency>75</efficiency><timeboil>60</timeboil>"
                                "<aa>75</aa><procboil>10</procboil>\r\n"
                                "<ver>true</ver><recipesite>true</recipesite><login>Пивовар</login><pass/>"
                                "<ipkettlenet>192.168.1.10</ipkettlenet><bruh>0</bruh><srmebc>ebc</srmebc>"
                                "<hoptype/><newkey>x &amp; &lt;y&gt;</newkey></settings>\r\n"));
  SettingsDocument again(path());
  again.Load();
  EXPECT_EQ(again.Get("login"), "Пивовар");
  EXPECT_EQ(again.Get("newkey"), "x & <y>");
}

// Words are matched without regard to case. Any other text is read as a number, where zero is
// false and anything else is true. Spaces around a number are allowed, as in " 0 ", but " true" is
// rejected.
TEST(ParseBoolean, AnyCaseOrANumber) {
  const std::pair<const char*, bool> cases[] = {
      {"true", true}, {"TRUE", true}, {"True", true}, {"false", false}, {"FaLsE", false}, {"0", false},
      {"1", true},    {"-1", true},   {"2.5", true},  {"0.0", false},   {" 0 ", false},   {"1e3", true},
  };
  for (auto [text, value] : cases) EXPECT_EQ(ParseBoolean(text), value) << text;
}

TEST(ParseBoolean, AnythingElseIsABooleanFormatError) {
  for (const char* text : {"", "yes", "no", "да", " true", "truee", "1,0", "INF", "NAN", "0x1"}) {
    try {
      ParseBoolean(text);
      ADD_FAILURE() << "accepted «" << text << "»";
    } catch (const BooleanFormatError& e) {
      // The error message quotes the rejected text between « and ».
      EXPECT_NE(std::string(e.what()).find("«" + std::string(text) + "»"), std::string::npos) << e.what();
    }
  }
  // A BooleanFormatError can also be caught as a UserError.
  EXPECT_THROW(ParseBoolean("maybe"), UserError);
}

// Code points from 0x10000 up become a surrogate pair. For example, U+1F37A minus 0x10000 is
// 0xF37A. Shifting that right by 10 gives 0x3C, so the high unit is 0xD83C. Its low ten bits are
// 0x37A, so the low unit is 0xDF7A.
std::u16string Utf16(const std::string& utf8) {
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = NextCodePoint(utf8, i);
    if (cp >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

// XOR with 7 undoes itself, so scrambling twice gives back the input. Because 7 is nonzero, every
// unit changes. XOR with 7 only flips the low three bits, so a surrogate stays a surrogate of the
// same kind and the unit count is kept.
TEST(ScramblePassword, XorSevenOnEveryUtf16Unit) {
  EXPECT_EQ(ScramblePassword("abc"), "fed");  // a^7 = f, b^7 = e, c^7 = d
  EXPECT_EQ(ScramblePassword("0"), "7");
  EXPECT_EQ(ScramblePassword(""), "");
  EXPECT_EQ(ScramblePassword("а"), "з");  // U+0430 ^ 7 = U+0437

  for (const std::string password : {"secret", "Пароль-2024", "p@ss w0rd!", "ё~🍺"}) {
    const std::string scrambled = ScramblePassword(password);
    EXPECT_EQ(ScramblePassword(scrambled), password) << password;
    const std::u16string a = Utf16(password), b = Utf16(scrambled);
    ASSERT_EQ(a.size(), b.size()) << password;
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NE(a[i], b[i]) << password << " unit " << i;
  }
}

// Load throws an XmlError naming the file. The defaults stay in memory, and the broken bytes are
// only copied to .bad when Save runs.
TEST_F(SettingsFile, UnparseableFileRunsOnDefaultsAndIsKeptAsBad) {
  const std::string broken = Utf8ToCp1251(
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<settings><login>Пивовар</login><batchSize>33");
  test::WriteFile(path(), broken);
  SettingsDocument settings(path());
  settings.EnsureFile();
  try {
    settings.Load();
    FAIL() << "a broken file was read";
  } catch (const XmlError& e) {
    EXPECT_NE(std::string(e.what()).find("ZySettings.xml"), std::string::npos) << e.what();
  }
  // The defaults in memory; the file as it was.
  EXPECT_EQ(settings.Get("batchSize"), "20");
  EXPECT_EQ(settings.Get("namerecipe"), "Zymarta Rus рус");
  EXPECT_EQ(settings.Get("login"), "");
  EXPECT_EQ(test::ReadFile(path()), broken);
  EXPECT_FALSE(fs::exists(path().string() + ".bad"));

  settings.Set("batchSize", "25");
  settings.Save();
  EXPECT_EQ(test::ReadFile(path().string() + ".bad"), broken);
  SettingsDocument again(path());
  again.Load();
  EXPECT_EQ(again.Get("batchSize"), "25");
  EXPECT_EQ(again.Get("hydromodule"), "4");

  // A second save in the same run does not touch the kept copy.
  settings.Set("batchSize", "30");
  settings.Save();
  EXPECT_EQ(test::ReadFile(path().string() + ".bad"), broken);
}

TEST_F(SettingsFile, EveryUnreadableFileIsKeptAndTheMessageSaysWhere) {
  // A second unreadable file once overwrote the first kept copy. The file may
  // also be a link: the copy goes beside the file it points to, the link stays.
  fs::create_directory(dir / "shared");
  const fs::path target = dir / "shared" / "ZySettings.xml";
  fs::create_symlink(target, path());
  for (int run = 0; run < 3; ++run) {
    const std::string broken = "<settings><login>run " + std::to_string(run) + "</login>";
    test::WriteFile(target, broken);
    // The kept copy is named target.bad on run 0, then target.1.bad and target.2.bad. Each name
    // sits beside the link's target, not beside the link.
    const fs::path kept = run == 0 ? target.string() + ".bad" : target.string() + "." + std::to_string(run) + ".bad";
    SettingsDocument settings(path());
    try {
      settings.Load();
      ADD_FAILURE() << "a broken file was read";
    } catch (const XmlError& e) {
      EXPECT_NE(std::string(e.what()).find("сохранит его копию как «" + kept.string() + "»"), std::string::npos)
          << e.what();
    }
    settings.Save();
    EXPECT_EQ(test::ReadFile(kept), broken) << run;
    EXPECT_TRUE(fs::is_symlink(path()));
    SettingsDocument saved(path());
    saved.Load();
    EXPECT_EQ(saved.Get("batchSize"), "20") << run;
  }
  // Later runs never overwrite the first kept copy.
  EXPECT_EQ(test::ReadFile(target.string() + ".bad"), "<settings><login>run 0</login>");
}

// A folder at the file's path makes Load throw a FileError, yet Get still answers with the
// defaults.
TEST_F(SettingsFile, UnreadableFileIsTreatedTheSame) {
  fs::create_directory(path());  // a folder where the file should be: it cannot be read
  SettingsDocument settings(path());
  EXPECT_THROW(settings.Load(), FileError);
  EXPECT_EQ(settings.Get("efficiency"), "75");
}

}  // namespace
}  // namespace zy
