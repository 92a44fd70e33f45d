#pragma once
// The window Form1Calibr ("Преобразование показаний ареометра") over its model.

#include "ui/calculator_window.h"

namespace zy::ui {

class HydrometerWindow : public CalculatorWindow {
  Q_OBJECT
 public:
  HydrometerWindow(Application& app, QWidget* main);
  static constexpr int kClientWidth = 904;
  static constexpr int kClientHeight = 602;
};

}  // namespace zy::ui
