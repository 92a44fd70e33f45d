// BeerXML import: where each entry lands and in what words, the mends for the
// files real programs write, files that are refused, and the corpus of files
// eleven programs wrote, each with its outcome pinned.

#include "documents/beerxml_import.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "documents/recipe_content.h"
#include "platform/text_file.h"
#include "platform/user_error.h"
#include "platform/utf8.h"
#include "support/app_fixture.h"

namespace zy {
namespace {

using test::AppFixture;
using test::TempDir;
using test::WriteFile;
using ::testing::HasSubstr;

// A recipe that recalculates: every element the recalculation reads is there.
// `inner` adds to or, element by element, replaces these.
std::string Recipe(std::string_view inner) {
  // Each default element is added only when `inner` holds neither its opening tag nor its
  // self-closing form. For example, Recipe("<BOIL_TIME/>") drops the default 60, so the import
  // sees an empty boil time. The defaults come before `inner`.
  const std::vector<std::pair<std::string, std::string>> defaults = {
      {"NAME", "<NAME>Пробный эль</NAME>"},
      {"BATCH_SIZE", "<BATCH_SIZE>20</BATCH_SIZE>"},
      {"BOIL_TIME", "<BOIL_TIME>60</BOIL_TIME>"},
      {"EFFICIENCY", "<EFFICIENCY>75</EFFICIENCY>"},
      {"FERMENTABLES",
       "<FERMENTABLES><FERMENTABLE><NAME>Pale</NAME><COLOR>3</COLOR><YIELD>80</YIELD><AMOUNT>4.5</AMOUNT>"
       "</FERMENTABLE></FERMENTABLES>"},
      {"YEASTS", "<YEASTS><YEAST><NAME>US-05</NAME><ATTENUATION>81</ATTENUATION></YEAST></YEASTS>"},
  };
  std::string xml = "<RECIPE>";
  for (const auto& [name, element] : defaults)
    if (inner.find("<" + name + ">") == std::string_view::npos &&
        inner.find("<" + name + "/>") == std::string_view::npos)
      xml += element;
  return xml + std::string(inner) + "</RECIPE>";
}

// Wraps one recipe in <RECIPES> behind a UTF-8 declaration, as the tests' files need.
std::string BeerXml(std::string_view inner) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECIPES>" + Recipe(inner) + "</RECIPES>\n";
}

// Alpha is always 5. USE and FORM are left out when empty, but TIME is always written, so an empty
// `time` gives <TIME></TIME>. The default 0.02 kg is the 20 g the views show.
std::string Hop(std::string_view name, std::string_view use, std::string_view time, std::string_view kg = "0.02",
                std::string_view form = "Leaf") {
  std::string xml =
      "<HOP><NAME>" + std::string(name) + "</NAME><ALPHA>5</ALPHA><AMOUNT>" + std::string(kg) + "</AMOUNT>";
  if (!use.empty()) xml += "<USE>" + std::string(use) + "</USE>";
  if (!form.empty()) xml += "<FORM>" + std::string(form) + "</FORM>";
  return xml + "<TIME>" + std::string(time) + "</TIME></HOP>";
}

std::string Hops(std::initializer_list<std::string> hops) {
  std::string xml = "<HOPS>";
  for (const std::string& h : hops) xml += h;
  return xml + "</HOPS>";
}

// What the worksheet holds, one text per row with its cells joined by "|".
std::vector<std::string> View(const RecipeWorksheet& w, const std::string& what) {
  // Joins the chosen columns of rows 1 through IngredientRows with "|", leaving out the separator
  // before the first column. Rows past the filled count are not shown.
  auto rows = [&](WorksheetTable t, std::initializer_list<int> cols) {
    std::vector<std::string> out;
    const TextGrid& g = w.Table(t);
    for (int r = 1; r <= w.IngredientRows(t); ++r) {
      std::string row;
      for (int c : cols) row += (c == *cols.begin() ? "" : "|") + g.Cell(c, r);
      out.push_back(row);
    }
    return out;
  };
  if (what == "grains")
    return rows(WorksheetTable::Grains, {grain_col::kName, grain_col::kColour, grain_col::kExtract, grain_col::kKg});
  if (what == "boil")
    return rows(WorksheetTable::BoilHops,
                {hop_col::kUse, hop_col::kName, hop_col::kGrams, hop_col::kTime, hop_col::kForm, hop_col::kDelete});
  if (what == "dry") return rows(WorksheetTable::DryHops, {dryhop_col::kName, dryhop_col::kGrams, dryhop_col::kDay});
  if (what == "miscs")
    return rows(WorksheetTable::Miscs,
                {misc_col::kName, misc_col::kType, misc_col::kUse, misc_col::kGrams, misc_col::kTime});
  // The rests table is read directly, cell 1 then cell 2 of each rest. For example, a 66 °C step
  // of 60 minutes shows as "66|60".
  if (what == "rests") {
    std::vector<std::string> out;
    for (int r = 1; r <= w.mash().RestCount(); ++r)
      out.push_back(w.mash().rests.Cell(1, r) + "|" + w.mash().rests.Cell(2, r));
    return out;
  }
  if (what == "comment") return w.mash().comment;
  // The header in a fixed order: name, style, batch, working volume, hydromodule, efficiency, boil
  // time, yeast, attenuation, fermentation days.
  if (what == "header")
    return {w.recipeName.text, w.style.text,    w.batchSize.text, w.workingVolume.text, w.hydromodule.text,
            w.efficiency.text, w.boilTime.text, w.yeast.text,     w.attenuation.text,   w.fermentationDays.text};
  // A mistyped view name fails the test instead of comparing quietly against nothing.
  ADD_FAILURE() << "no view " << what;
  return {};
}

// `unit` is set on the worksheet before the import. `expected` maps view names to their rows, and
// an empty vector there means that table must hold no rows.
struct ImportCase {
  const char* what;
  ColourUnit unit;
  std::string file;
  std::map<std::string, std::vector<std::string>> expected;  // views by name
};

TEST(BeerXmlImport, EntriesLandWhereABrewerLooksForThem) {
  // Worked times and units: a hop with no use and 61 minutes in a 60-minute boil becomes a dry hop
  // of 61/1440 ≈ 0.0423611 days. A time of 4320 minutes gives 3 days. In EBC, a colour of 3 SRM
  // reads as 5.9.
  const ImportCase cases[] = {
      {"hop amounts: the product in double, then halves to even",
       ColourUnit::Srm,
       BeerXml(Hops(
           {Hop("A", "Boil", "60", "0.0285"), Hop("B", "Boil", "60", "0.0286"), Hop("C", "Boil", "60", "0.0025")})),
       {{"boil", {"|A|28|60|Шишки|X", "|B|29|60|Шишки|X", "|C|2|60|Шишки|X"}}}},
      {"without a use the time decides: up to the boil time in the kettle, beyond it days of fermentation",
       ColourUnit::Srm,
       BeerXml(Hops({Hop("At boil", "", "60"), Hop("Minute more", "", "61"), Hop("Three days", "", "4320"),
                     Hop("Odd", "", "5000")})),
       {{"boil", {"|At boil|20|60|Шишки|X"}},
        {"dry", {"Minute more|20|0.0423611111111111", "Three days|20|3", "Odd|20|3.47222222222222"}}}},
      {"each table takes its rows in order, with no gap",
       ColourUnit::Srm,
       BeerXml(Hops({Hop("Dry", "Dry Hop", "4320"), Hop("First", "Boil", "60"), Hop("Second", "Boil", "10")})),
       {{"boil", {"|First|20|60|Шишки|X", "|Second|20|10|Шишки|X"}}, {"dry", {"Dry|20|3"}}}},
      {"only \"Pellet\" is pellets",
       ColourUnit::Srm,
       BeerXml(Hops({Hop("P", "Boil", "5", "0.01", "Pellet"), Hop("p", "Boil", "5", "0.01", "pellet"),
                     Hop("L", "Boil", "5", "0.01", "Leaf"), Hop("G", "Boil", "5", "0.01", "Plug"),
                     Hop("N", "Boil", "5", "0.01", "")})),
       {{"boil", {"|P|10|5|Гранулы|X", "|p|10|5|Шишки|X", "|L|10|5|Шишки|X", "|G|10|5|Шишки|X", "|N|10|5|Шишки|X"}}}},
      // The mends for what real programs write.
      {"a dry hop by its use whatever its time; day 0 stays 0",
       ColourUnit::Srm,
       BeerXml(Hops({Hop("Zero", "Dry Hop", "0"), Hop("Week", "Dry Hop", "10080"), Hop("Short", "Dry Hop", "30")})),
       {{"dry", {"Zero|20|0", "Week|20|7", "Short|20|0.0208333333333333"}}, {"boil", {}}}},
      {"kettle uses stay in the kettle, no longer than the boil",
       ColourUnit::Srm,
       BeerXml(Hops({Hop("Mash hop", "Mash", "105"), Hop("First wort", "First Wort", "75"),
                     Hop("Whirlpool", "Aroma", "0"), Hop("Stand", "Aroma", "30"), Hop("Bitter", "Boil", "90")})),
       {{"boil",
         {"|Mash hop|20|60|Шишки|X", "|First wort|20|60|Шишки|X", "|Whirlpool|20|0|Шишки|X", "|Stand|20|30|Шишки|X",
          "|Bitter|20|60|Шишки|X"}},
        {"dry", {}}}},
      {"uses in other letter case or outside the standard follow the time",
       ColourUnit::Srm,
       BeerXml(Hops({Hop("Late dry", "Dry hop", "4320"), Hop("Early dry", "Dry hop", "0"),
                     Hop("Long wort", "First wort", "75"), Hop("Whirl", "Whirlpool", "20")})),
       {{"boil", {"|Early dry|20|0|Шишки|X", "|Whirl|20|20|Шишки|X"}},
        {"dry", {"Late dry|20|3", "Long wort|20|0.0520833333333333"}}}},
      {"boil times enter as whole minutes, halves to even",
       ColourUnit::Srm,
       BeerXml(Hops({Hop("a", "Boil", "60.000"), Hop("b", "Boil", "60.0000000"), Hop("c", "Boil", "6.00000e+01"),
                     Hop("d", "", "7.5"), Hop("e", "", "8.5"), Hop("f", "", "59.6")})),
       {{"boil",
         {"|a|20|60|Шишки|X", "|b|20|60|Шишки|X", "|c|20|60|Шишки|X", "|d|20|8|Шишки|X", "|e|20|8|Шишки|X",
          "|f|20|60|Шишки|X"}}}},
      {"fermentables rounded, colours in SRM",
       ColourUnit::Srm,
       BeerXml("<FERMENTABLES><FERMENTABLE><NAME>Pale</NAME><COLOR>3</COLOR><YIELD>78.04</YIELD>"
               "<AMOUNT>3.628736</AMOUNT></FERMENTABLE><FERMENTABLE><NAME>Munich</NAME><COLOR>17.7000001</COLOR>"
               "<YIELD>80.05</YIELD><AMOUNT>0.125</AMOUNT></FERMENTABLE></FERMENTABLES>"),
       {{"grains", {"Pale|3|78|3.63", "Munich|17.7|80|0.12"}}}},
      {"fermentable colours in EBC",
       ColourUnit::Ebc,
       BeerXml("<FERMENTABLES><FERMENTABLE><NAME>Pale</NAME><COLOR>3</COLOR><YIELD>80</YIELD><AMOUNT>4</AMOUNT>"
               "</FERMENTABLE></FERMENTABLES><EST_COLOR>7.0 SRM</EST_COLOR>"),
       {{"grains", {"Pale|5.9|80|4"}}}},
      {"an estimated colour that is not a number, or none, is no stop in EBC",
       ColourUnit::Ebc,
       BeerXml("<EST_COLOR>NaN SRM</EST_COLOR>"),
       {{"header", {"Пробный эль", "", "20", "20", "4", "75", "60", "US-05", "81", "14"}}}},
      {"misc uses in the worksheet's words, amounts in grams",
       ColourUnit::Srm,
       BeerXml("<MISCS><MISC><NAME>Irish Moss</NAME><USE>Boil</USE><AMOUNT>0.001232</AMOUNT><TIME>10.000</TIME>"
               "</MISC><MISC><NAME>Gypsum</NAME><USE>Mash</USE><AMOUNT>0.0045</AMOUNT><TIME>0</TIME></MISC>"
               "<MISC><NAME>Clarity</NAME><USE>Primary</USE><AMOUNT>1</AMOUNT><TIME>0</TIME></MISC>"
               "<MISC><NAME>Oak</NAME><USE>Secondary</USE><AMOUNT>0.03</AMOUNT><TIME>1440</TIME></MISC>"
               "<MISC><NAME>Sugar</NAME><USE>Bottling</USE><AMOUNT>0.1</AMOUNT><TIME>0</TIME></MISC>"
               "<MISC><NAME>Coffee</NAME><USE>boil</USE><AMOUNT>0.0005</AMOUNT><TIME></TIME></MISC></MISCS>"),
       {{"miscs",
         {"Irish Moss|Другое|Кипячение|1|10.000", "Gypsum|Другое|Затирание|4|0",
          "Clarity|Другое|Первичное брожение|1000|0", "Oak|Другое|Вторичное брожение|30|1440",
          "Sugar|Другое|Bottling|100|0", "Coffee|Другое|boil|0|"}}}},
      {"mash steps in whole degrees and minutes; a step without a time takes a minute",
       ColourUnit::Srm,
       BeerXml("<MASH><MASH_STEPS><MASH_STEP><STEP_TEMP>66.5</STEP_TEMP><STEP_TIME>60.0</STEP_TIME></MASH_STEP>"
               "<MASH_STEP><STEP_TEMP>67.5</STEP_TEMP></MASH_STEP><MASH_STEP><STEP_TEMP>75.5555556</STEP_TEMP>"
               "<STEP_TIME></STEP_TIME></MASH_STEP></MASH_STEPS></MASH>"),
       {{"rests", {"66|60", "68|1", "76|1"}}}},
      {"notes become the mash comment, a line for each line",
       ColourUnit::Srm,
       BeerXml("<NOTES>Первая\r\nвторая&#13;\nтретья\rчетвёртая\n\nшестая\n</NOTES>"),
       {{"comment", {"Первая", "вторая", "третья", "четвёртая", "", "шестая"}}}},
      {"no notes leave one empty line", ColourUnit::Srm, BeerXml(""), {{"comment", {""}}}},
      {"only the first recipe",
       ColourUnit::Srm,
       "<RECIPES>" + Recipe("<NAME>Первый</NAME>") + Recipe("<NAME>Второй</NAME>" + Hops({Hop("X", "Boil", "5")})) +
           "</RECIPES>",
       {{"boil", {}}, {"header", {"Первый", "", "20", "20", "4", "75", "60", "US-05", "81", "14"}}}},
  };
  // Each case starts a fresh application; the colour unit is set on the worksheet directly, not
  // through a settings file.
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(c.what);
    AppFixture f;
    RecipeWorksheet& w = f.app.worksheet();
    w.colourUnit = c.unit;
    ImportBeerXmlBytes(c.file, "beer.xml", 0, w);
    // Only the views a case names are checked, each against its rows in order.
    for (const auto& [view, rows] : c.expected) EXPECT_EQ(View(w, view), rows) << view;
  }
}

