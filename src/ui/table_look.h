#pragma once
// How the program's tables look: captions 2 px from the cell's edge in a
// font small enough that every caption fits the width its column always had,
// rows of the program's height, and the whole text of a cut cell or caption
// shown as its tooltip.

class QTableView;

namespace zy::ui {

// The header line and rows of a table `rowHeight` pixels high, with cut texts shown as tooltips.
void SetUpTableLook(QTableView* view, int rowHeight);

// Gives the header the largest font, up to the captions' usual size, at which
// every caption fits its column. Runs again whenever captions or widths change.
void FitHeaderFont(QTableView* view);

}  // namespace zy::ui
