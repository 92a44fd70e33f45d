#pragma once
// Shows a window model's controls in its widgets: each Control of the model's
// table is matched by name with the widget, or menu action, of that objectName.

#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/control.h"

class QAction;
class QLineEdit;

namespace zy::ui {

QColor ToQColor(Rgb rgb);

// A text of the program or the brewer as a button, action or menu caption:
// "&" would otherwise mark a shortcut letter and vanish.
QString CaptionText(const std::string& text);

// A new line edit named `name` that keeps `control`'s text as the brewer types.
QLineEdit* TextField(Control& control, const QString& name);

class ControlBinder {
 public:
  // Finds, under `root` or as `root` itself, the widget or menu action named
  // after each control of `controls`. A name without one is a fault of the
  // window: debug builds stop on it with the name.
  ControlBinder(const ControlTable& controls, QWidget* root);
  // Copies every control's state into its widget; texts are only set when they differ.
  void Refresh();

 private:
  struct Binding {
    Control* control;
    QPointer<QObject> target;
  };
  std::vector<Binding> bindings_;
};

// Applies one control's state to one widget of any kind the program uses.
void ApplyControl(Control& control, QWidget* widget);
void ApplyControl(Control& control, QAction* action);

}  // namespace zy::ui
