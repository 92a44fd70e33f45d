#pragma once
// The window "Преобразование показаний ареометра" (Form1Calibr) as a model: a
// hydrometer reading corrected for the liquid's temperature, and refractometer
// readings converted to the corrected original gravity, the true final gravity
// and the alcohol. It works on its own fields only.

#include <string_view>

#include "calculators/calculator_form.h"
#include "platform/seams.h"

namespace zy {

inline constexpr std::string_view kHydrometerCaption = "Преобразование показаний ареометра";
inline constexpr std::string_view kLiquidTemperatureMessage = "Температура должна быть от 0 до 71 °C";
inline constexpr std::string_view kCalibrationMessage = "Калибровка должна быть от 10 до 24 °C";
// The note "Справка" beside the hydrometer group, line by line.
inline constexpr std::string_view kHydrometerNoteTitle = "Справка";
inline constexpr std::string_view kHydrometerNote =
    "Калибровочную температуру смотрите в \nруководстве ареометра.\n\nСтарые ареометры калибровались при 15 °C.\n\n"
    "Современные -  при 20 °C.";

class HydrometerForm : public CalculatorForm {
 public:
  explicit HydrometerForm(UserDialogs& dialogs);

  std::string_view WindowName() const override { return "Form1Calibr"; }

  // "Корректировка показаний ареометра".
  Control reading;                  // Edit1, °P
  Control readingArrows;            // UpDown5
  Control calibration;              // Edit2, whole °C
  Control calibrationArrows;        // UpDown1
  Control liquidTemperature;        // Edit3, whole °C
  Control liquidTemperatureArrows;  // UpDown2
  Control corrected;                // label1
  // "Преобразование показаний рефрактометра".
  Control originalBrix;        // Edit4
  Control originalBrixArrows;  // UpDown3
  Control finalBrix;           // Edit6
  Control finalBrixArrows;     // UpDown6
  Control factor;              // Edit5: the wort correction factor
  Control factorArrows;        // UpDown4
  Control originalPlato;       // Label10
  Control finalPlato;          // Label14
  Control abv;                 // Label15

  // "Ареометр, рефрактометр": shows the window; nothing is computed.
  void Open() {}
  // "Расчитать" of the hydrometer group (Button1): a temperature out of its
  // range is answered by a message, put back into the range, and the result reads "0".
  void Button1Click();
  // "Расчитать" of the refractometer group (Button2): the readings and the
  // factor are first put back into their ranges in the fields.
  void RefractometerConversion();

 private:
  UserDialogs& dialogs_;
};

}  // namespace zy
