#pragma once
// The mash window Form2zatir: the rests of the recipe, the typical rests, the
// five saved schemes, the chart and the comment, bound to the mash model.

#include <QLabel>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/application.h"
#include "ui/control_binder.h"
#include "ui/grid_model.h"

namespace zy::ui {

class MashWindow : public QWidget {
  Q_OBJECT
 public:
  MashWindow(Application& app, QWidget* main);
  ~MashWindow() override;

  static constexpr int kClientWidth = 904;
  static constexpr int kClientHeight = 582;

  // Shows the schedule, the captions, the chart and the comment.
  void Refresh();
  QTableView* table() const { return view_; }
  // Runs a handler of the mash model through the model door, then shows the
  // window again when `refresh`.
  void Handle(const std::function<void()>& handler, bool refresh = true);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Application& app_;
  QTableView* view_;
  GridModel* model_;
  QLabel* chart_;
  QPlainTextEdit* comment_;
  std::unique_ptr<ControlBinder> binder_;
  bool handling_ = false;     // a handler runs (and maybe its error box)
  bool backFromBox_ = false;  // the last handler stopped on an error box
};

}  // namespace zy::ui
