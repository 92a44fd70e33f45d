/*
 * Tests ReferenceData over the library file ZyData.xml: creating the default, loading it, reading
 * records and fields by position, building the texts of the five pickers and saving the library
 * back. ReferenceFile gives each test a fresh folder. Its Load writes the given bytes before
 * loading, while LoadDefault lets EnsureReferenceFile create the file first. Wrap builds
 * windows-1251 documents with CR LF. Pickers fills its lists in kPickerOrder order and keeps
 * whatever was filled before an exception.
 */
#include "reference/reference_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "platform/user_error.h"
#include "support/test_support.h"

namespace zy {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = ZY_FIXTURES;
// Index i of Pickers::items holds the picker for kPickerOrder[i].
constexpr Section kPickerOrder[] = {Section::Styles, Section::Grains, Section::Hops, Section::Miscs, Section::Yeasts};

// The five pickers filled as at start-up: styles, fermentables, hops, other
// ingredients, yeasts; a failure stops the filling where it happens.
struct Pickers {
  std::vector<std::string> items[5];
  // There is no try here: an exception leaves the earlier lists filled and the later ones empty.
  void Fill(ReferenceData& data, ColourUnit unit) {
    for (size_t i = 0; i < 5; ++i) AppendPickerItems(data, kPickerOrder[i], unit, items[i]);
  }
  size_t Total() const {
    size_t n = 0;
    for (const auto& list : items) n += list.size();
    return n;
  }
};

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool EveryLineEndsWithCrLf(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  // False for empty text, for any LF without a CR before it, and for text not ending in LF.
  return !text.empty() && text.back() == '\n';
}

std::string Wrap(const std::string& body) {
  // The whole document is built as UTF-8 and converted at once.
  return Utf8ToCp1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<zymartarus>" + body + "</zymartarus>\r\n");
}

class ReferenceFile : public ::testing::Test {
 protected:
  ReferenceData Load(const std::string& bytes) {
    test::WriteFile(path(), bytes);
    ReferenceData data(path());
    data.LoadReferenceData();
    return data;
  }
  ReferenceData LoadDefault() {
    ReferenceData data(path());
    data.EnsureReferenceFile();
    data.LoadReferenceData();
    return data;
  }
  fs::path path() const { return dir / "ZyData.xml"; }
  test::TempDir dir;
};

TEST_F(ReferenceFile, DefaultFileIsTheSevenLinesByteForByte) {
  // Golden file: the seven lines in windows-1251 with CR LF. Regenerate by
  // writing the lines as UTF-8 text with CR LF and running them through
  // `iconv -f UTF-8 -t CP1251`.
  ReferenceData data(path());
  data.EnsureReferenceFile();
  EXPECT_EQ(test::ReadFile(path()), test::ReadFile(kFixtures / "zydata_default.xml"));
  // The default must be written atomically too: only ZyData.xml remains in the folder.
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"ZyData.xml"}) << "no temporary file left";
}

TEST_F(ReferenceFile, AnExistingFileIsNotReplaced) {
  test::WriteFile(path(), "not even XML");
  // An existing file is kept even when it is not XML.
  ReferenceData(path()).EnsureReferenceFile();
  EXPECT_EQ(test::ReadFile(path()), "not even XML");
}

TEST_F(ReferenceFile, LoadsTheDefaultRecords) {
  ReferenceData data = LoadDefault();
  for (Section s : kPickerOrder) EXPECT_EQ(data.Count(s), 1u) << SectionName(s);
  EXPECT_EQ(data.Field(Section::Miscs, 0, "name"), "Мед");
  EXPECT_EQ(data.Field(Section::Miscs, 0, "use"), "Кипячение");
  EXPECT_EQ(data.Field(Section::Yeasts, 0, "aa"), "75.0");
  // Reading past the last record returns empty text.
  EXPECT_EQ(data.Field(Section::Hops, 3, "name"), "");  // no such record: nothing added

  StyleRecord s = ReadStyle(data, 0);
  EXPECT_EQ(s.name, "American Amber Ale");
  EXPECT_EQ(s.ogMax, "1.060");  // the stored text, unchanged
  EXPECT_EQ(s.colourMin, "10");
  EXPECT_EQ(s.abvMax, "6.0");
}

