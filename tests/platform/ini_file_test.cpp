/*
 * Checks IniFile, which reads an INI file, keeps its sections for reads and writes, and writes
 * them back on Save. The tests fix the saved text form: CRLF line ends and a blank line after each
 * section. They also check that section and key names match without regard to letter case, and
 * that anything missing or unreadable as the asked type returns the caller's fallback.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace zy {
namespace {

TEST(IniFile, MissingFileReadsFallbacks) {
  test::TempDir dir;
  IniFile ini(dir / "zyproject.ini");
  EXPECT_EQ(ini.ReadInteger("FORM1", "Form1Top", 77), 77);
  // Reading from a missing file must not create it.
  EXPECT_FALSE(std::filesystem::exists(dir / "zyproject.ini"));
}

TEST(IniFile, WritesAndReadsIntegers) {
  test::TempDir dir;
  {
    IniFile ini(dir / "zyproject.ini");
    ini.WriteInteger("FORM1", "Form1Top", 120);
    ini.WriteInteger("FORM1", "Form1Left", -5);
    ini.WriteInteger("FORM1", "Form1Top", 130);  // replaced, not repeated
    ini.Save();
  }
  // Keys keep the order in which they were first written, and a second write replaces the value in
  // place.
  EXPECT_EQ(test::ReadFile(dir / "zyproject.ini"), "[FORM1]\r\nForm1Top=130\r\nForm1Left=-5\r\n\r\n");
  IniFile again(dir / "zyproject.ini");
  EXPECT_EQ(again.ReadInteger("FORM1", "Form1Top", 0), 130);
  EXPECT_EQ(again.ReadInteger("FORM1", "Form1Left", 0), -5);
  // Section and key names ignore letter case, as INI files always did.
  EXPECT_EQ(again.ReadInteger("form1", "FORM1TOP", 0), 130);
}

TEST(IniFile, BadValuesFallBack) {
  test::TempDir dir;
  // The file mixes CRLF and LF ends and holds a key before any section, a comment, blanks around a
  // value and a line with no equals sign.
  test::WriteFile(dir / "zyproject.ini",
                  "Orphan=1\n"
                  "[FORM1]\r\n"
                  "; a comment\r\n"
                  "Form1Top = 42 \r\n"
                  "Form1Left=abc\r\n"
                  "Width=12.5\n"
                  "Height=\n"
                  "Huge=99999999999\n"
                  "no equals sign\n"
                  "[OTHER]\n"
                  "Form1Left=9\n");
  IniFile ini(dir / "zyproject.ini");
  // Only Form1Top reads, because the blanks around 42 are trimmed. Letters, a fraction, an empty
  // value, a number beyond int and a key outside any section all give the fallback -1.
  const std::pair<const char*, int> cases[] = {{"Form1Top", 42}, {"Form1Left", -1}, {"Width", -1},
                                               {"Height", -1},   {"Huge", -1},      {"Orphan", -1}};
  for (auto [key, expected] : cases) EXPECT_EQ(ini.ReadInteger("FORM1", key, -1), expected) << key;
  // A key with the same name in another section is kept apart.
  EXPECT_EQ(ini.ReadInteger("OTHER", "Form1Left", -1), 9);
  EXPECT_EQ(ini.ReadInteger("NONE", "Form1Left", -1), -1);
}

TEST(IniFile, SavingKeepsOtherSections) {
  test::TempDir dir;
  test::WriteFile(dir / "zyproject.ini", "[OTHER]\nKeep=3\n[FORM1]\nForm1Top=1\n");
  IniFile ini(dir / "zyproject.ini");
  ini.WriteInteger("FORM1", "Form1Left", 8);
  // Saving after one write must keep the sections and keys that were never touched.
  ini.Save();
  IniFile again(dir / "zyproject.ini");
  EXPECT_EQ(again.ReadInteger("OTHER", "Keep", 0), 3);
  EXPECT_EQ(again.ReadInteger("FORM1", "Form1Top", 0), 1);
  EXPECT_EQ(again.ReadInteger("FORM1", "Form1Left", 0), 8);
}

TEST(IniFile, TextsKeepTheirBytesAndASectionCanGo) {
  test::TempDir dir;
  {
    IniFile ini(dir / "zyproject.ini");
    // A value may hold non-ASCII bytes and an equals sign, because a line splits at its first =.
    ini.WriteString("RECENT", "File1", "/дом/рецепты/эль = лучший.xml");
    ini.WriteString("RECENT", "File2", "first line\r\nsecond line");
    ini.WriteInteger("FORM1", "Form1Top", 5);
    ini.Save();
  }
  IniFile ini(dir / "zyproject.ini");
  EXPECT_EQ(ini.ReadString("RECENT", "File1", ""), "/дом/рецепты/эль = лучший.xml");
  // The CRLF written inside the value ends the line, so only the text before it reads back.
  EXPECT_EQ(ini.ReadString("RECENT", "File2", ""), "first line") << "a value is one line";
  EXPECT_EQ(ini.ReadString("RECENT", "File3", "none"), "none");
  // The lower-case name still finds RECENT, and the whole section goes.
  ini.EraseSection("recent");
  ini.Save();
  // The saved file holds only FORM1 in the same CRLF form.
  EXPECT_EQ(test::ReadFile(dir / "zyproject.ini"), "[FORM1]\r\nForm1Top=5\r\n\r\n");
}

}  // namespace
}  // namespace zy