TEST(BeerXmlImport, HeaderStyleAndWhatItKeeps) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  // Values set before the import, so the test can show which ones it keeps.
  w.fermentationDays.text = "21";
  w.attenuation.text = "70";
  // The 2.5 argument shows up as the gap between batch and working volume: 18.9270589 + 2.5 =
  // 21.4270589. Numbers such as "72.0" and "9.00000e+01" are kept as written. Only the first yeast
  // is used, and since Windsor gives no attenuation, the 70 stays.
  ImportBeerXmlBytes(BeerXml("<NAME>Янтарь &amp; мёд</NAME><STYLE><NAME>american AMBER ale</NAME></STYLE>"
                             "<BATCH_SIZE>18.9270589</BATCH_SIZE><EFFICIENCY>72.0</EFFICIENCY>"
                             "<BOIL_TIME>9.00000e+01</BOIL_TIME><YEASTS><YEAST><NAME>Windsor</NAME></YEAST>"
                             "<YEAST><NAME>Second</NAME><ATTENUATION>90</ATTENUATION></YEAST></YEASTS>"),
                     "beer.xml", 2.5, w);
  // The fermentation time is not the file's to set, nor the attenuation when it gives none.
  EXPECT_EQ(View(w, "header"),
            (std::vector<std::string>{"Янтарь & мёд", "American Amber Ale", "18.9270589", "21.4270589", "4", "72.0",
                                      "9.00000e+01", "Windsor", "70", "21"}));
  // The style name was matched regardless of letter case, and the library's spelling replaces the
  // file's.
  EXPECT_EQ(w.style.itemIndex, 0);
  // The second style line shows the library style's IBU range.
  EXPECT_EQ(w.styleLines[1].text, "IBU:  25 - 40");
  // The balance bar takes the style's range, as after opening a recipe file.
  EXPECT_EQ(std::make_pair(w.balance.minimum, w.balance.maximum),
            RecipeWorksheet::StyleBalanceRange(ReadStyle(w.reference(), 0)));
  // The import leaves both switches off.
  EXPECT_FALSE(w.fixedCalculation.checked);
  EXPECT_FALSE(w.dryHopSwitch.checked);

  // A style the library lacks leaves no selection (index -1) and a style line without a range.
  ImportBeerXmlBytes(BeerXml("<STYLE><NAME>Mild</NAME></STYLE>"), "beer.xml", 0, w);
  EXPECT_EQ(w.style.itemIndex, -1);
  EXPECT_EQ(w.styleLines[1].text, "IBU:");
}

