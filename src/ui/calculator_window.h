#pragma once
// What the brewing calculators' windows share: a fixed-size tool window over
// a window model, its number fields, arrows, result labels and buttons bound
// by the program's names, every call into the model made through one door.

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

#include "app/application.h"
#include "platform/window_model.h"
#include "ui/control_binder.h"

class QGridLayout;
class QGroupBox;
class QLineEdit;

namespace zy::ui {

class NumberField;

class CalculatorWindow : public QWidget {
  Q_OBJECT
 public:
  CalculatorWindow(Application& app, WindowModel& model, QWidget* main, std::string_view caption);
  ~CalculatorWindow() override;

  // Shows the model's state in the widgets.
  virtual void Refresh();
  // Runs the model's handler `name`: the one door from widgets into the model.
  void Call(std::string_view name);

  // Runs after the window was closed (the main window shows what came back).
  std::function<void()> onClosed;

 protected:
  // Runs `handler` through the application (an error is shown in a box), then refreshes.
  // After a box nothing here touches the widget that raised it.
  void Handle(const std::function<void()>& handler);

  // A number field with its arrows, bound by name: keys go through the model's
  // filter and release, the arrows call `spinner` + "Click" / "ClickDown".
  NumberField* Field(const char* name, const char* spinner, int width = 64);
  // A read-only field without arrows that still takes the model's keys (Enter computes).
  QLineEdit* ShownField(const char* name, int width = 64);
  // A result label, bold where the window gives it so.
  QLabel* Result(const char* name, bool bold);
  // A button that runs a handler.
  QPushButton* Button(const char* name, const QString& caption, const char* handler);
  // A row "caption [field with arrows]" in `grid`; returns the field.
  NumberField* FieldRow(QGridLayout* grid, const QString& caption, const char* name, const char* spinner);
  // A group box titled `title` whose rows go into `grid`.
  static QGroupBox* Group(const QString& title, QGridLayout*& grid);
  // Adds a row "caption [widget]" to `grid`, the caption naming the widget for screen readers.
  static void Row(QGridLayout* grid, const QString& caption, QWidget* widget, QWidget* buddy = nullptr);

  // The window's body: a grid centred in the window, a little above the middle.
  QGridLayout* Body();
  // Ends the construction: binds the controls and fixes the client size.
  void Finish(int width, int height);

  void closeEvent(QCloseEvent* event) override;

  Application& app_;
  WindowModel& model_;

 private:
  void BindKeys(QLineEdit* edit, const char* name);

  std::unique_ptr<ControlBinder> binder_;
  QWidget* main_;
};

}  // namespace zy::ui
