#pragma once
// The reference window Form2styles: the library's listings with their add
// panels, and the style finder, bound to the reference editor's model.

#include <QTableView>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/application.h"
#include "ui/control_binder.h"
#include "ui/grid_model.h"

namespace zy::ui {

class ReferenceWindow : public QWidget {
  Q_OBJECT
 public:
  ReferenceWindow(Application& app, QWidget* main);
  ~ReferenceWindow() override;

  // Shows the model's state; opens or hides the window as the model says.
  void Refresh();
  QTableView* listing() const { return view_; }

  // Runs after a change of the library: the main window's pickers follow.
  std::function<void()> onChanged;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildPanel(const char* panel, const std::function<void()>& add);
  void Handle(const std::function<void()>& handler);

  Application& app_;
  QWidget* main_;
  QTableView* view_;
  GridModel* model_;
  std::unique_ptr<ControlBinder> binder_;
  std::vector<int> appliedWidths_;
  std::vector<std::string> appliedCaptions_;
};

}  // namespace zy::ui
