// What the two controllers receive of a recipe: the transliterated name, the
// text line and the network controller's three queries, with the worked
// example a brewer can check by hand (Пиво: rests 67/60, 72/20, 76/5, boil 60,
// hops timed 60, 60, 15, 5).

#include "controllers/controller_recipe.h"

#include <gtest/gtest.h>

#include "controllers/transliterate.h"
#include "platform/user_error.h"

namespace zy {
namespace {

// The worked example: name, three rests as temperature/minutes pairs, a boil of 60, and four hop
// times in which the first two are equal.
ControllerRecipe Pivo() { return {"Пиво", {{"67", "60"}, {"72", "20"}, {"76", "5"}}, "60", {"60", "60", "15", "5"}}; }

// With, WithHops and Named take the recipe by value and replace one field, so each case starts
// from its own Pivo().
ControllerRecipe With(ControllerRecipe r, std::vector<MashStep> rests) {
  r.rests = std::move(rests);
  return r;
}
ControllerRecipe WithHops(ControllerRecipe r, std::vector<std::string> hopTimes) {
  r.hopTimes = std::move(hopTimes);
  return r;
}
ControllerRecipe Named(ControllerRecipe r, std::string name) {
  r.name = std::move(name);
  return r;
}

// ъ and ь map to nothing in both cases. Multi-letter capitals capitalise only their first letter,
// so Щ gives "Shch", not "SHCH".
TEST(Transliterate, EveryLetterOfTheAlphabetInBothCases) {
  struct Case {
    std::string_view lower, upper, latinLower, latinUpper;
  } cases[] = {
      {"а", "А", "a", "A"},   {"б", "Б", "b", "B"},   {"в", "В", "v", "V"},       {"г", "Г", "g", "G"},
      {"д", "Д", "d", "D"},   {"е", "Е", "e", "E"},   {"ё", "Ё", "yo", "Yo"},     {"ж", "Ж", "zh", "Zh"},
      {"з", "З", "z", "Z"},   {"и", "И", "i", "I"},   {"й", "Й", "y", "Y"},       {"к", "К", "k", "K"},
      {"л", "Л", "l", "L"},   {"м", "М", "m", "M"},   {"н", "Н", "n", "N"},       {"о", "О", "o", "O"},
      {"п", "П", "p", "P"},   {"р", "Р", "r", "R"},   {"с", "С", "s", "S"},       {"т", "Т", "t", "T"},
      {"у", "У", "u", "U"},   {"ф", "Ф", "f", "F"},   {"х", "Х", "kh", "Kh"},     {"ц", "Ц", "ts", "Ts"},
      {"ч", "Ч", "ch", "Ch"}, {"ш", "Ш", "sh", "Sh"}, {"щ", "Щ", "shch", "Shch"}, {"ъ", "Ъ", "", ""},
      {"ы", "Ы", "y", "Y"},   {"ь", "Ь", "", ""},     {"э", "Э", "e", "E"},       {"ю", "Ю", "yu", "Yu"},
      {"я", "Я", "ya", "Ya"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Transliterate(c.lower), c.latinLower) << c.lower;
    EXPECT_EQ(Transliterate(c.upper), c.latinUpper) << c.upper;
  }
}

// Each of . , : ; becomes a single blank, so "; " gives two blanks. Non-Russian Cyrillic (Ї, Ґ),
// other scripts, punctuation such as № and invalid UTF-8 bytes pass through unchanged. Since ъ
// vanishes, Подъезд gives "Podezd".
TEST(Transliterate, SignsBecomeBlanksAndEverythingElsePasses) {
  struct Case {
    std::string_view text, latin;
  } cases[] = {
      {"Ёлка; светлое", "Yolka  svetloe"},
      {"a.b,c:d;e", "a b c d e"},
      {"Pale Ale 2024 - IPA! (№5) \"x\" 'y' & = ? # / % +", "Pale Ale 2024 - IPA! (№5) \"x\" 'y' & = ? # / % +"},
      {"Їжак Ґ é ß 中", "Їzhak Ґ é ß 中"},
      {"Подъезд Объём", "Podezd Obyom"},
      {"\xff\xfe", "\xff\xfe"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Transliterate(c.text), c.latin) << c.text;
}

// Only runs of adjacent equal times collapse: 60,60,15,5,5 → 60,15,5, while 60,30,60 stays. Times
// compare as strings, so "60" and "060" stay apart.
TEST(HopAdditions, OnlyNeighboursWithTheSameTimeJoin) {
  using V = std::vector<std::string>;
  EXPECT_EQ(HopAdditions({}), V{});
  EXPECT_EQ(HopAdditions({"60", "60", "60"}), V{"60"});
  EXPECT_EQ(HopAdditions({"60", "30", "60"}), (V{"60", "30", "60"}));
  EXPECT_EQ(HopAdditions({"60", "60", "15", "5", "5"}), (V{"60", "15", "5"}));
  EXPECT_EQ(HopAdditions({"60", "060"}), (V{"60", "060"})) << "times compare as texts";
}

// Line layout: name, rest count, all temperatures, all minutes, boil time, addition count after
// merging neighbours, the additions, and ';'. Pivo gives 3 additions because its two 60s merge.
// Fewer than two or more than five rests, or more than five additions, give the error text
// instead. The name is transliterated, not trimmed, then cut to 20: "Щщщщщщ" becomes 24 letters of
// Latin and is cut to 20.
TEST(MashtronLine, Table) {
  struct Case {
    const char* what;
    ControllerRecipe recipe;
    std::string line;
  } cases[] = {
      {"worked example", Pivo(), "Pivo,3,67,72,76,60,20,5,60,3,60,15,5;"},
      {"no hops", WithHops(Pivo(), {}), "Pivo,3,67,72,76,60,20,5,60,0;"},
      {"one addition", WithHops(Pivo(), {"60", "60", "60"}), "Pivo,3,67,72,76,60,20,5,60,1,60;"},
      {"equal times apart", WithHops(Pivo(), {"60", "30", "60"}), "Pivo,3,67,72,76,60,20,5,60,3,60,30,60;"},
      {"five additions", WithHops(Pivo(), {"60", "45", "30", "15", "5"}),
       "Pivo,3,67,72,76,60,20,5,60,5,60,45,30,15,5;"},
      {"six additions", WithHops(Pivo(), {"60", "45", "30", "15", "5", "0"}), std::string(kMashtronHopCountError)},
      {"zero times stay", WithHops(With(Pivo(), {{"67", "0"}, {"72", "20"}}), {"0"}), "Pivo,2,67,72,0,20,60,1,0;"},
      {"one rest", With(Pivo(), {{"67", "60"}}), std::string(kMashtronRestCountError)},
      {"no rests", With(Pivo(), {}), std::string(kMashtronRestCountError)},
      {"five rests", With(Pivo(), {{"1", "2"}, {"3", "4"}, {"5", "6"}, {"7", "8"}, {"9", "10"}}),
       "Pivo,5,1,3,5,7,9,2,4,6,8,10,60,3,60,15,5;"},
      {"six rests", With(Pivo(), {{"1", "2"}, {"3", "4"}, {"5", "6"}, {"7", "8"}, {"9", "10"}, {"11", "12"}}),
       std::string(kMashtronRestCountError)},
      {"name cut to 20 characters after transliteration", Named(Pivo(), "Щедрый шмель"),
       "Shchedryy shmel,3,67,72,76,60,20,5,60,3,60,15,5;"},
      {"long name", Named(Pivo(), "Щщщщщщ"), "Shchshchshchshchshch,3,67,72,76,60,20,5,60,3,60,15,5;"},
      {"name not trimmed", Named(Pivo(), " Эль. "), " El  ,3,67,72,76,60,20,5,60,3,60,15,5;"},
  };
  for (const Case& c : cases) EXPECT_EQ(MashtronLine(c.recipe), c.line) << c.what;
}

// P0 is the first rest's temperature minus 5 (67 → 62). P1–P5 are temperatures, P6–P10 minutes,
// P11 the boil, and P12–P16 the merged hop times. Unused slots still appear as "Pn=" followed by
// '&'.
TEST(KettlenetRecipeQuery, WorkedExampleByteForByte) {
  EXPECT_EQ(KettlenetRecipeQuery(Pivo(), 1, "Pivo"),
            "nr=1&name=Pivo&P0=62&P1=67&P2=72&P3=76&P4=&P5=&P6=60&P7=20&P8=5&P9=&P10=&P11=60&P12=60&P13=15&P14=5&P15=&"
            "P16=&");
}

// The name box is trimmed and transliterated, and every value is percent-encoded (blank %20, &
// %26, = %3D, # %23, ? %3F, % %25), so neither name nor time can add fields. A time of "0" is sent
// as 1 but "00" passes as text. Only the first five rests and additions go, and with no rests P0
// is empty. A first rest of 5 gives P0=0.
TEST(KettlenetRecipeQuery, Table) {
  struct Case {
    const char* what;
    ControllerRecipe recipe;
    int slot;
    std::string_view nameBox;
    std::string query;
  } cases[] = {
      {"empty schedule and hop table", WithHops(With(Pivo(), {}), {}), 12, "Pivo",
       "nr=12&name=Pivo&P0=&P1=&P2=&P3=&P4=&P5=&P6=&P7=&P8=&P9=&P10=&P11=60&P12=&P13=&P14=&P15=&P16=&"},
      {"blanks and signs in the name", Pivo(), 3, "  Ёлка; светлое ",
       "nr=3&name=Yolka%20%20svetloe&P0=62&P1=67&P2=72&P3=76&P4=&P5=&P6=60&P7=20&P8=5&P9=&P10=&P11=60&P12=60&P13=15&"
       "P14=5&P15=&P16=&"},
      {"a name cannot add fields", Pivo(), 1, "Ale&nr=7#x?y=%",
       "nr=1&name=Ale%26nr%3D7%23x%3Fy%3D%25&P0=62&P1=67&P2=72&P3=76&P4=&P5=&P6=60&P7=20&P8=5&P9=&P10=&P11=60&P12=60&"
       "P13=15&P14=5&P15=&P16=&"},
      {"zero times sent as 1, first rest of 5", WithHops(With(Pivo(), {{"5", "0"}, {"72", "00"}}), {"0", "10"}), 1, "P",
       "nr=1&name=P&P0=0&P1=5&P2=72&P3=&P4=&P5=&P6=1&P7=00&P8=&P9=&P10=&P11=60&P12=1&P13=10&P14=&P15=&P16=&"},
      {"six rests and six additions: the first five",
       WithHops(With(Pivo(), {{"40", "1"}, {"50", "2"}, {"60", "3"}, {"70", "4"}, {"75", "5"}, {"78", "6"}}),
                {"90", "60", "45", "30", "15", "5"}),
       1, "P",
       "nr=1&name=P&P0=35&P1=40&P2=50&P3=60&P4=70&P5=75&P6=1&P7=2&P8=3&P9=4&P10=5&P11=60&P12=90&P13=60&P14=45&P15=30&"
       "P16=15&"},
      {"one rest", With(Pivo(), {{" 67 ", "60"}}), 1, "P",
       "nr=1&name=P&P0=62&P1=%2067%20&P2=&P3=&P4=&P5=&P6=60&P7=&P8=&P9=&P10=&P11=60&P12=60&P13=15&P14=5&P15=&P16=&"},
      {"values are encoded too", WithHops(Named(Pivo(), "P"), {"5&P1=9"}), 1, "P",
       "nr=1&name=P&P0=62&P1=67&P2=72&P3=76&P4=&P5=&P6=60&P7=20&P8=5&P9=&P10=&P11=60&P12=5%26P1%3D9&P13=&P14=&P15=&"
       "P16=&"},
  };
  for (const Case& c : cases) EXPECT_EQ(KettlenetRecipeQuery(c.recipe, c.slot, c.nameBox), c.query) << c.what;
}

// Mash uses P=1 with TZ as first temperature minus 5, and zero minutes go as 1 (V1=1). Boil uses
// P=20 with VV as the boil, and H1–H5 hold the merged hop times, the first five only, with 0 sent
// as 1.
TEST(KettlenetCommands, MashAndBoil) {
  EXPECT_EQ(KettlenetMashQuery(Pivo()), "P=1&TZ=62&T1=67&T2=72&T3=76&T4=&T5=&V1=60&V2=20&V3=5&V4=&V5=&");
  EXPECT_EQ(KettlenetMashQuery(With(Pivo(), {})), "P=1&TZ=&T1=&T2=&T3=&T4=&T5=&V1=&V2=&V3=&V4=&V5=&");
  EXPECT_EQ(KettlenetMashQuery(With(Pivo(), {{"62", "0"}})), "P=1&TZ=57&T1=62&T2=&T3=&T4=&T5=&V1=1&V2=&V3=&V4=&V5=&");
  EXPECT_EQ(KettlenetBoilQuery(Pivo()), "P=20&VV=60&H1=60&H2=15&H3=5&H4=&H5=&");
  EXPECT_EQ(KettlenetBoilQuery(WithHops(Pivo(), {})), "P=20&VV=60&H1=&H2=&H3=&H4=&H5=&");
  EXPECT_EQ(KettlenetBoilQuery(WithHops(Pivo(), {"0", "60", "45", "30", "15", "5"})),
            "P=20&VV=60&H1=1&H2=60&H3=45&H4=30&H5=15&");
}

// The first rest's temperature must parse as a 32-bit integer for the recipe and mash queries.
// Fractions, empty text, letters and 2147483648 throw NumberFormatError, while the boil query does
// not read rests and still succeeds.
TEST(KettlenetCommands, AFirstRestThatIsNotAWholeNumberStopsTheRestQueriesOnly) {
  for (std::string_view temperature : {"67.5", "", "abc", "2147483648"}) {
    ControllerRecipe r = With(Pivo(), {{std::string(temperature), "60"}, {"72", "20"}});
    EXPECT_THROW(KettlenetRecipeQuery(r, 1, "P"), NumberFormatError) << temperature;
    EXPECT_THROW(KettlenetMashQuery(r), NumberFormatError) << temperature;
    EXPECT_NO_THROW(KettlenetBoilQuery(r)) << temperature;
  }
  // -2147483648 minus 5 comes out as -2147483653, so the subtraction does not wrap at 32 bits.
  EXPECT_EQ(KettlenetMashQuery(With(Pivo(), {{"-2147483648", "1"}})).substr(0, 20), "P=1&TZ=-2147483653&T")
      << "the mash-in temperature does not overflow";
}

TEST(KettlenetPreview, ShowsWhatTheUploadSends) {
  // Three columns by 15 rows: header, mash-in, five rests, blank, boil, blank, five hops.
  TextGrid preview(kPreviewColumns, kPreviewRows);
  ResetKettlenetPreview(preview);
  // A zero-minute first rest shows as 1, the same as the query sends it.
  FillKettlenetPreview(WithHops(With(Pivo(), {{"67", "0"}, {"72", "20"}, {"76", "5"}}), {"60", "60", "15", "5"}),
                       preview);
  const std::vector<std::array<std::string, 3>> expected = {
      {"", "Тем-ра", "Время"},  {"Засыпь>", "62", ""}, {"1 пауза", "67", "1"}, {"2 пауза", "72", "20"},
      {"3 пауза", "76", "5"},   {"4 пауза", "", ""},   {"5 пауза", "", ""},    {"", "", ""},
      {"Время", "варки", "60"}, {"", "", ""},          {"1 хмель", "", "60"},  {"2 хмель", "", "15"},
      {"3 хмель", "", "5"},     {"4 хмель", "", ""},   {"5 хмель", "", ""},
  };
  ASSERT_EQ(preview.RowCount(), 15);
  for (int row = 0; row < 15; ++row)
    for (int col = 0; col < 3; ++col) EXPECT_EQ(preview.Cell(col, row), expected[size_t(row)][size_t(col)]) << row;

  // A shorter schedule afterwards leaves no stale rests behind.
  FillKettlenetPreview(WithHops(With(Pivo(), {}), {}), preview);
  // After a refill with no rests and no hops, every time cell is blank except row 8, which keeps
  // the boil time. The mash-in temperature is cleared too.
  for (int row = 1; row <= 14; ++row) {
    if (row != 8) {
      EXPECT_EQ(preview.Cell(2, row), "") << row;
    }
  }
  EXPECT_EQ(preview.Cell(1, 1), "");
}

}  // namespace
}  // namespace zy
