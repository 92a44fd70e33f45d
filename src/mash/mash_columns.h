#pragma once
// The columns of the mash rests table, Grid1 of the mash window: an empty
// one, the temperature, the time and the delete mark.

#include <array>
#include <string_view>

namespace zy {

namespace mash_col {
inline constexpr int kTemperature = 1, kTime = 2, kDelete = 3;
}

struct MashColumn {
  std::string_view header;
  int width;  // pixels
};
inline constexpr std::array<MashColumn, 4> kMashColumns = {{
    {"", 30},
    {"Темп-ра, гр", 75},
    {"Время, мин.", 75},
    {"Удалить", 75},
}};

}  // namespace zy