TEST(BeerXmlImport, AnyEncodingAndLineEnds) {
  // One recipe, encoded differently by each case, so every case must yield the same name and the
  // same two comment lines.
  const std::string recipe = "<RECIPES>" + Recipe("<NAME>Пиво «Ёж»</NAME><NOTES>раз\nдва</NOTES>") + "</RECIPES>";
  // The little-endian byte-order mark starts the UTF-16 bytes.
  std::string utf16 = "\xFF\xFE";
  // Each code point becomes two bytes, low byte first. This is enough because every character of
  // this recipe lies below 0x10000.
  for (size_t i = 0; i < recipe.size();) {
    char32_t cp = NextCodePoint(recipe, i);
    utf16 += static_cast<char>(cp & 0xFF);
    utf16 += static_cast<char>(cp >> 8);
  }
  // Replaces every "\n", the declaration's too, so the whole file uses only the line end under
  // test.
  auto lineEnds = [&](std::string_view end) {
    std::string s = "<?xml version=\"1.0\"?>\n" + recipe;
    std::string out;
    for (char c : s) out += c == '\n' ? std::string(end) : std::string(1, c);
    return out;
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"windows-1251 declared", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n" + Utf8ToCp1251(recipe)},
      {"UTF-8 with a byte-order mark, no declaration", "\xEF\xBB\xBF" + recipe},
      {"UTF-16 with a byte-order mark", utf16},
      {"no declaration, leading blanks", "  \n" + recipe},
      {"CR only", lineEnds("\r")},
      {"CR LF", lineEnds("\r\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppFixture f;
    ImportBeerXmlBytes(c.bytes, "beer.xml", 0, f.app.worksheet());
    EXPECT_EQ(f.app.worksheet().recipeName.text, "Пиво «Ёж»");
    EXPECT_EQ(f.app.worksheet().mash().comment, (std::vector<std::string>{"раз", "два"}));
  }
}

// A file that fails leaves the worksheet as it was, and the message says which
// element of which entry failed.
TEST(BeerXmlImport, RefusedFileLeavesTheWorksheetAndNamesThePlace) {
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty hop time", BeerXml(Hops({Hop("Cascade", "Boil", "60"), Hop("Comet", "Whirlpool", "")})),
       "«» не является числом\nФайл «beer.xml», элемент <TIME> записи <HOP> № 2 «Comet»"},
      {"hop amount with a unit", BeerXml(Hops({Hop("Cascade", "Dry Hop", "0", "28 g")})),
       "«28 g» не является числом\nФайл «beer.xml», элемент <AMOUNT> записи <HOP> № 1 «Cascade»"},
      {"fermentable colour with a unit",
       BeerXml("<FERMENTABLES><FERMENTABLE><NAME>Pale</NAME><COLOR>3 SRM</COLOR></FERMENTABLE></FERMENTABLES>"),
       "«3 SRM» не является числом\nФайл «beer.xml», элемент <COLOR> записи <FERMENTABLE> № 1 «Pale»"},
      {"an entry that is no fermentable", BeerXml("<FERMENTABLES><NONSTANDARD>x</NONSTANDARD></FERMENTABLES>"),
       "«» не является числом\nФайл «beer.xml», элемент <COLOR> записи <NONSTANDARD> № 1"},
      {"misc amount empty", BeerXml("<MISCS><MISC><NAME>Moss</NAME><AMOUNT/></MISC></MISCS>"),
       "«» не является числом\nФайл «beer.xml», элемент <AMOUNT> записи <MISC> № 1 «Moss»"},
      {"mash step temperature",
       BeerXml("<MASH><MASH_STEPS><MASH_STEP><NAME>Mash In</NAME><STEP_TEMP>152 F</STEP_TEMP></MASH_STEP>"
               "</MASH_STEPS></MASH>"),
       "«152 F» не является числом\nФайл «beer.xml», элемент <STEP_TEMP> записи <MASH_STEP> № 1 «Mash In»"},
      {"batch size in gallons", BeerXml("<BATCH_SIZE>5.00 gal</BATCH_SIZE>"),
       "«5.00 gal» не является числом\nФайл «beer.xml», элемент <BATCH_SIZE>"},
      {"no boil time", BeerXml("<BOIL_TIME/>"), "«» не является числом\nФайл «beer.xml», элемент <BOIL_TIME>"},
      {"no recipe", "<RECIPES><HOPS/></RECIPES>",
       "В файле «beer.xml» нет рецепта BeerXML: в элементе <RECIPES> нет элемента <RECIPE>"},
      {"not XML", "Burton Ale, 5 gal", "Ошибка XML в «beer.xml», строка 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppFixture f;
    RecipeWorksheet& w = f.app.worksheet();
    // A first import fills a hop row, and the dry-hop view is switched on. "Left as it was" is
    // then checked against content that differs from a fresh worksheet.
    ImportBeerXmlBytes(BeerXml(Hops({Hop("Before", "Boil", "30")})), "before.xml", 0, w);
    w.SetDryHopView(true);
    std::vector<std::string> before = test::WorksheetSnapshot(w);
    try {
      ImportBeerXmlBytes(c.bytes, "beer.xml", 0, w);
      ADD_FAILURE() << "the import did not fail";
    } catch (const UserError& e) {
      // A prefix match: the message must begin with the expected text and may go on past it.
      EXPECT_THAT(e.what(), ::testing::StartsWith(c.message));
    }
    // Every refusal, including XML that does not parse, must leave the snapshot unchanged.
    EXPECT_EQ(test::WorksheetSnapshot(w), before);
  }
}

// The style the recipe names has ranges that are not numbers in the library:
// the reading stops before anything is filled, and says which style.
TEST(BeerXmlImport, ALibraryStyleThatIsNoNumbersStopsBeforeFilling) {
  // The application is built without starting, so the library file can be written before StartUp
  // reads it.
  AppFixture f(false);
  WriteFile(f.dir / "ZyData.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><zymartarus><styles><style><name>Mild</name>"
            "<OG_Min>низкая</OG_Min><OG_Max>1.038</OG_Max></style></styles></zymartarus>");
  f.app.StartUp();
  RecipeWorksheet& w = f.app.worksheet();
  std::vector<std::string> before = test::WorksheetSnapshot(w);
  try {
    // The file names "mild", which is matched against the library's "Mild" without regard to
    // letter case.
    ImportBeerXmlBytes(BeerXml("<STYLE><NAME>mild</NAME></STYLE>"), "beer.xml", 0, w);
    ADD_FAILURE() << "the import did not fail";
  } catch (const DocumentNumberError& e) {
    // The message names the library file and the style in the library's spelling, not the file's.
    EXPECT_STREQ(e.what(), "«низкая» не является числом\nСправочник «ZyData.xml», стиль «Mild»");
  }
  // The stop comes before anything is filled, so nothing in the worksheet changes.
  EXPECT_EQ(test::WorksheetSnapshot(w), before);
}

}  // namespace
}  // namespace zy
