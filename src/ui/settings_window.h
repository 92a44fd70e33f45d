#pragma once
// The settings window Form2set ("Параметры программы") bound to its model.

#include <QWidget>
#include <functional>
#include <memory>

#include "app/application.h"
#include "ui/control_binder.h"

class QLineEdit;

namespace zy::ui {

class NumberField;

class SettingsWindow : public QWidget {
  Q_OBJECT
 public:
  SettingsWindow(Application& app, Shell& shell, QWidget* main);
  ~SettingsWindow() override;
  void Refresh();

  static constexpr int kClientWidth = 904;
  static constexpr int kClientHeight = 582;

  // Runs after "Сохранить и выйти": the main window shows the new state.
  std::function<void()> onSaved;

 private:
  NumberField* Field(Control& control, const QString& name, const QString& spinner, void (SettingsForm::*step)(bool));
  void Handle(const std::function<void()>& handler);

  Application& app_;
  Shell& shell_;
  std::unique_ptr<ControlBinder> binder_;
};

}  // namespace zy::ui