// Records are the section's child elements in order, whatever their tags (other counts too). The
// root's name and the comment do not matter.
TEST_F(ReferenceFile, RecordsAreTakenByPositionWhateverTheirNamesAndTheRoot) {
  ReferenceData data = Load(Utf8ToCp1251(
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?><library><!--c--><hops>"
      "<hop><alpha>5</alpha><name>Saaz</name></hop><other><name>Жатецкий</name></other></hops></library>"));
  ASSERT_EQ(data.Count(Section::Hops), 2u);
  EXPECT_EQ(data.Field(Section::Hops, 0, "name"), "Saaz");
  EXPECT_EQ(data.Field(Section::Hops, 1, "name"), "Жатецкий");
}

struct PickerCase {
  ColourUnit unit;
  Section section;
  const char* text;
};

TEST_F(ReferenceFile, PickerTextsOfTheDefaultFile) {
  const PickerCase cases[] = {
      {ColourUnit::Srm, Section::Styles, "American Amber Ale"},
      {ColourUnit::Srm, Section::Grains, "Acidulated Malt   (цвет 1.8 srm)   -   Grain"},
      {ColourUnit::Srm, Section::Hops, "Admiral   (альфа 10.6)   -   "},
      {ColourUnit::Srm, Section::Miscs, "Мед"},
      {ColourUnit::Srm, Section::Yeasts, "Safale S-04   -    (тем-ра брожения гр)"},
      {ColourUnit::Ebc, Section::Styles, "American Amber Ale"},
      {ColourUnit::Ebc, Section::Grains, "Acidulated Malt   (цвет 3.5 ebc)   -   Grain"},  // 1.8 x 1.97 = 3.546
      {ColourUnit::Ebc, Section::Hops, "Admiral   (альфа 10.6)   -   "},
      {ColourUnit::Ebc, Section::Miscs, "Мед"},
      {ColourUnit::Ebc, Section::Yeasts, "Safale S-04   -    (тем-ра брожения гр)"},
  };
  // Each unit gets freshly loaded data, so fields read by the first fill cannot affect the second.
  for (ColourUnit unit : {ColourUnit::Srm, ColourUnit::Ebc}) {
    ReferenceData data = LoadDefault();
    Pickers pickers;
    pickers.Fill(data, unit);
    for (const PickerCase& c : cases) {
      if (c.unit != unit) continue;
      // The picker's position is the section's index in kPickerOrder.
      size_t i = static_cast<size_t>(std::find(std::begin(kPickerOrder), std::end(kPickerOrder), c.section) -
                                     std::begin(kPickerOrder));
      EXPECT_EQ(pickers.items[i], std::vector<std::string>{c.text}) << SectionName(c.section);
    }
  }
}

TEST_F(ReferenceFile, EbcColoursAreRoundedToOneDecimalInShortestForm) {
  // In EBC the stored text is parsed, multiplied by 1.97, rounded to a tenth and printed in its
  // shortest form. For example, 2.030456 gives 3.9999 and then "4", 1e2 = 100 gives 197, and 1.5
  // gives 2.955 and then "3".
  const std::pair<const char*, const char*> cases[] = {
      {"2.030456", "(цвет 4 ebc)"},  // 3.9999 rounds to 4
      {"10", "(цвет 19.7 ebc)"},     //
      {"0", "(цвет 0 ebc)"},         //
      {" 1.5 ", "(цвет 3 ebc)"},     // blanks around a number are allowed
      {"1e2", "(цвет 197 ebc)"},     //
  };
  std::string grains;
  for (const auto& [colour, _] : cases)
    grains += "<grain><name>G</name><colour>" + std::string(colour) + "</colour><type>T</type></grain>";
  ReferenceData data = Load(Wrap("<grains>" + grains + "</grains>"));
  std::vector<std::string> items;
  AppendPickerItems(data, Section::Grains, ColourUnit::Ebc, items);
  ASSERT_EQ(items.size(), std::size(cases));
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i], "G   " + std::string(cases[i].second) + "   -   T");
  // In SRM the stored text is shown as it is.
  items.clear();
  AppendPickerItems(data, Section::Grains, ColourUnit::Srm, items);
  // The blanks stored around 1.5 appear in the text, hence the two spaces.
  EXPECT_EQ(items[3], "G   (цвет  1.5  srm)   -   T");
}

