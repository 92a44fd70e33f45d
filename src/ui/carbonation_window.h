#pragma once
// The carbonation window Form2karb ("Расчет карбонизации") over its model.

#include "ui/calculator_window.h"

namespace zy::ui {

class CarbonationWindow : public CalculatorWindow {
  Q_OBJECT
 public:
  CarbonationWindow(Application& app, QWidget* main);
  static constexpr int kClientWidth = 904;
  static constexpr int kClientHeight = 602;
};

}  // namespace zy::ui
