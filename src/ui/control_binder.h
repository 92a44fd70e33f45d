#pragma once
// Shows a window model's controls in its widgets: each Control of the model's
// table is matched by name with the widget of that objectName.

#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/control.h"

namespace zy::ui {

QColor ToQColor(Rgb rgb);

class ControlBinder {
 public:
  // Finds, under `root`, the widget named after each control of `controls`.
  ControlBinder(const ControlTable& controls, QWidget* root);
  // Also binds controls whose widgets live elsewhere (menu actions are bound by hand).
  void Add(Control* control, QWidget* widget);
  // Copies every control's state into its widget; texts are only set when they differ.
  void Refresh();

 private:
  struct Binding {
    Control* control;
    QPointer<QWidget> widget;
  };
  std::vector<Binding> bindings_;
};

// Applies one control's state to one widget of any kind the program uses.
void ApplyControl(Control& control, QWidget* widget);

}  // namespace zy::ui
