#pragma once
// The brewing formulas of the worksheet, as free functions on numbers. The
// worksheet parses its texts, calls these and prints the results; each step is
// evaluated in the order written, so the figures match to the last digit.
// Those run once per table row are defined here, to be inlined into the loops.
// Colours cross between SRM and EBC in reference/colour_unit.h, a layer below,
// where the library's pickers need them too.

#include <array>
#include <cmath>
#include <string_view>

#include "platform/control.h"
#include "platform/number_text.h"
#include "reference/colour_unit.h"

namespace zy {

// --- Shares ------------------------------------------------------------------

// One row's share of a table's total in percent, to 1 decimal: grains by kg,
// boil and dry hops by grams. A total of 0 gives 0 / 0, shown "NAN".
inline double Share(double part, double total) { return RoundTo(part / total * 100, 1); }

// --- Gravity -----------------------------------------------------------------

// One grain's extract term: kg x extract % / litres x efficiency % x 0.01, in
// that order; the terms of all grains add up to S.
inline double ExtractTerm(double kg, double extractPercent, double volume, double efficiencyPercent) {
  return kg * extractPercent / volume * efficiencyPercent * 0.01;
}

// Original gravity from the summed extract terms, to 3 decimals: each unit of
// S (kilogram-percent of extract per litre) adds 0.004, the brewers' 4 points.
double OriginalGravity(double extractSum);

// Degrees Plato from specific gravity: (SG - 1) x 250, the usual linear
// approximation, to 2 decimals.
double SgToPlato(double sg);

// Final gravity from apparent attenuation (%) and original gravity, to 3
// decimals: the attenuated share of the gravity points is gone; 0 when the
// original gravity is 0.
double CalcFg(double attenuation, double og);

// Alcohol by volume from the gravities as shown, to 2 decimals, by the
// alternative (high-gravity) formula: ((OG - FG) x 76.08) / (1.775 - OG) x (FG / 0.794).
double AbvFromGravities(double og, double fg);

// --- Bitterness (Tinseth) ----------------------------------------------------

// The volume before the boil: the working volume plus what boils off at
// `boilOffPerHour` litres per hour in `minutes`.
inline double PreBoilVolume(double volume, double boilOffPerHour, double minutes) {
  return volume + boilOffPerHour * minutes / 60;
}

// Tinseth's gravity factor, 1.65 x 0.000125^(boil gravity points), the boil
// gravity taken as OG diluted by the volume boiled off (OG - 1) x V / Vb.
inline double TinsethGravityFactor(double og, double volume, double preBoilVolume) {
  double ratio = volume / preBoilVolume;
  return 1.65 * std::exp(std::log(0.000125) * (og - 1) * ratio);
}

// Tinseth's time factor (1 - e^(-0.04 t)) / 4.15, and 10 % more for pellets,
// which give up their alpha acids more readily than whole cones.
inline double TinsethTimeFactor(int minutes, bool pellets) {
  double factor = (1 - std::exp(-0.04 * minutes)) / 4.15;
  if (pellets) factor = factor * 1.1;
  return factor;
}

// Alpha acids in milligrams per litre: alpha % / 100 x grams x 1000 / litres.
inline double AlphaAcidConcentration(double alphaPercent, double grams, double volume) {
  return alphaPercent / 100 * grams * 1000 / volume;
}

// One hop's bitterness, gravity factor x time factor x concentration, to 2 decimals.
inline double TinsethIbu(double gravityFactor, double timeFactor, double concentration) {
  return RoundTo(gravityFactor * timeFactor * concentration, 2);
}

// --- Balance -------------------------------------------------------------------

// Position of the bitterness balance bar: IBU per gravity point x 100, a
// gravity of exactly 1 counting as 1.0001 so that a recipe without grain
// still gets a position. Ties go to the even position.
int BalanceRatio(double ibu, double og);

// An end of a style's balance span, 100 x IBU / gravity points, evaluated in
// that order and without the substitution for a gravity of 1.
int StyleBalanceEnd(double ibu, double og);

// --- Colour --------------------------------------------------------------------

// One grain's malt colour units, kg x SRM / litres x 8.345404456: 1 kg per
// litre is 8.345404456 lb per US gallon, the units of the Morey formula.
inline double MaltColourUnits(double kg, double srm, double volume) { return kg * srm / volume * 8.345404456; }

// Morey colour in SRM from malt colour units: 1.4922 x MCU^0.6859, 0 for none.
double MoreySrm(double mcu);

// The 42 swatch colours from pale straw to black (index 32 is lighter than 31, as it always was).
extern const std::array<std::string_view, 42> kColourTable;

// The swatch colour for a shown colour value in the given unit: the nearest
// table entry (ties to the even index); "000000" beyond the table.
std::string_view ColourHexForValue(double shown, ColourUnit unit);

// "RRGGBB" as a colour value.
Rgb HexToColour(std::string_view hex);

// --- Water -----------------------------------------------------------------------

// Water for a brew from the grain G (kg), the hydromodule H (l/kg), the
// boil-off rate R (l/h), the boil time T (min) and the working volume B (l).
struct BrewWater {
  double mash;      // G x H
  double sparge;    // what tops the mash water up to the pre-boil volume, plus what the grain keeps
  double absorbed;  // 1.1 l held back by each kilogram of grain
  double boiledOff;
};
BrewWater ComputeBrewWater(double grainKg, double hydromodule, double boilOffRate, double boilMinutes,
                           double workingVolume);

}  // namespace zy
