/*
 * Backs the water window. The hydromodule is its one input, recomputed on each key release as well
 * as on Enter and the arrows. Grain, boil time, working volume and the boil-off rate are read from
 * the worksheet and the settings control at every computation. Closing passes the hydromodule back
 * through a callback.
 */
#include "calculators/water_form.h"

#include "core/brewing_formulas.h"
#include "platform/number_text.h"

namespace zy {

WaterForm::WaterForm(const RecipeWorksheet& worksheet, const Control& boilOffRate,
                     std::function<void(const std::string&)> closed)
    : worksheet_(worksheet), boilOffRate_(boilOffRate), closed_(std::move(closed)) {
  hydromodule.text = "4";
  hydromodule.background = kFieldBackground;
  batch.text = "18";
  for (Control* c : {&mashWater, &spargeWater, &totalWater, &absorbed, &boiledOff, &deadVolume}) c->text = "0";

  auto compute = [this] { ComputeWater(); };
  // Besides Enter, each key release here runs RefillWhenEmpty with "1" and then recomputes at
  // once.
  AddField("Edit1gm", hydromodule, compute).OnKeyUp([this] {
    RefillWhenEmpty(hydromodule, "1");
    ComputeWater();
  });
  AddSpinner("UpDown5", hydromoduleArrows, hydromodule, {0.5, {}, {}}, compute);
  AddField("Edit2part", batch, compute);
  AddControl("Labelz", mashWater);
  AddControl("Labelp", spargeWater);
  AddControl("Labeli", totalWater);
  AddControl("Labelv", absorbed);
  AddControl("Labelu", boiledOff);
  AddControl("Labelbruh", deadVolume);
  AddHandler("Open", [this] { Open(); });
  AddHandler("ComputeWater", compute);
  AddHandler("FormClose", [this] { FormClose(); });
}

void WaterForm::Open() {
  hydromodule.text = worksheet_.hydromodule.text;
  batch.text = worksheet_.batchSize.text;
  ComputeWater();
  // The dead volume is a number held on the worksheet rather than a computed volume, and it is
  // written after the others.
  deadVolume.text = FormatNumber(worksheet_.deadVolume);
}

void WaterForm::ComputeWater() {
  double grain = worksheet_.SumGrainKg();
  double h = ParseNumber(hydromodule.text);
  // Mash water is grain times hydromodule: 5 kg at 4 gives 20.
  mashWater.text = Rounded(grain * h, 2);
  double rate = ParseNumber(boilOffRate_.text);
  double minutes = ParseNumber(worksheet_.boilTime.text);
  double volume = ParseNumber(worksheet_.workingVolume.text);
  BrewWater v = ComputeBrewWater(grain, h, rate, minutes, volume);
  spargeWater.text = Rounded(v.sparge, 2);
  // The total is the sum of the two figures shown, so that it adds up on the screen.
  totalWater.text = Rounded(ParseNumber(mashWater.text) + ParseNumber(spargeWater.text), 2);
  absorbed.text = Rounded(v.absorbed, 2);
  boiledOff.text = Rounded(v.boiledOff, 2);
}

void WaterForm::FormClose() {
  // An empty callback makes closing do nothing.
  if (closed_) closed_(hydromodule.text);
}

}  // namespace zy
