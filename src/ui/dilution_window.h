#pragma once
// The window Form2razb ("Расчет разбавления, испарения сусла") over its model.

#include "ui/calculator_window.h"

namespace zy::ui {

class DilutionWindow : public CalculatorWindow {
  Q_OBJECT
 public:
  DilutionWindow(Application& app, QWidget* main);
  static constexpr int kClientWidth = 914;
  static constexpr int kClientHeight = 612;
};

}  // namespace zy::ui
