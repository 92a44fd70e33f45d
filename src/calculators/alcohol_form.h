#pragma once
// The alcohol window "Расчет содержиная алкоголя" (Form2alc) as a model: the
// alcohol of a beer from its original and final gravity in °P, recomputed on
// every keystroke and arrow click. It takes nothing from the worksheet.

#include <string_view>

#include "calculators/calculator_form.h"

namespace zy {

inline constexpr std::string_view kAlcoholCaption = "Расчет содержиная алкоголя";

class AlcoholForm : public CalculatorForm {
 public:
  AlcoholForm();

  std::string_view WindowName() const override { return "Form2alc"; }

  Control originalPlato;        // Edit1np
  Control originalPlatoArrows;  // UpDown1np
  Control originalGravity;      // Labelnp, SG
  Control finalPlato;           // Edit1kp
  Control finalPlatoArrows;     // UpDown1kp
  Control finalGravity;         // Labelkp, SG
  Control abv;                  // label1alc

  // "Расчет содержания алк.": shows the window; nothing is computed.
  void Open() {}
  void ComputeAlcohol();
};

}  // namespace zy
