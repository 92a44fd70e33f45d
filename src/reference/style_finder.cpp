/*
 * Builds the style finder's listing from the reference's styles and picks each range cell's font
 * colour at paint time. StyleFinderFont reads each range's minimum and maximum back from the cell
 * texts that FillStyleFinder wrote. In EBC mode those texts are already converted, so the recipe's
 * colour field, held in the run's unit, is compared directly.
 */
#include "reference/style_finder.h"

#include <limits>

#include "platform/number_text.h"
#include "platform/user_error.h"

namespace zy {

namespace {

// Painting must not raise an error box on every repaint: a text that is not a
// number is taken as undefined, and an undefined value lies in no range.
double PaintValue(std::string_view text) {
  try {
    return ParseNumber(text);
  } catch (const NumberFormatError&) {
    return std::numeric_limits<double>::quiet_NaN();
  }
}

}  // namespace

// The SRM text is parsed before any conversion, so a text that is not a number throws here; the
// rounded EBC value is formatted back as text.
std::string WholeEbc(std::string_view srm) { return FormatNumber(EbcFromSrm(ParseNumber(srm), ColourRounding::Whole)); }

void FillStyleFinder(TextGrid& grid, ReferenceData& data, ColourUnit unit) {
  size_t count = data.Count(Section::Styles);
  grid.SetColCount(static_cast<int>(kStyleHeaders.size()));
  grid.SetRowCount(static_cast<int>(count) + 1);
  // Every row, header included, is cleared before refilling, so no text from an earlier, longer
  // listing survives in these rows.
  for (int r = 0; r < grid.RowCount(); ++r) grid.ClearRow(r);
  grid.widths.assign(kStyleWidths.begin(), kStyleWidths.end());
  for (size_t c = 0; c < kStyleHeaders.size(); ++c) grid.SetCell(static_cast<int>(c), 0, std::string(kStyleHeaders[c]));

  for (size_t i = 0; i < count; ++i) {
    StyleRecord s = ReadStyle(data, i);
    std::string colourMin = s.colourMin;
    std::string colourMax = s.colourMax;
    if (unit == ColourUnit::Ebc) {
      colourMin = WholeEbc(colourMin);
      colourMax = WholeEbc(colourMax);
    }
    // Column 0 holds the one-based position, so row r shows style r-1; the order of the cells
    // follows kStyleHeaders.
    const std::string cells[12] = {std::to_string(i + 1),
                                   s.name,
                                   s.ogMin,
                                   s.ogMax,
                                   s.fgMin,
                                   s.fgMax,
                                   s.ibuMin,
                                   s.ibuMax,
                                   colourMin,
                                   colourMax,
                                   s.abvMin,
                                   s.abvMax};
    int row = static_cast<int>(i) + 1;
    for (int c = 0; c < 12; ++c) grid.SetCell(c, row, cells[c]);
  }
}

Rgb StyleFinderFont(const TextGrid& grid, int col, int row, const RecipeResults& results) {
  if (row < 1 || row >= grid.RowCount() || col < 2 || col > 11) return kBlack;
  // Columns 2-3, 4-5, ... form the pairs, in the order of the listing.
  const Control* const values[5] = {results.originalGravity, results.finalGravity, results.bitterness, results.colour,
                                    results.alcohol};
  // Example: column 9 gives pair (9-2)/2 = 3 and minCol 8, so cells 8 and 9 are compared with the
  // colour field; column 8 yields the same pair, and both cells of a pair always share one colour.
  int pair = (col - 2) / 2;
  int minCol = 2 + pair * 2;
  double min = PaintValue(grid.Cell(minCol, row));
  double max = PaintValue(grid.Cell(minCol + 1, row));
  const Control* value = values[pair];
  // An unlinked result control counts as undefined, so every cell of that pair paints dark red.
  double v = value ? PaintValue(value->text) : std::numeric_limits<double>::quiet_NaN();
  // NaN compares false on both sides, so a missing bound or value lands on dark red.
  return min <= v && v <= max ? kGreen : kDarkRed;
}

}  // namespace zy
