// The recipe database: the cache made from a download, and the search over it
// by ranges and style, as the results table lists it.

#include "site/recipe_database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zy {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Record builds one JSON line with every ranged member. ibu is given as a quoted string while the
// others are bare numbers, so both forms go through the search. The url is built from the name.
std::string Record(std::string_view name, std::string_view style, std::string_view srm, std::string_view litr = "20",
                   std::string_view brew = "2") {
  return "{\"name\": \"" + std::string(name) + "\", \"style\": \"" + std::string(style) +
         "\", \"litr\": " + std::string(litr) + ", \"srm\": " + std::string(srm) +
         ", \"ibu\": \"25\", \"np\": 12.4, \"kp\": 3.1, \"al\": 4.9, \"views\": 120, \"brew\": " + std::string(brew) +
         ", \"url\": \"https://zymarta.ru/recipes/" + std::string(name) + ".html\"}";
}

// Everything returns bounds that let any record through: 0 to 1000 for each member, and 0 to 10000
// for "litr".
SearchQuery Everything() {
  SearchQuery q;
  for (size_t i = 0; i < q.minimum.size(); ++i) {
    q.minimum[i] = "0";
    q.maximum[i] = kRangedMembers[i] == "litr" ? "10000" : "1000";
  }
  return q;
}

// Names keeps only field 0 of each match, which the table-order test shows is the name.
std::vector<std::string> Names(std::string_view cache, const SearchQuery& q) {
  std::vector<std::string> names;
  SearchDatabase(cache, q, [&](const RecipeRecord& r) { names.push_back(r[0]); });
  return names;
}

// SetRange sets both bounds of the named member. A member not in kRangedMembers leaves the query
// unchanged.
void SetRange(SearchQuery& q, std::string_view member, std::string min, std::string max) {
  for (size_t i = 0; i < kRangedMembers.size(); ++i)
    if (kRangedMembers[i] == member) {
      q.minimum[i] = std::move(min);
      q.maximum[i] = std::move(max);
    }
}

// Each line is parsed as JSON on its own. Empty lines, junk, and a record followed by trailing
// text are dropped. Numbers and booleans become strings with their original text, so 6.30 keeps
// its zero. Array and object values are dropped, a repeated key keeps its first value, and a
// top-level array line is kept, compacted. The output has LF endings even when the input had CRLF.
TEST(DatabaseCache, KeepsRecordsAsTextsDropsWhatIsNotJsonAndKeepsOtherValues) {
  std::string database =
      "{\"name\": \"Жигулевское\", \"srm\": 6.30, \"ibu\": \"25\", \"extra\": [1, 2], \"brew\": true}\r\n"
      "\r\n"
      "garbage {\n"
      "{\"name\": \"с хвостом\"} хвост\n"
      "[1, 2]\n"
      "{\"name\": \"Эль \\\"тёмный\\\"\", \"name\": \"второе\", \"style\": {\"x\": 1}}";
  EXPECT_EQ(DatabaseCache(database),
            "{\"name\":\"Жигулевское\",\"srm\":\"6.30\",\"ibu\":\"25\",\"brew\":\"true\"}\n"
            "[1,2]\n"
            "{\"name\":\"Эль \\\"тёмный\\\"\"}\n");
  EXPECT_EQ(DatabaseCache(""), "");
}

TEST(SearchDatabase, ListsEveryMemberInTheTablesOrder) {
  std::string cache = DatabaseCache(Record("Saison", "Saison", "6.30"));
  std::vector<RecipeRecord> found;
  SearchDatabase(cache, Everything(), [&](const RecipeRecord& r) { found.push_back(r); });
  ASSERT_EQ(found.size(), 1u);
  // The quoted ibu "25" comes out just like the numeric members, and the url comes last.
  EXPECT_THAT(found[0], ElementsAre("Saison", "Saison", "20", "6.30", "25", "12.4", "3.1", "4.9", "120", "2",
                                    "https://zymarta.ru/recipes/Saison.html"));
}

TEST(SearchDatabase, RangesAreInclusiveAndTheStyleMatchesLetterForLetter) {
  std::string cache = DatabaseCache(Record("a", "Saison", "6") + "\n" + Record("b", "saison", "6.5") + "\n" +
                                    Record("c", "Mild", "7", "40") + "\nnot json\n" + Record("d", "Saison", "12"));
  struct Case {
    std::string what;
    std::string member, min, max, style;
    std::vector<std::string> names;
  } cases[] = {
      {"everything", "srm", "0", "1000", "", {"a", "b", "c", "d"}},
      {"bounds equal to the values", "srm", "6", "7", "", {"a", "b", "c"}},
      {"decimal bounds", "srm", "6.1", "6.5", "", {"b"}},
      {"style exact", "srm", "0", "1000", "Saison", {"a", "d"}},
      {"style in another case", "srm", "0", "1000", "SAISON", {}},
      {"volume", "litr", "30", "10000", "", {"c"}},
  };
  for (const Case& c : cases) {
    SearchQuery q = Everything();
    SetRange(q, c.member, c.min, c.max);
    q.style = c.style;
    EXPECT_EQ(Names(cache, q), c.names) << c.what;
  }
}

// What stops a search, and where: matches found before it stay found.
TEST(SearchDatabase, StopsOnABoundOrValueThatIsNotANumberAndOnALineThatIsNoRecord) {
  std::vector<std::string> names;
  auto collect = [&](const RecipeRecord& r) { names.push_back(r[0]); };

  SearchQuery emptyBound = Everything();
  // An empty bound throws NumberFormatError only once a record has to be checked against it. An
  // empty cache never reads it.
  SetRange(emptyBound, "ibu", "", "1000");
  EXPECT_THROW(SearchDatabase(DatabaseCache(Record("a", "Mild", "6")), emptyBound, collect), NumberFormatError);
  EXPECT_NO_THROW(SearchDatabase("", emptyBound, collect)) << "an empty cache needs no bound";

  SearchQuery narrow = Everything();
  // srm 6 lies above the maximum of 5, so the record fails before ibu is reached, and the
  // unreadable "x" bound is never parsed.
  SetRange(narrow, "srm", "0", "5");
  SetRange(narrow, "ibu", "x", "1000");
  EXPECT_NO_THROW(SearchDatabase(DatabaseCache(Record("a", "Mild", "6")), narrow, collect))
      << "a record failing an earlier range never reads the later bound";

  // Record "b" carries srm as a string. The search throws when it reaches it, after "a" has
  // already been reported, and "c" is never looked at.
  std::string cache = DatabaseCache(Record("a", "Mild", "6") + "\n" + Record("b", "Mild", "\"тёмный\"") + "\n" +
                                    Record("c", "Mild", "7"));
  names.clear();
  EXPECT_THROW(SearchDatabase(cache, Everything(), collect), NumberFormatError);
  EXPECT_THAT(names, ElementsAre("a"));

  names.clear();
  // The cache keeps the bare "42" line because it is valid JSON. The search then throws
  // DatabaseError there, after reporting "a".
  EXPECT_THROW(SearchDatabase(DatabaseCache(Record("a", "Mild", "6") + "\n42\n" + Record("c", "Mild", "7")),
                              Everything(), collect),
               DatabaseError);
  EXPECT_THAT(names, ElementsAre("a"));

  names.clear();
  SearchDatabase("{\"name\": \"без цвета\", \"ibu\": 1}\n", Everything(), collect);
  EXPECT_THAT(names, IsEmpty()) << "a record without a ranged member is no match";
}

}  // namespace
}  // namespace zy
