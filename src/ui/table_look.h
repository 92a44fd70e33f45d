#pragma once
// How the program's tables look: captions 2 px from the cell's edge in a
// font small enough that every caption fits the width its column always had,
// rows of the program's height, the whole text of a cut cell or caption
// shown as its tooltip; and how their cell editors live through a message box.

#include <QStyledItemDelegate>

class QTableView;

namespace zy::ui {

// The delegate of the program's editable tables. A message box raised from a
// cell editor takes the focus; Qt would then close the editor, and the next
// key would start the cell afresh ("." then "5" making 5 instead of 0.5). The
// editor stays open under the box and has the focus again after it.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override;
};

// The header line and rows of a table `rowHeight` pixels high, with cut texts shown as tooltips.
void SetUpTableLook(QTableView* view, int rowHeight);

// Gives the header the largest font, up to the captions' usual size, at which
// every caption fits its column. Runs again whenever captions or widths change.
void FitHeaderFont(QTableView* view);

}  // namespace zy::ui
