#pragma once
// The water window "Расчет количества воды" (Form2wtr) as a model: mash and
// sparge water, their total, what the grain keeps, what boils off and the
// dead volume, from the current recipe, the boil-off rate and the hydromodule,
// which is the one value the brewer changes here.

#include <functional>
#include <string>

#include "calculators/calculator_form.h"
#include "core/recipe_worksheet.h"

namespace zy {

inline constexpr std::string_view kWaterCaption = "Расчет количества воды";

class WaterForm : public CalculatorForm {
 public:
  // Reads the worksheet and the settings window's boil-off rate (procboil) at
  // each computation; `closed` gets the hydromodule when the window closes.
  WaterForm(const RecipeWorksheet& worksheet, const Control& boilOffRate,
            std::function<void(const std::string&)> closed);

  std::string_view WindowName() const override { return "Form2wtr"; }

  Control hydromodule;        // Edit1gm
  Control hydromoduleArrows;  // UpDown5
  Control batch;              // Edit2part: the batch size after boil, shown only
  Control mashWater;          // Labelz
  Control spargeWater;        // Labelp
  Control totalWater;         // Labeli
  Control absorbed;           // Labelv
  Control boiledOff;          // Labelu
  Control deadVolume;         // Labelbruh

  // The main window's "Расчет воды", "Расчет кол-ва воды" and a click on its
  // hydromodule: the fields from the worksheet, the volumes computed.
  void Open();
  // The five volumes; stops on a text that is not a number, what was written before staying.
  void ComputeWater();
  // Closing hands the hydromodule back to the main window; nothing is recomputed there.
  void FormClose();

 private:
  const RecipeWorksheet& worksheet_;
  const Control& boilOffRate_;
  std::function<void(const std::string&)> closed_;
};

}  // namespace zy
