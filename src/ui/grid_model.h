#pragma once
// A table view's model over a TextGrid: the grid stays the one source of truth.
// Row 0 of the grid is the header; a worksheet table's last row is its hidden
// entry row and is not shown.

#include <QAbstractTableModel>
#include <functional>

#include "platform/control.h"
#include "platform/text_grid.h"

namespace zy::ui {

struct CellLook {
  Rgb background = kDefaultColour;
  Rgb text = kDefaultColour;
};

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The look of a cell; row 0 is the header's caption.
  using LookFor = std::function<CellLook(int col, int row)>;
  using EditableColumn = std::function<bool(int col)>;

  GridModel(TextGrid* grid, bool hiddenEntryRow, QObject* parent = nullptr);
  void setLook(LookFor look) { look_ = std::move(look); }
  void setEditable(EditableColumn editable) { editable_ = std::move(editable); }
  TextGrid* grid() const { return grid_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The grid changed underneath: a new row count resets the view, otherwise every cell is repainted.
  void Refresh();

 private:
  int ShownRows() const;

  TextGrid* grid_;
  bool hiddenEntryRow_;
  int shownRows_ = 0;
  int shownColumns_ = 0;
  LookFor look_;
  EditableColumn editable_;
};

}  // namespace zy::ui
