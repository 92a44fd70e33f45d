/*
 * Gives the alcohol window its starting values and registers its fields, arrows and handlers under
 * the window's control names. Enter, a key release or an arrow click in either °P field recomputes
 * both gravities and the alcohol.
 */
#include "calculators/alcohol_form.h"

#include "core/brewing_formulas.h"
#include "platform/number_text.h"

namespace zy {

AlcoholForm::AlcoholForm() {
  originalPlato.text = "12";
  originalGravity.text = "1.048";
  finalPlato.text = "3";
  finalGravity.text = "1.012";
  abv.text = "4.8";

  auto compute = [this] { ComputeAlcohol(); };
  // On a key release, a field left empty reads "1", selected, before the computation runs.
  auto keyUp = [this](Control& field) {
    RefillWhenEmpty(field, "1");
    ComputeAlcohol();
  };
  AddField("Edit1np", originalPlato, compute).OnKeyUp([this, keyUp] { keyUp(originalPlato); });
  AddSpinner("UpDown1np", originalPlatoArrows, originalPlato, {0.25, {}, {}}, compute);
  AddControl("Labelnp", originalGravity);
  AddField("Edit1kp", finalPlato, compute).OnKeyUp([this, keyUp] { keyUp(finalPlato); });
  AddSpinner("UpDown1kp", finalPlatoArrows, finalPlato, {0.25, {}, {}}, compute);
  AddControl("Labelkp", finalGravity);
  AddControl("label1alc", abv);
  AddHandler("Open", [this] { Open(); });
  AddHandler("ComputeAlcohol", compute);
}

// With the starting values, 12 °P gives 12 / 250 + 1 = 1.048 and 3 °P gives 1.012, which are the
// texts set in the constructor.
void AlcoholForm::ComputeAlcohol() {
  // The quick brewers' conversion, °P / 250 + 1, shown unrounded.
  double og = ParseNumber(originalPlato.text) / 250 + 1;
  double fg = ParseNumber(finalPlato.text) / 250 + 1;
  originalGravity.text = FormatNumber(og);
  finalGravity.text = FormatNumber(fg);
  abv.text = FormatNumber(AbvFromGravities(og, fg));
}

}  // namespace zy
