#pragma once
// The colour unit of the run, fixed at start-up from the settings, and the one
// place where colours cross between SRM and EBC. The reference data and the
// recipe files hold SRM; the worksheet shows the run's unit.

#include <string_view>

namespace zy {

enum class ColourUnit { Srm, Ebc };

inline std::string_view ColourUnitText(ColourUnit unit) { return unit == ColourUnit::Ebc ? "ebc" : "srm"; }

// The unit as written after a colour value: "SRM" or "EBC".
inline std::string_view ColourUnitName(ColourUnit unit) { return unit == ColourUnit::Ebc ? "EBC" : "SRM"; }

// Only the exact text "ebc" selects EBC; anything else, "EBC" included, is SRM.
inline ColourUnit ColourUnitFromSetting(std::string_view text) {
  return text == "ebc" ? ColourUnit::Ebc : ColourUnit::Srm;
}

// The grain colour header and the colour caption beside Edit8srm.
inline std::string_view ColourCaption(ColourUnit unit) { return unit == ColourUnit::Ebc ? "Цвет, EBC" : "Цвет, SRM"; }

// EBC is SRM x 1.97, the factor brewers' tables use between the two scales.
inline constexpr double kEbcPerSrm = 1.97;

// How a converted colour is rounded, named by where it goes. Ties go to the
// even neighbour in both roundings.
enum class ColourRounding {
  Exact,  // inside the colour formula and the style panel's range marks
  Tenth,  // a grain's colour as written: picker lines and cells, recipe files, the computed colour
  Whole,  // a style's range as shown on the panel and in the finder, and the swatch step
};

double EbcFromSrm(double srm, ColourRounding rounding);
double SrmFromEbc(double ebc, ColourRounding rounding);

// An SRM value (the library's, a style's) in the run's unit. In SRM it is
// only rounded, in EBC converted and rounded.
double SrmInUnit(double srm, ColourUnit unit, ColourRounding rounding);

}  // namespace zy