TEST_F(ReferenceFile, EbcColourThatIsNotANumberStopsTheFillingAtThatRecord) {
  // A comma is not accepted as a decimal point. Grain A (2 × 1.97 = 3.94, shown as 3.9) is added
  // before B throws, so C and the hops are never reached.
  ReferenceData data =
      Load(Wrap("<styles><style><name>S</name></style></styles>"
                "<grains><grain><name>A</name><colour>2</colour><type>x</type></grain>"
                "<grain><name>B</name><colour>1,5</colour><type>y</type></grain>"
                "<grain><name>C</name><colour>3</colour><type>z</type></grain></grains>"
                "<hops><hop><name>H</name><alpha>5</alpha><hoptype>t</hoptype></hop></hops>"));
  Pickers pickers;
  try {
    pickers.Fill(data, ColourUnit::Ebc);
    FAIL() << "a comma colour was converted";
  } catch (const NumberFormatError& e) {
    // The exception carries the offending text as stored.
    EXPECT_EQ(e.text(), "1,5");
  }
  EXPECT_EQ(pickers.items[0], std::vector<std::string>{"S"});
  EXPECT_EQ(pickers.items[1], std::vector<std::string>{"A   (цвет 3.9 ebc)   -   x"});
  EXPECT_TRUE(pickers.items[2].empty()) << "the hops come after the failure";

  // The same file in SRM fills everything: the text is shown, not converted.
  Pickers srm;
  srm.Fill(data, ColourUnit::Srm);
  EXPECT_EQ(srm.items[1][1], "B   (цвет 1,5 srm)   -   y");
  EXPECT_EQ(srm.items[2].size(), 1u);
}

TEST_F(ReferenceFile, MissingSectionsAndFieldsReadEmpty) {
  ReferenceData data = Load(Wrap("<hops><hop><name>Only</name></hop></hops><yeasts></yeasts>"));
  Pickers pickers;
  pickers.Fill(data, ColourUnit::Srm);
  EXPECT_EQ(pickers.Total(), 1u);
  // The absent alpha and hoptype read empty. The empty yeasts section and the sections that are
  // missing add no items.
  EXPECT_EQ(pickers.items[2], std::vector<std::string>{"Only   (альфа )   -   "});
}

TEST_F(ReferenceFile, FieldsReadBeforeASaveAreWrittenEmpty) {
  ReferenceData data = LoadDefault();
  Pickers pickers;
  pickers.Fill(data, ColourUnit::Srm);
  data.SaveReferenceData();
  const std::string saved = Cp1251ToUtf8(test::ReadFile(path()));
  // Fields the fill read but the file lacked (hoptype, yeasttype, yeasttemp) are saved as empty
  // elements.
  EXPECT_NE(saved.find("<hop><name>Admiral</name><alpha>10.6</alpha><hoptype/></hop>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<yeast><name>Safale S-04</name><aa>75.0</aa><yeasttype/><yeasttemp/></yeast>"),
            std::string::npos)
      << saved;
  // Nothing reads the grain's zasip at start-up, so it is not added.
  EXPECT_NE(saved.find("<type>Grain</type></grain>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<misc><name>Мед</name><type>Жидкость</type><use>Кипячение</use></misc>"), std::string::npos);
  // The declaration and the first element stay on one line, as loaded.
  EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"windows-1251\"?><zymartarus><!--", 0), 0u) << saved;
  EXPECT_TRUE(EveryLineEndsWithCrLf(saved)) << saved;
  // No .bad copy is made because the loaded file was valid.
  EXPECT_FALSE(fs::exists(path().string() + ".bad"));

  // The saved file reads back with the same pickers.
  ReferenceData again(path());
  again.LoadReferenceData();
  Pickers reread;
  reread.Fill(again, ColourUnit::Srm);
  // Saving must not change any picker text.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(reread.items[i], pickers.items[i]);
}

