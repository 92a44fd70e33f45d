#pragma once
// The brewing calculators' formulas as free functions on numbers.

#include <array>

namespace zy {

// Krausening: the volume of wort at P1 °P that primes V litres of beer at P2 °P
// to c volumes of CO2 (X = c x 0.24 V / (P1 - P2), then X x (X / V + 1)).
double KrausenVolume(double batch, double co2, double primingPlato, double beerPlato);

// Glucose or fructose (g) that primes V litres to c volumes of CO2: 2 c V / 0.92.
double PrimingSugarGrams(double batch, double co2);

// The keg pressure (psi, to 2 decimals) that holds v volumes of CO2 at t °C,
// by the brewers' regression on degrees Fahrenheit.
double KegPressurePsi(double celsius, double co2);
// The same pressure in bar: psi x 0.069, to 2 decimals.
double PsiToBar(double psi);

// Specific gravity from degrees Plato: P / (258.6 - (P / 258.2) x 227.1) + 1.
double PlatoToSg(double plato);
// Degrees Plato from specific gravity by the cubic fit
// ((182.4601 b - 775.6821) b + 1262.7794) b - 669.5622, unrounded.
double SgToPlatoCubic(double sg);

// Gravity corrections (SG units) of a hydrometer calibrated at 15 °C, by liquid temperature 0..80 °C.
extern const std::array<double, 81> kHydrometerTable;

// A hydrometer reading x (°P) taken at t °C on an instrument calibrated at k
// °C, corrected to 2 decimals. The table is shifted by k - 15 degrees; where
// the shift runs below 0 °C the correction of t itself is taken.
double HydrometerCorrection(double reading, int liquidTemperature, int calibrationTemperature);

// Refractometer readings (°Brix) before and after fermentation, corrected by
// the wort correction factor.
struct RefractometerResult {
  double originalPlato;  // the corrected original reading, to 2 decimals
  double finalPlato;     // the true final gravity in °P, to 2 decimals
  double abv;            // alcohol by volume, %, to 2 decimals
};
RefractometerResult ConvertRefractometer(double originalBrix, double finalBrix, double factor);

}  // namespace zy
