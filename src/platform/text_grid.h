#pragma once
// A grid of text cells addressed as (column, row), row 0 being the header.

#include <string>
#include <vector>

namespace zy {

class TextGrid {
 public:
  TextGrid(int columns, int rows)
      : columns_(columns), cells_(static_cast<size_t>(rows), Row(static_cast<size_t>(columns))) {}

  int ColCount() const { return columns_; }
  int RowCount() const { return static_cast<int>(cells_.size()); }

  // Reading outside the grid gives an empty text.
  const std::string& Cell(int col, int row) const {
    static const std::string empty;
    if (row < 0 || row >= RowCount() || col < 0 || col >= columns_) return empty;
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
  }
  void SetCell(int col, int row, std::string text) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= columns_) return;
    cells_[static_cast<size_t>(row)][static_cast<size_t>(col)] = std::move(text);
  }

  // Grows with empty rows or drops rows from the end.
  void SetRowCount(int rows) {
    cells_.resize(static_cast<size_t>(rows < 0 ? 0 : rows), Row(static_cast<size_t>(columns_)));
  }
  // Changes the column count, keeping what fits.
  void SetColCount(int columns) {
    columns_ = columns;
    for (Row& r : cells_) r.resize(static_cast<size_t>(columns));
  }
  void AddRow() { cells_.emplace_back(static_cast<size_t>(columns_)); }
  // Removes row r; the rows below move up.
  void DeleteRow(int row) {
    if (row >= 0 && row < RowCount()) cells_.erase(cells_.begin() + row);
  }
  void ClearRow(int row) {
    if (row >= 0 && row < RowCount())
      for (std::string& s : cells_[static_cast<size_t>(row)]) s.clear();
  }
  void SwapRows(int a, int b, int firstCol, int lastCol) {
    for (int c = firstCol; c <= lastCol; ++c)
      std::swap(cells_[static_cast<size_t>(a)][static_cast<size_t>(c)],
                cells_[static_cast<size_t>(b)][static_cast<size_t>(c)]);
  }

  std::vector<int> widths;  // column widths in pixels
  bool enabled = true;
  bool visible = true;
  int col = 0;  // the current cell
  int row = 1;

 private:
  using Row = std::vector<std::string>;
  int columns_;
  std::vector<Row> cells_;
};

}  // namespace zy
