#pragma once
// UTF-8, the encoding of every text inside the program.

#include <string>
#include <string_view>

namespace zy {

// Decodes the code point at s[i] and moves i past it; a malformed byte gives
// U+FFFD and moves by one.
char32_t NextCodePoint(std::string_view s, size_t& i);

void AppendUtf8(std::string& out, char32_t cp);

// Letter case folded for comparison: Latin and Cyrillic (Ё included).
std::string FoldCase(std::string_view s);

// Equal ignoring letter case, as the style box matches a recipe's style.
inline bool SameTextIgnoringCase(std::string_view a, std::string_view b) { return FoldCase(a) == FoldCase(b); }

}  // namespace zy
