#pragma once
// One of the main window's four ingredient tables, bound to the worksheet:
// cell editors with the column's key filter, the "X" delete, the hop-form
// toggle and the row menu.

#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "app/application.h"
#include "core/recipe_worksheet.h"
#include "ui/grid_model.h"
#include "ui/table_look.h"

class QMenu;

namespace zy::ui {

class WorksheetTableView : public QTableView {
  Q_OBJECT
 public:
  WorksheetTableView(Application& app, WorksheetTable table, const QString& name, QWidget* parent = nullptr);
  WorksheetTable table() const { return table_; }
  GridModel* gridModel() const { return model_; }
  // Brings the view in line with the worksheet: rows, cells, widths, enabled state.
  void Refresh();
  // Runs a worksheet handler through the model door; the window then shows the worksheet again.
  void Handle(const std::function<void()>& handler);

 signals:
  // A handler ran: the whole window shows the worksheet again.
  void changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  CellLook Look(int col, int row) const;

  Application& app_;
  WorksheetTable table_;
  GridModel* model_;
  QMenu* menu_;
  std::vector<int> appliedWidths_;
  std::vector<std::string> appliedCaptions_;
};

// The cell editor: a line edit whose keys go through the worksheet's filter
// and whose every key release runs the table's key-release handler.
class WorksheetCellDelegate : public CellDelegate {
  Q_OBJECT
 public:
  WorksheetCellDelegate(Application& app, WorksheetTableView* view);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  Application& app_;
  WorksheetTableView* view_;
};

}  // namespace zy::ui
