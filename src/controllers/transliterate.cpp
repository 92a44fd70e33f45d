/*
 * Converts Russian text to Latin letters one UTF-8 code point at a time, looking up each letter by
 * its offset from the first letter of the alphabet.
 */
#include "controllers/transliterate.h"

#include <array>

#include "platform/utf8.h"

namespace zy {

namespace {

// "а" to "я" in alphabetical order; "ё" stands apart in Unicode.
constexpr std::array<std::string_view, 32> kLetters = {"a",  "b",  "v",  "g",    "d", "e", "zh", "z", "i",  "y", "k",
                                                       "l",  "m",  "n",  "o",    "p", "r", "s",  "t", "u",  "f", "kh",
                                                       "ts", "ch", "sh", "shch", "",  "y", "",   "e", "yu", "ya"};
constexpr char32_t kSmallA = U'а', kSmallYa = U'я', kCapitalA = U'А', kCapitalYa = U'Я';

}  // namespace

std::string Transliterate(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t start = i;
    char32_t c = NextCodePoint(text, i);
    std::string_view latin;
    bool capital = false;
    if (c >= kSmallA && c <= kSmallYa) {
      // The offset from "а" indexes the table: "щ" is offset 25, giving "shch".
      latin = kLetters[c - kSmallA];
    } else if (c >= kCapitalA && c <= kCapitalYa) {
      latin = kLetters[c - kCapitalA];
      capital = true;
    } else if (c == U'ё' || c == U'Ё') {
      latin = "yo";
      capital = c == U'Ё';
    } else if (c == '.' || c == ',' || c == ':' || c == ';') {
      out += ' ';
      continue;
    } else {
      // Any other code point is copied byte for byte, so non-Cyrillic multi-byte characters
      // survive.
      out.append(text.substr(start, i - start));
      continue;
    }
    // The two empty table entries make the hard and soft signs disappear.
    if (latin.empty()) continue;
    // Only the first Latin letter is capitalised: "Щ" gives "Shch".
    out += capital ? static_cast<char>(latin.front() - 'a' + 'A') : latin.front();
    out.append(latin.substr(1));
  }
  return out;
}

}  // namespace zy