TEST_F(ReferenceFile, UnparseableFileIsKeptAndSetAsideOnTheFirstSave) {
  const std::string broken = Utf8ToCp1251(
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<zymartarus><hops><hop><name>Мой хмель</name></hops>");
  test::WriteFile(path(), broken);
  ReferenceData data(path());
  // EnsureReferenceFile keeps the broken file, since it exists.
  data.EnsureReferenceFile();
  try {
    data.LoadReferenceData();
    FAIL() << "a broken file was read";
  } catch (const XmlError& e) {
    EXPECT_NE(std::string(e.what()).find("ZyData.xml"), std::string::npos) << e.what();
    // The error carries the file name and the parser's own reason.
    EXPECT_NE(std::string(e.what()).find("tag mismatch: hop"), std::string::npos) << e.what();
  }

  Pickers pickers;
  pickers.Fill(data, ColourUnit::Ebc);
  // After the failed load the data is empty but usable: filling adds nothing and throws nothing.
  EXPECT_EQ(pickers.Total(), 0u);
  EXPECT_EQ(test::ReadFile(path()), broken) << "left untouched while the program runs";

  // The editor adds a hop: the broken file is kept aside, the new one holds the library.
  data.SectionElement(Section::Hops).AppendChild("hop").AppendChild("name", "Новый");
  data.SaveReferenceData();
  // The first save copies the broken bytes to ZyData.xml.bad before replacing the file.
  EXPECT_EQ(test::ReadFile(path().string() + ".bad"), broken);
  ReferenceData saved(path());
  saved.LoadReferenceData();
  EXPECT_EQ(saved.Field(Section::Hops, 0, "name"), "Новый");

  // Later saves replace the file only; the kept copy stays.
  data.SaveReferenceData();
  // A second save does not overwrite the .bad copy.
  EXPECT_EQ(test::ReadFile(path().string() + ".bad"), broken);
}

TEST_F(ReferenceFile, EditorItemTexts) {
  ReferenceData data = LoadDefault();
  const std::pair<Section, const char*> added[] = {
      {Section::Grains, "Acidulated Malt   (цвет 1.8)   -   Grain"},
      {Section::Hops, "Admiral   (альфа 10.6)   -   "},
      {Section::Yeasts, "Safale S-04   -    (тем-ра брожения гр)"},
      {Section::Miscs, "Мед"},
  };
  // The editor's texts show the colour without a unit; the hop and yeast texts keep the full
  // picker tail.
  for (auto [section, text] : added) EXPECT_EQ(AddedPickerItemText(data, section, 0), text) << SectionName(section);
  const std::pair<Section, const char*> rebuilt[] = {
      {Section::Grains, "Acidulated Malt   (цвет 1.8)   -   Grain"},
      {Section::Hops, "Admiral   (альфа 10.6)"},
      {Section::Yeasts, "Safale S-04   -   "},
      {Section::Miscs, "Мед"},
  };
  // Rebuilt texts drop the hop's trailing separator and the yeast's temperature part; the grain
  // and misc texts match the added ones.
  for (auto [section, text] : rebuilt) EXPECT_EQ(RebuiltPickerItemText(data, section, 0), text) << SectionName(section);
}

}  // namespace
}  // namespace zy
