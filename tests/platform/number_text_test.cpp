/*
 * Checks the text form of numbers. ParseNumber and ParseWhole read a plain decimal grammar and
 * throw NumberFormatError, a UserError that keeps the refused text. FormatNumber prints in a
 * general format with 15 significant digits, or 17 next to the largest double so that its text
 * reads back. RoundTo, RoundHalfEven and RoundToInt send ties to the even neighbour.
 * NumericKeyFilter and DigitKeyFilter decide what each typed key does to a field.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "platform/user_error.h"
#include "support/test_support.h"

namespace zy {
namespace {

// One text and the double ParseNumber must give for it.
struct ParseCase {
  const char* text;
  double value;
};

TEST(ParseNumber, ReadsThePlainDecimalGrammar) {
  // Blanks and tabs around the number, a leading sign, a point with digits on one side only,
  // leading zeros and an exponent are all allowed. An underflow such as 1e-400 gives 0 rather than
  // an error.
  const ParseCase cases[] = {
      {"0", 0},        {"15", 15},      {"1.06", 1.06},
      {"-2.5", -2.5},  {"+3", 3},       {"  20\t", 20},
      {"5.", 5},       {".5", 0.5},     {"-.25", -0.25},
      {"1E3", 1000},   {"1e-3", 0.001}, {"2.5e+2", 250},
      {"007", 7},      {"1e-400", 0},   {"0.000001", 1e-6},
      {"1.060", 1.06}, {"\t-0\t", 0},   {"123456789012345", 123456789012345.0},
  };
  // Doubles are compared exactly, so each text must read to the same double as the matching
  // literal.
  for (const ParseCase& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
}

TEST(ParseNumber, RefusesAnythingElseNamingTheText) {
  // Words the printer writes for faults are not numbers to read back; nor are
  // the locale's comma, line breaks or a second point.
  for (const char* text :
       {"",  " ", "INF",   "-INF",  "NAN",  "nan", "inf", "1,5", ",",   "1.2.3", "1e",      "e5", "+",
        "-", ".", "1 000", "12abc", "0x10", "5\n", "\n5", "5\r", "--5", "1e400", "1.5e3.2", "١"}) {
    // text() must be the exact input, and the message must quote it between « and ».
    try {
      ParseNumber(text);
      ADD_FAILURE() << "accepted «" << text << "»";
    } catch (const NumberFormatError& e) {
      EXPECT_EQ(e.text(), text);
      EXPECT_NE(std::string(e.what()).find("«" + std::string(text) + "»"), std::string::npos) << e.what();
    }
  }
}

TEST(ParseNumber, TooSmallIsZeroTooLargeIsRefused) {
  // Decided by where the first digit stands, not by the exponent's sign alone.
  EXPECT_EQ(ParseNumber("0." + std::string(400, '0') + "1"), 0);
  // The exponent has more digits than any integer type holds, yet the value is only tiny, so it
  // reads as zero.
  EXPECT_EQ(ParseNumber("-1e-99999999999999999999"), 0);
  // One followed by 300 zeros is 1e300, and 1e300 times 1e-295 is 1e5, so a huge run of digits
  // with a negative exponent still fits.
  EXPECT_EQ(ParseNumber("1" + std::string(300, '0') + "e-295"), 1e5);
  // 1e600 times 1e-5 is 1e595, past the largest double, so it is refused even though the exponent
  // is negative.
  EXPECT_THROW(ParseNumber("1" + std::string(600, '0') + "e-5"), NumberFormatError);
  // 0.001e400 is 1e397, which is also too large.
  EXPECT_THROW(ParseNumber("0.001e400"), NumberFormatError);
  EXPECT_THROW(ParseNumber("1e99999999999999999999"), NumberFormatError);
  EXPECT_EQ(ParseNumber("4.9e-324"), 4.9e-324);  // the smallest double still holds
}

// The error is a UserError, so a handler for user errors also catches parse failures.
TEST(ParseNumber, ErrorIsAUserError) { EXPECT_THROW(ParseNumber("abc"), UserError); }

TEST(ParseWhole, ReadsWholeNumbersOnly) {
  EXPECT_EQ(ParseWhole("0"), 0);
  EXPECT_EQ(ParseWhole(" 60 "), 60);
  EXPECT_EQ(ParseWhole("+7"), 7);
  EXPECT_EQ(ParseWhole("-15"), -15);
  // The full int range reads, and one past either end is refused.
  EXPECT_EQ(ParseWhole("2147483647"), INT_MAX);
  EXPECT_EQ(ParseWhole("-2147483648"), INT_MIN);
  for (const char* text : {"", "1.0", "1e2", "2147483648", "-2147483649", "99999999999999999999", "12a", "-", "5\n"}) {
    try {
      ParseWhole(text);
      ADD_FAILURE() << "accepted «" << text << "»";
    } catch (const NumberFormatError& e) {
      EXPECT_EQ(e.text(), text);
      // The whole-number error must carry its own Cyrillic wording.
      EXPECT_NE(std::string(e.what()).find("целым"), std::string::npos) << e.what();
    }
  }
}

struct FormatCase {
  double value;
  const char* text;
};

TEST(FormatNumber, GeneralFormatWithFifteenDigits) {
  const double inf = std::numeric_limits<double>::infinity();
  // At 15 digits, 0.1 + 0.2 prints as 0.3 and 16 nines round up to 1E16. Values from 1E-4 up to
  // below 1E15 print plainly, and others use E with no plus sign or leading zeros in the exponent.
  // Negative zero prints as 0, and the fault words are ones ParseNumber refuses.
  const FormatCase cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1.06, "1.06"},
      {15, "15"},
      {20.0, "20"},
      {-2.5, "-2.5"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {9999999999999999.0, "1E16"},
      {1e20, "1E20"},
      {-1.5e20, "-1.5E20"},
      {1.23456789012345678e17, "1.23456789012346E17"},
      {0.0001, "0.0001"},
      {0.00012, "0.00012"},
      {1e-5, "1E-5"},
      {-1.5e-7, "-1.5E-7"},
      {inf, "INF"},
      {-inf, "-INF"},
      {std::nan(""), "NAN"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.text;
}

TEST(FormatNumber, PrintedNumbersReadBack) {
  // Texts are compared, not values: 0.1 + 0.2 prints as 0.3 and reads back as 0.3, a different
  // double that prints the same.
  for (double v : {1.06, 21.5, 0.1 + 0.2, 1e20, 1e-5, -3.75, 123456.789})
    EXPECT_EQ(FormatNumber(ParseNumber(FormatNumber(v))), FormatNumber(v));
}

TEST(FormatNumber, NextToTheLargestDoubleSeventeenDigits) {
  // 15 digits once printed the largest double as 1.79769313486232E308, a text
  // past it that ParseNumber refuses.
  const double largest = std::numeric_limits<double>::max();
  // Near the top of the range 17 digits make the text read back to the same double. Where 15
  // digits already fit, as for 1.79769313486231E308, they are kept.
  const std::pair<double, const char*> cases[] = {
      {largest, "1.7976931348623157E308"},
      {-largest, "-1.7976931348623157E308"},
      {std::nextafter(largest, 0.0), "1.7976931348623155E308"},
      {1.79769313486231e308, "1.79769313486231E308"},  // 15 digits still fit below the largest
      {1e308, "1E308"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(FormatNumber(value), text);
    // Here the value itself must come back exactly, not only its text.
    EXPECT_EQ(ParseNumber(FormatNumber(value)), value) << text;
  }
}

// why is printed when a case fails.
struct RoundCase {
  double value;
  int decimals;
  double expected;
  const char* why;
};

TEST(RoundTo, TiesGoToTheEvenNeighbour) {
  // Ties are judged on the stored double: 1.0625 is exact in binary, but 1.0635 and 11.245 are
  // stored just below their ties and so round down.
  const RoundCase cases[] = {
      {1.0625, 3, 1.062, "exact tie, even neighbour below"},
      {1.0635, 3, 1.063, "1.0635 is stored just below the tie"},
      {2.5, 0, 2, "whole tie"},
      {3.5, 0, 4, "whole tie upwards"},
      {-2.5, 0, -2, "negative tie"},
      {11.245, 2, 11.24, "stored below the tie"},
      {3.546, 1, 3.5, "EBC of 1.8 SRM"},
      {15.0, 2, 15, "nothing to round"},
      {0.04999, 1, 0, "rounds down"},
  };
  for (const RoundCase& c : cases) EXPECT_EQ(RoundTo(c.value, c.decimals), c.expected) << c.why;
}

TEST(RoundTo, ScalesInExtendedPrecision) {
  // 1 + 0.004 * 16.125 is stored as 1.0645000000000000018: scaled by 1000 in
  // double it becomes exactly the tie 1064.5 and would round to 1.064; the
  // extended scaling keeps the excess and gives 1.065, as the program always showed.
  volatile double factor = 0.004;  // computed at run time, in double
  double value = 1 + factor * 16.125;
  // This guards the premise: in double the product lands exactly on the tie.
  ASSERT_EQ(value * 1000, 1064.5) << "the double scaling must meet the tie for this case to mean anything";
  // This shows what plain double scaling would give, the answer RoundTo must not give.
  ASSERT_EQ(std::nearbyint(value * 1000) / 1000, 1.064);
  EXPECT_EQ(RoundTo(value, 3), 1.065);
  EXPECT_EQ(FormatNumber(RoundTo(value, 3)), "1.065");

  // The other way round: 1.055 is stored below the tie; double scaling would
  // lift it onto 105.5 and round to 1.06.
  ASSERT_EQ(1.055 * 100, 105.5);
  EXPECT_EQ(RoundTo(1.055, 2), 1.05);
}

TEST(RoundTo, FaultsStayAsTheyAre) {
  const double inf = std::numeric_limits<double>::infinity();
  // Infinities and NaN pass through unchanged rather than being scaled and rounded.
  EXPECT_EQ(RoundTo(inf, 2), inf);
  EXPECT_EQ(RoundTo(-inf, 1), -inf);
  EXPECT_TRUE(std::isnan(RoundTo(std::nan(""), 3)));
  // -0.04 rounds to negative zero, which must still print without a sign.
  EXPECT_EQ(FormatNumber(RoundTo(-0.04, 1)), "0");  // a negative zero prints as 0
}

TEST(RoundHalfEven, WholeNumbers) {
  // -0.5 rounds to negative zero, but EXPECT_EQ counts -0.0 and 0 as equal, so its sign is not
  // checked.
  const std::pair<double, double> cases[] = {{0.5, 0},    {1.5, 2},    {2.5, 2},   {-0.5, -0.0}, {-1.5, -2},
                                             {2.4999, 2}, {2.5001, 3}, {41.5, 42}, {88.5, 88},   {-7.0, -7}};
  for (auto [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << value;
}

TEST(RoundToInt, SaturatesAndGivesZeroForUndefined) {
  // 12500.5 goes to the even 12500, 12501.5 up to 12502, and -3.5 to -4.
  EXPECT_EQ(RoundToInt(12500.5), 12500);
  EXPECT_EQ(RoundToInt(12501.5), 12502);
  EXPECT_EQ(RoundToInt(-3.5), -4);
  // Values beyond int saturate at INT_MAX or INT_MIN instead of overflowing.
  EXPECT_EQ(RoundToInt(1e20), INT_MAX);
  EXPECT_EQ(RoundToInt(-1e20), INT_MIN);
  EXPECT_EQ(RoundToInt(std::numeric_limits<double>::infinity()), INT_MAX);
  EXPECT_EQ(RoundToInt(-std::numeric_limits<double>::infinity()), INT_MIN);
  EXPECT_EQ(RoundToInt(std::nan("")), 0);
}

// The keys typed one by one, whether Enter acts in this field, and the text that must result.
struct KeyCase {
  const char* typed;
  bool enterActs;
  const char* shown;
};

TEST(NumericKeyFilter, TypingIntoAField) {
  // "\r" is Enter and "\b" backspace; Enter never writes into the text.
  const KeyCase cases[] = {
      {"1.2.3", false, "1.23"}, {"1,5", false, "1.5"},    {"1,2.3", false, "1.23"}, {"12a-b+3", false, "123"},
      {"7\b8", false, "8"},     {"1.\b.5", false, "1.5"}, {"\b\b1", false, "1"},    {"4 5", false, "45"},
      {"2e5", false, "25"},     {"5\r", true, "5"},       {"ё5№", false, "5"},
  };
  // A second point is refused, a comma becomes a point unless one is already there, and backspace
  // removes the last character. Letters, signs, blanks and e are dropped, so "1,2.3" gives 1.23.
  for (const KeyCase& c : cases) {
    std::string text;
    // Each key goes through the filter with the text so far, and the returned key is applied to
    // the text.
    test::Type(
        text, c.typed, [&](char32_t key) { return NumericKeyFilter(text, key, c.enterActs); }, [] {});
    EXPECT_EQ(text, c.shown) << c.typed;
  }
}

TEST(NumericKeyFilter, EnterOnlyWhereItActs) {
  // Without the third argument Enter is refused, just as with false.
  EXPECT_EQ(NumericKeyFilter("5", kKeyEnter), kKeyRefused);
  EXPECT_EQ(NumericKeyFilter("5", kKeyEnter, false), kKeyRefused);
  EXPECT_EQ(NumericKeyFilter("5", kKeyEnter, true), kKeyEnter);
  // A comma turns into a point only while the text has none.
  EXPECT_EQ(NumericKeyFilter("", U','), U'.');
  EXPECT_EQ(NumericKeyFilter("1.5", U','), kKeyRefused);
  EXPECT_EQ(NumericKeyFilter("1.5", U'7'), U'7');
  EXPECT_EQ(NumericKeyFilter("1.5", kKeyBackspace), kKeyBackspace);
  // A minus is refused even in an empty field, so a negative number cannot be typed.
  EXPECT_EQ(NumericKeyFilter("", U'-'), kKeyRefused);
  EXPECT_EQ(NumericKeyFilter("", U'\t'), kKeyRefused);
}

TEST(DigitKeyFilter, DigitsAndBackspaceOnly) {
  std::string text;
  // Trace: 1, 2, 3 and 4 are kept, backspace removes the 4, then 5, the x is refused, then 6, and
  // Enter is refused, leaving 12356.
  test::Type(text, "1.2,3-4\b5x6\r", DigitKeyFilter, [] {});
  EXPECT_EQ(text, "12356");
  EXPECT_EQ(DigitKeyFilter(kKeyEnter), kKeyRefused);
  EXPECT_EQ(DigitKeyFilter(U'.'), kKeyRefused);
  EXPECT_EQ(DigitKeyFilter(U','), kKeyRefused);
}

}  // namespace
}  // namespace zy
