#pragma once
// Russian text in Latin letters, as the brewing controllers can show it.

#include <string>
#include <string_view>

namespace zy {

// Each Cyrillic letter of the Russian alphabet becomes its Latin spelling
// ("щ" → "shch", "Щ" → "Shch"; "ь" and "ъ" vanish), each of ".", ",", ":" and
// ";" becomes a blank, and every other character stays as it is.
std::string Transliterate(std::string_view text);

}  // namespace zy
