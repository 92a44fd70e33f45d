/*
 * Decodes and encodes UTF-8 one code point at a time; FoldCase decodes each character, lowers
 * Latin and Cyrillic capitals and encodes it again, so that texts compare regardless of case.
 */
#include "platform/utf8.h"

namespace zy {

char32_t NextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  // The lead byte's top bits give the count of continuation bytes: 110 one, 1110 two, 11110 three;
  // anything else, a lone continuation byte included, is malformed.
  int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits; Д as D0 94: 0x10 shifted six and ORed with 0x14 gives
  // U+0414.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += extra + 1;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string FoldCase(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    char32_t cp = NextCodePoint(s, i);
    // Ё lies at U+0401, below А, so the range Ѐ..Џ takes its own offset to reach ѐ..џ.
    if (cp >= U'A' && cp <= U'Z')
      cp += 0x20;
    else if (cp >= 0x0410 && cp <= 0x042F)
      cp += 0x20;  // А..Я
    else if (cp >= 0x0400 && cp <= 0x040F)
      cp += 0x50;  // Ѐ..Џ, Ё among them
    AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace zy
