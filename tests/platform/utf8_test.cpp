/*
 * Tests case-insensitive comparison of Latin and Cyrillic text and code-point decoding, in which
 * each malformed byte becomes one replacement character.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace zy {
namespace {

TEST(FoldCase, LatinAndCyrillicLettersMatchIgnoringCase) {
  EXPECT_TRUE(SameTextIgnoringCase("American Amber Ale", "AMERICAN amber ALE"));
  EXPECT_TRUE(SameTextIgnoringCase("ЁЖИК Пиво", "ёжик пИВО"));
  EXPECT_TRUE(SameTextIgnoringCase("ЯЂЏ", "яђџ"));
  EXPECT_FALSE(SameTextIgnoringCase("Ale", "Ale "));
  // Е and Ё are separate letters, not a case pair.
  EXPECT_FALSE(SameTextIgnoringCase("Е", "Ё"));
}

TEST(NextCodePoint, DecodesAndReplacesMalformedBytes) {
  const std::string text =
      "aЖ€🍺\xFF"
      "b\xD0";
  std::u32string decoded;
  // NextCodePoint advances i by the bytes it used; the lone 0xFF and the truncated lead byte at
  // the end each give one U+FFFD, and the loop still ends.
  for (size_t i = 0; i < text.size();) decoded += NextCodePoint(text, i);
  EXPECT_EQ(decoded, U"aЖ€🍺\uFFFDb\uFFFD");
  std::string again;
  for (char32_t cp : std::u32string(U"aЖ€🍺")) AppendUtf8(again, cp);
  EXPECT_EQ(again, "aЖ€🍺");
}

}  // namespace
}  // namespace zy
