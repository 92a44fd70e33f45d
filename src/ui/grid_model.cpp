/*
 * Presents a TextGrid to a Qt table view without copying it: reads and edits go straight to the
 * grid, grid row 0 feeds the horizontal header, and view row r is grid row r+1. The row and column
 * counts are cached, so Refresh can tell a change of shape, which needs a model reset, from a
 * change of content, which only repaints. Optional look and editability callbacks colour cells and
 * lock columns.
 */
#include "ui/grid_model.h"

#include <QBrush>

#include "ui/control_binder.h"

namespace zy::ui {

GridModel::GridModel(TextGrid* grid, bool hiddenEntryRow, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), hiddenEntryRow_(hiddenEntryRow) {
  shownRows_ = ShownRows();
  shownColumns_ = grid_->ColCount();
}

int GridModel::ShownRows() const {
  // One grid row goes to the header and, with hiddenEntryRow_, one more to the entry row: a 5-row
  // grid shows 4 rows, or 3 with an entry row. A grid holding only its header clamps to 0, not to
  // -1.
  int rows = grid_->RowCount() - 1 - (hiddenEntryRow_ ? 1 : 0);
  return rows < 0 ? 0 : rows;
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownRows_; }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownColumns_; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // View rows skip the header, so view row 0 reads grid row 1.
  int col = index.column(), row = index.row() + 1;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return QString::fromStdString(grid_->Cell(col, row));
    case Qt::BackgroundRole:
      if (look_) {
        CellLook l = look_(col, row);
        // An empty variant for kDefaultColour leaves the view's own palette colour.
        if (l.background != kDefaultColour) return QBrush(ToQColor(l.background));
      }
      return {};
    case Qt::ForegroundRole:
      if (look_) {
        CellLook l = look_(col, row);
        if (l.text != kDefaultColour) return QBrush(ToQColor(l.text));
      }
      return {};
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
  }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  // The same row offset as in data, so the edit lands in the grid row it was shown from.
  grid_->SetCell(index.column(), index.row() + 1, value.toString().toStdString());
  emit dataChanged(index, index);
  return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) return QString::fromStdString(grid_->Cell(section, 0));
  if (role == Qt::BackgroundRole && look_) {
    CellLook l = look_(section, 0);
    if (l.background != kDefaultColour) return QBrush(ToQColor(l.background));
  }
  return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // With no editable_ callback every cell is editable; otherwise only the columns it approves are.
  if (index.isValid() && (!editable_ || editable_(index.column()))) f |= Qt::ItemIsEditable;
  return f;
}

void GridModel::Refresh() {
  // The cached counts change only between beginResetModel and endResetModel, so the view never
  // indexes rows that no longer exist.
  if (ShownRows() != shownRows_ || grid_->ColCount() != shownColumns_) {
    beginResetModel();
    shownRows_ = ShownRows();
    shownColumns_ = grid_->ColCount();
    endResetModel();
    return;
  }
  // Skipped when no cell is shown, since index(-1, -1) would be invalid.
  if (shownRows_ > 0 && shownColumns_ > 0) emit dataChanged(index(0, 0), index(shownRows_ - 1, shownColumns_ - 1));
  emit headerDataChanged(Qt::Horizontal, 0, shownColumns_ - 1);
}

}  // namespace zy::ui
