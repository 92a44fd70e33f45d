#pragma once
// The water window Form2wtr ("Расчет количества воды") over its model.

#include "ui/calculator_window.h"

namespace zy::ui {

class WaterWindow : public CalculatorWindow {
  Q_OBJECT
 public:
  WaterWindow(Application& app, QWidget* main);
  static constexpr int kClientWidth = 904;
  static constexpr int kClientHeight = 602;
};

}  // namespace zy::ui
