#pragma once
// The carbonation window "Расчет карбонизации" (Form2karb) as a model: priming
// with wort (krausening), priming with glucose or fructose, and the keg
// pressure for forced carbonation, each group computed on its own.

#include <array>
#include <string_view>
#include <utility>

#include "calculators/calculator_form.h"
#include "core/recipe_worksheet.h"

namespace zy {

inline constexpr std::string_view kCarbonationCaption = "Расчет карбонизации";

// The reference table beside the groups: carbonation levels by beer style.
inline constexpr std::string_view kCarbonationTableTitle = "Уровень карбонизации пива по стилям";
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kCarbonationByStyle = {{
    {"Американские Эли и Лагеры", "2.2 - 2.7"},
    {"Бельгийские эли", "1.9 - 2.4"},
    {"Европейский Лагер", "2.2 - 2.7"},
    {"Ламбик", "2.4 - 2.8"},
    {"Немецкое пшеничное пиво", "3.3 - 4.5"},
    {"Портер, Стаут", "1.7 - 2.3"},
    {"Фруктовый Ламбик", "3.0 - 4.5"},
    {"Эли в британском стиле", "1.5 - 2.0"},
}};

class CarbonationForm : public CalculatorForm {
 public:
  explicit CarbonationForm(const RecipeWorksheet& worksheet);

  std::string_view WindowName() const override { return "Form2karb"; }

  // "Расчет Кройзена (карбонизация суслом)".
  Control krausenBatch;        // Edit2part
  Control krausenBatchArrows;  // UpDown5
  Control krausenCo2;          // Edit1co
  Control krausenCo2Arrows;    // UpDown1
  Control primingPlato;        // Edit4np: the priming wort's gravity
  Control primingPlatoArrows;  // UpDown2
  Control beerPlato;           // Edit5kp: the fermented beer's gravity
  Control beerPlatoArrows;     // UpDown3
  Control primingVolume;       // label3kro
  Control batchWithPriming;    // label3part
  // "Расчет карбонизации сбраживаемыми сахарами".
  Control sugarBatch;        // Edit2dext
  Control sugarBatchArrows;  // UpDown7
  Control sugarCo2;          // Edit1codext
  Control sugarCo2Arrows;    // UpDown8
  Control sugarGrams;        // Label3dext
  // "Карбонизация давлением".
  Control kegTemperature;        // Edit1temp
  Control kegTemperatureArrows;  // UpDown4
  Control kegCo2;                // Edit2co
  Control kegCo2Arrows;          // UpDown6
  Control pressureBar;           // Label12
  Control pressurePsi;           // Label15

  // "Расчет карбонизации": the batch and the gravities from the worksheet, the
  // first two groups computed; the keg group keeps its figures.
  void Open();
  void ComputeKrausen();
  void ComputeSugarPriming();
  void ComputeKegPressure();

 private:
  const RecipeWorksheet& worksheet_;
};

}  // namespace zy
