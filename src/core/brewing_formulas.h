#pragma once
// The brewing formulas of the worksheet, as free functions on numbers.

#include <array>
#include <string>
#include <string_view>

#include "platform/control.h"
#include "reference/colour_unit.h"

namespace zy {

// Degrees Plato from specific gravity: (SG - 1) x 250, to 2 decimals.
double SgToPlato(double sg);

// Final gravity from apparent attenuation (%) and original gravity, to 3
// decimals; 0 when the original gravity is 0.
double CalcFg(double attenuation, double og);

// Alcohol by volume from the gravities as shown, to 2 decimals:
// ((OG - FG) x 76.08) / (1.775 - OG) x (FG / 0.794).
double AbvFromGravities(double og, double fg);

// Position of the bitterness balance bar: IBU per gravity point x 100, a
// gravity of exactly 1 counting as 1.0001.
int BalanceRatio(double ibu, double og);

// The same ratio for a style's range ends, without the substitution for 1.
int StyleBalance(double ibu, double og);

// Morey colour in SRM from malt colour units (lb-SRM per US gallon): 1.4922 x M^0.6859, 0 for M = 0.
double MoreySrm(double mcu);

// The 42 swatch colours from pale straw to black (index 32 is lighter than 31, as it always was).
extern const std::array<std::string_view, 42> kColourTable;

// The swatch colour for a shown colour value in the given unit: the nearest
// table entry (ties to the even index); "000000" beyond the table.
std::string_view ColourHexForValue(double shown, ColourUnit unit);

// "RRGGBB" as a colour value.
Rgb HexToColour(std::string_view hex);

}  // namespace zy
