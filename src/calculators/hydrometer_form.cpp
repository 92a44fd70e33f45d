/*
 * Backs the hydrometer window with two independent groups: the hydrometer fields feed the
 * temperature correction, and the refractometer fields feed the Brix conversion. The constructor
 * fills a worked set of figures and binds each field and arrow pair to its group's computation.
 * Each computation checks or clamps its inputs before calling a formula and writing the result
 * labels.
 */
#include "calculators/hydrometer_form.h"

#include <limits>

#include "calculators/calculator_formulas.h"
#include "platform/number_text.h"

namespace zy {

namespace {
// An upper bound of infinity leaves only the lower bound of 0 in force for the Brix readings.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();
}  // namespace

HydrometerForm::HydrometerForm(UserDialogs& dialogs) : dialogs_(dialogs) {
  reading.text = "11";
  calibration.text = "15";
  liquidTemperature.text = "27";
  corrected.text = "11.62";
  originalBrix.text = "12";
  finalBrix.text = "8";
  factor.text = "1";
  originalPlato.text = "12";
  finalPlato.text = "4.67";
  abv.text = "4.03";

  auto hydrometer = [this] { Button1Click(); };
  auto refractometer = [this] { RefractometerConversion(); };
  AddField("Edit1", reading, hydrometer);
  AddSpinner("UpDown5", readingArrows, reading, {0.5, {}, 0.0}, hydrometer);
  AddField("Edit2", calibration, hydrometer).WholeNumbers().WhenEmpty("10");
  // The arrow bounds, upper then lower, are the same 10..24 that Button1Click enforces.
  AddSpinner("UpDown1", calibrationArrows, calibration, {1, 24.0, 10.0}, hydrometer);
  AddField("Edit3", liquidTemperature, hydrometer).WholeNumbers().WhenEmpty("0");
  AddSpinner("UpDown2", liquidTemperatureArrows, liquidTemperature, {1, 71.0, 0.0}, hydrometer);
  AddControl("label1", corrected);
  AddField("Edit4", originalBrix, refractometer).WhenEmpty("0");
  AddSpinner("UpDown3", originalBrixArrows, originalBrix, {0.5, {}, 0.0}, refractometer);
  AddField("Edit6", finalBrix, refractometer).WhenEmpty("0");
  AddSpinner("UpDown6", finalBrixArrows, finalBrix, {0.5, {}, 0.0}, refractometer);
  AddField("Edit5", factor, refractometer).WhenEmpty("0.5");
  AddSpinner("UpDown4", factorArrows, factor, {0.1, 1.5, 0.5}, refractometer);
  AddControl("Label10", originalPlato);
  AddControl("Label14", finalPlato);
  AddControl("Label15", abv);
  AddHandler("Open", [this] { Open(); });
  AddHandler("Button1Click", hydrometer);
  AddHandler("Button2Click", refractometer);
  // The button and the named handler run the same conversion.
  AddHandler("RefractometerConversion", refractometer);
}

void HydrometerForm::Button1Click() {
  int t = ParseWhole(liquidTemperature.text);
  int k = ParseWhole(calibration.text);
  // The liquid temperature is checked first, so with both fields out of range only its message
  // shows, and the calibration is checked on the next click.
  if (t < 0 || t > 71) {
    dialogs_.Message(std::string(kLiquidTemperatureMessage));
    liquidTemperature.text = t < 0 ? "0" : "71";
    corrected.text = "0";
    return;
  }
  if (k < 10 || k > 24) {
    dialogs_.Message(std::string(kCalibrationMessage));
    calibration.text = k < 10 ? "10" : "24";
    corrected.text = "0";
    return;
  }
  corrected.text = FormatNumber(HydrometerCorrection(ParseNumber(reading.text), t, k));
}

void HydrometerForm::RefractometerConversion() {
  // A reading below 0 or a factor outside 0.5..1.5 is put back into its range, in the field too.
  auto clamp = [](Control& field, double lower, double upper) {
    double value = ParseNumber(field.text);
    if (value < lower || value > upper) {
      // Example: a factor of 2 becomes 1.5, is written back to its field and is used as such.
      value = value < lower ? lower : upper;
      field.text = FormatNumber(value);
    }
    return value;
  };
  double ob = clamp(originalBrix, 0, kNoLimit);
  double fb = clamp(finalBrix, 0, kNoLimit);
  double f = clamp(factor, 0.5, 1.5);
  RefractometerResult r = ConvertRefractometer(ob, fb, f);
  originalPlato.text = FormatNumber(r.originalPlato);
  finalPlato.text = FormatNumber(r.finalPlato);
  abv.text = FormatNumber(r.abv);
}

}  // namespace zy
