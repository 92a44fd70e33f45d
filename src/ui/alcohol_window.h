#pragma once
// The alcohol window Form2alc ("Расчет содержиная алкоголя") over its model.

#include "ui/calculator_window.h"

namespace zy::ui {

class AlcoholWindow : public CalculatorWindow {
  Q_OBJECT
 public:
  AlcoholWindow(Application& app, QWidget* main);
  static constexpr int kClientWidth = 904;
  static constexpr int kClientHeight = 602;
};

}  // namespace zy::ui
