/*
 * Brewing formulas used by the calculators: gravity in °P and SG, krausen and priming sugar for
 * bottling, keg pressure, hydrometer temperature correction and refractometer conversion. Each
 * result depends only on its arguments, and several are rounded to two decimals with RoundTo.
 */
#include "calculators/calculator_formulas.h"

#include <cmath>

#include "core/brewing_formulas.h"
#include "platform/number_text.h"

namespace zy {

namespace {

// x^n as the refractometer fit was always evaluated: through the logarithm, so
// that a reading of 0 gives e^-inf = 0.
double PowerByLog(double x, double n) { return std::exp(n * std::log(x)); }

}  // namespace

// For batch 20, co2 2, priming 12 and beer 2, x = 2 × 4.8 / 10 = 0.96, giving 0.96 × 1.048 ≈
// 1.006. Equal priming and beer gravities divide by zero.
double KrausenVolume(double batch, double co2, double primingPlato, double beerPlato) {
  double x = co2 * (0.24 * batch) / (primingPlato - beerPlato);
  return x * (x / batch + 1);
}

// For batch 20 and co2 2.5, the result is 100 / 0.92 ≈ 108.7.
double PrimingSugarGrams(double batch, double co2) { return 2 * co2 * batch / 0.92; }

double KegPressurePsi(double celsius, double co2) {
  // Converts Celsius to Fahrenheit, the temperature the fit uses.
  double t = celsius * 1.8 + 32;
  double v = co2;
  double psi = -16.6999 - 0.0101059 * t + 0.00116512 * t * t + 0.173354 * t * v + 4.24267 * v - 0.0684226 * v * v;
  return RoundTo(psi, 2);
}

double PsiToBar(double psi) { return RoundTo(psi * 0.069, 2); }

// 12 °P gives 12 / (258.6 − 10.555) + 1 ≈ 1.0484.
double PlatoToSg(double plato) { return plato / (258.6 - (plato / 258.2) * 227.1) + 1; }

// The cubic is evaluated in Horner form.
double SgToPlatoCubic(double sg) { return ((182.4601 * sg - 775.6821) * sg + 1262.7794) * sg - 669.5622; }

const std::array<double, 81> kHydrometerTable = {
    -0.0009, -0.0009, -0.0009, -0.0009, -0.0009, -0.0009, -0.0008, -0.0008, -0.0007, -0.0007,  // 0..9 °C
    -0.0006, -0.0005, -0.0004, -0.0003, -0.0001, 0,       0.0002,  0.0003,  0.0005,  0.0007,   // 10..19
    0.0009,  0.0011,  0.0013,  0.0016,  0.0018,  0.0021,  0.0023,  0.0026,  0.0029,  0.0032,   // 20..29
    0.0035,  0.0038,  0.0041,  0.0044,  0.0047,  0.0051,  0.0054,  0.0058,  0.0061,  0.0065,   // 30..39
    0.0069,  0.0073,  0.0077,  0.0081,  0.0085,  0.0089,  0.0093,  0.0097,  0.0102,  0.0106,   // 40..49
    0.0110,  0.0114,  0.0118,  0.0122,  0.0126,  0.0130,  0.0135,  0.0140,  0.0145,  0.0150,   // 50..59
    0.0155,  0.0160,  0.0165,  0.0171,  0.0177,  0.0183,  0.0189,  0.0195,  0.0201,  0.0207,   // 60..69
    0.0213,  0.0219,  0.0225,  0.0231,  0.0237,  0.0243,  0.0249,  0.0255,  0.0261,  0.0267,   // 70..79
    0.0273,                                                                                    // 80
};

double HydrometerCorrection(double reading, int liquidTemperature, int calibrationTemperature) {
  double sg = PlatoToSg(reading);
  // With the liquid at 25 and calibration at 20, the index is 20. With 20 and 20, the index is 15,
  // which holds the table's 0.
  int i = liquidTemperature + 15 - calibrationTemperature;
  // A negative index falls back to the liquid temperature: liquid 3 with calibration 20 gives −2,
  // so the index becomes 3.
  if (i < 0) i = liquidTemperature;
  // at() throws std::out_of_range for an index above 80.
  double b = kHydrometerTable.at(static_cast<size_t>(i)) + sg;
  return RoundTo(SgToPlatoCubic(b), 2);
}

// Both readings are divided by the factor before the fit is applied; a factor of 0 yields
// infinities. fg stays unrounded for the alcohol calculation.
RefractometerResult ConvertRefractometer(double originalBrix, double finalBrix, double factor) {
  double ob = originalBrix / factor;
  double fb = finalBrix / factor;
  RefractometerResult r;
  r.originalPlato = RoundTo(ob, 2);
  double fg = 0.00027581 * PowerByLog(ob, 2) + ((1 - 0.0044993 * ob) + 0.011774 * fb) - 0.0012717 * PowerByLog(fb, 2) -
              0.00000728 * PowerByLog(ob, 3) + 0.000063293 * PowerByLog(fb, 3);
  // The final °P comes from a cubic in fg of its own, not from SgToPlatoCubic.
  r.finalPlato = RoundTo(((1111.14 * fg - 616.868) - 630.272 * fg * fg + 135.997 * fg * fg * fg), 2);
  // The original gravity for the alcohol figure comes from PlatoToSg of the corrected original
  // reading.
  r.abv = AbvFromGravities(PlatoToSg(ob), fg);
  return r;
}

}  // namespace zy
