#pragma once
// Numbers as the brewer sees them: texts with "." as the decimal separator,
// whatever the locale. Only these helpers parse and print numbers.

#include <string>
#include <string_view>

namespace zy {

// Keys as the key filters see them.
inline constexpr char32_t kKeyBackspace = 8;
inline constexpr char32_t kKeyEnter = 13;
inline constexpr char32_t kKeyRefused = 0;

// A plain decimal number: blanks (space, tab) around, an optional sign, digits
// with at most one ".", an optional exponent. Anything else, the words INF and
// NAN included, throws NumberFormatError naming the text.
double ParseNumber(std::string_view text);

// A whole number in the range of a 32-bit integer: blanks around, an optional
// sign and digits. Throws NumberFormatError otherwise.
int ParseWhole(std::string_view text);

// General format with at most 15 significant digits and no trailing zeros
// (1.06, 15, 0, 1E20, 1E-5); "INF", "-INF", "NAN"; a negative zero prints "0".
// Within a hair of the largest double, where 15 digits would round past it,
// 17 are printed, so that every finite value prints as a text ParseNumber reads.
std::string FormatNumber(double value);

// Rounds to `decimals` places: scale by 10^decimals, go to the nearest integer
// with ties to the even neighbour, scale back. The scaling and the tie step run
// in 80-bit precision, as the program always did: 1 + 0.004 * 16.125 shows 1.065.
// Infinite and undefined values stay as they are.
double RoundTo(double value, int decimals);

// Nearest whole number, ties to the even neighbour (0.5 -> 0, 1.5 -> 2).
double RoundHalfEven(double value);

// RoundHalfEven as an int, saturating at the int range; an undefined value gives 0.
int RoundToInt(double value);

// The keystroke filter of numeric fields and cells: digits and backspace pass;
// "," or "." is entered as "." unless `text` already holds a "."; Enter passes
// only where the field gives it an action; every other key is refused. `text`
// is what the key lands in: the field's text without its selection, which a
// typed key replaces.
char32_t NumericKeyFilter(std::string_view text, char32_t key, bool enterHasAction = false);

// The filter of fields that take whole numbers: digits and backspace only.
char32_t DigitKeyFilter(char32_t key);

}  // namespace zy
