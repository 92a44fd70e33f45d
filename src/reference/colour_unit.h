#pragma once
// The colour unit of the run, fixed at start-up from the settings.

#include <string_view>

namespace zy {

enum class ColourUnit { Srm, Ebc };

inline std::string_view ColourUnitText(ColourUnit unit) { return unit == ColourUnit::Ebc ? "ebc" : "srm"; }

// Only the exact text "ebc" selects EBC; anything else, "EBC" included, is SRM.
inline ColourUnit ColourUnitFromSetting(std::string_view text) {
  return text == "ebc" ? ColourUnit::Ebc : ColourUnit::Srm;
}

// The reference data holds colours in SRM; the worksheet shows EBC as SRM x 1.97.
inline constexpr double kEbcPerSrm = 1.97;

}  // namespace zy
