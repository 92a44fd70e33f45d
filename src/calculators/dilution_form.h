#pragma once
// The window "Расчет разбавления, испарения сусла" (Form2razb) as a model:
// how much water brings a wort down to a wanted gravity, and what gravity a
// wort reaches boiled down to a wanted volume, with the time that takes.

#include <string>
#include <string_view>

#include "calculators/calculator_form.h"
#include "core/recipe_worksheet.h"

namespace zy {

inline constexpr std::string_view kDilutionCaption = "Расчет разбавления, испарения сусла";

// The boil time "h : m" for `hours`: whole hours cut towards zero, the rest
// to a tenth of an hour in minutes (so minutes come in steps of 6), each part
// with its own sign. Hours that are not finite (a boil-off rate of 0) read "—".
std::string BoilTimeText(double hours);

class DilutionForm : public CalculatorForm {
 public:
  // Reads the worksheet at each opening and the settings window's boil-off rate (procboil) at each computation.
  DilutionForm(const RecipeWorksheet& worksheet, const Control& boilOffRate);

  std::string_view WindowName() const override { return "Form2razb"; }

  // "Расчет разбавления сусла водой до желаемой плотности".
  Control volume;               // Edit2part
  Control volumeArrows;         // UpDown1
  Control gravity;              // Edit1teknp
  Control gravityArrows;        // UpDown3
  Control wantedGravity;        // Edit4jelnp
  Control wantedGravityArrows;  // UpDown2
  Control water;                // label3raj
  Control finalVolume;          // label3part
  // "Расчет плотности сусла при желаемом объема".
  Control boilVolume;          // Edit2part2
  Control boilVolumeArrows;    // UpDown5
  Control boilGravity;         // Edit1teknp2
  Control boilGravityArrows;   // UpDown6
  Control wantedVolume;        // Edit4jelpart
  Control wantedVolumeArrows;  // UpDown4
  Control boiledGravity;       // Label12itognp
  Control boilTime;            // Label9time

  // "Разбавление, испарение": the volumes and gravities from the worksheet, both groups computed.
  void Open();
  void ComputeDilution();
  void ComputeBoilOff();

 private:
  const RecipeWorksheet& worksheet_;
  const Control& boilOffRate_;
};

}  // namespace zy
