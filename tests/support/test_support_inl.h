/*
 * Replays text into a string as a field takes keys: each code point passes the filter, which may
 * refuse it or turn it into Backspace or Enter, and keyUp runs after every key.
 */
#pragma once

#include "platform/number_text.h"
#include "platform/utf8.h"

namespace zy::test {

template <typename Filter, typename KeyUp>
void Type(std::string& target, std::string_view text, Filter filter, KeyUp keyUp) {
  // The loop has no increment of its own; i moves only through NextCodePoint.
  for (size_t i = 0; i < text.size();) {
    char32_t key = NextCodePoint(text, i);
    char32_t entered = filter(key);
    if (entered == kKeyBackspace) {
      // Removes the last character (a whole UTF-8 sequence).
      while (!target.empty() && (static_cast<unsigned char>(target.back()) & 0xC0) == 0x80) target.pop_back();
      if (!target.empty()) target.pop_back();
    } else if (entered != kKeyRefused && entered != kKeyEnter) {
      AppendUtf8(target, entered);
    }
    keyUp();
  }
}

}  // namespace zy::test
