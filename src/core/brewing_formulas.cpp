/*
 * Implements the worksheet's brewing formulas that are not inline: gravity, attenuation, alcohol,
 * balance, Morey colour, the swatch lookup and the brew water volumes. Results are rounded with
 * RoundTo or RoundToInt wherever the worksheet shows them.
 */
#include "core/brewing_formulas.h"

#include <cmath>

#include "platform/number_text.h"

namespace zy {

// Example: S = 12.5 gives 1 + 0.05 = 1.050.
double OriginalGravity(double extractSum) { return RoundTo(1 + 0.004 * extractSum, 3); }

double SgToPlato(double sg) { return RoundTo((sg - 1) * 250, 2); }

double CalcFg(double attenuation, double og) {
  // An OG of 0 returns 0 instead of a value below 1. Example: attenuation 75 with OG 1.060 gives
  // 0.06 × 25 × 0.01 + 1 = 1.015.
  if (og == 0) return 0;
  return RoundTo((og - 1) * (100 - attenuation) * 0.01 + 1, 3);
}

double AbvFromGravities(double og, double fg) { return RoundTo((og - fg) * 76.08 / (1.775 - og) * (fg / 0.794), 2); }

int BalanceRatio(double ibu, double og) {
  // Only exactly 1 is replaced, which keeps the divisor from being zero.
  if (og == 1) og = 1.0001;
  return RoundToInt(ibu / (og * 1000 - 1000) * 100);
}

int StyleBalanceEnd(double ibu, double og) { return RoundToInt(100 * ibu / (og * 1000 - 1000)); }

double MoreySrm(double mcu) {
  if (mcu == 0) return 0;
  // exp(0.6859 × ln mcu) is mcu^0.6859. The zero check keeps the logarithm away from 0.
  return 1.4922 * std::exp(0.6859 * std::log(mcu));
}

const std::array<std::string_view, 42> kColourTable = {
    "FFF4D4", "FFE699", "FFD878", "FFCA5A", "FFBF42", "FBB123", "F8A600", "F39C00", "EA8F00", "E58500", "DE7C00",
    "D77200", "CF6900", "CB6200", "C35900", "BB5100", "B54C00", "B04500", "A63E00", "A13700", "9B3200", "952D00",
    "8E2900", "882300", "821E00", "7B1A00", "771900", "701400", "6A0E00", "660D00", "5E0B00", "5A0A02", "600903",
    "520907", "4C0505", "470606", "420607", "3D0708", "370607", "2D0607", "1F0506", "000000"};

std::string_view ColourHexForValue(double shown, ColourUnit unit) {
  // The chart is in SRM: an EBC value goes back to its whole SRM step first.
  double x = unit == ColourUnit::Ebc ? SrmFromEbc(shown, ColourRounding::Whole) : shown;
  // Any value above 41 is black, and negative values land on index 0.
  if (x > 41) return "000000";
  double index = RoundHalfEven(x);
  return kColourTable[index > 0 ? static_cast<size_t>(index) : 0];
}

Rgb HexToColour(std::string_view hex) {
  Rgb value = 0;
  // Reads at most six digits; any non-hex character counts as 0.
  for (size_t i = 0; i < 6 && i < hex.size(); ++i) {
    char c = hex[i];
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                   : 0;
    value = value * 16 + static_cast<Rgb>(d);
  }
  return value;
}

BrewWater ComputeBrewWater(double grainKg, double hydromodule, double boilOffRate, double boilMinutes,
                           double workingVolume) {
  // Litres of wort each kilogram of grain soaks up and keeps after the sparge.
  constexpr double kAbsorbedPerKg = 1.1;
  BrewWater v;
  v.mash = grainKg * hydromodule;
  double preBoil = PreBoilVolume(workingVolume, boilOffRate, boilMinutes);
  // Example: 5 kg at hydromodule 3, 20 l boiled 60 min at 3 l/h: pre-boil 23 l, mash 15 l, sparge
  // 23 − 15 + 5.5 = 13.5 l, boiled off 3 l.
  v.sparge = preBoil - v.mash + grainKg * kAbsorbedPerKg;
  v.absorbed = grainKg * kAbsorbedPerKg;
  v.boiledOff = preBoil - workingVolume;
  return v;
}

}  // namespace zy
