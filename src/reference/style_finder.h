#pragma once
// The style finder: every style of the library in one listing, each range
// cell green or dark red against the recipe's current values, so the brewer
// sees at a glance which styles the recipe fits. It neither filters nor sorts.

#include <array>
#include <string>
#include <string_view>

#include "platform/control.h"
#include "platform/text_grid.h"
#include "reference/colour_unit.h"
#include "reference/reference_data.h"

namespace zy {

// The reference window's caption while it shows the finder; the colouring
// lasts exactly as long as the window carries it.
inline constexpr std::string_view kStyleFinderCaption = "Определить стиль";

// The recipe's results the finder compares with, as the main window holds
// them (Edit4np, Edit5kp, Edit6ibu, Edit8srm in the run's colour unit, Edit7al).
struct RecipeResults {
  const Control* originalGravity = nullptr;  // Edit4np
  const Control* finalGravity = nullptr;     // Edit5kp
  const Control* bitterness = nullptr;       // Edit6ibu
  const Control* colour = nullptr;           // Edit8srm
  const Control* alcohol = nullptr;          // Edit7al
};

// A style's SRM text as whole EBC (x 1.97, ties to even), as the style panel
// and the finder show it. Throws NumberFormatError when the text is not a number.
std::string WholeEbc(std::string_view srm);

// Column headers and widths of the style listings (the "Стили" listing and the finder share them).
inline constexpr std::array<std::string_view, 12> kStyleHeaders = {"",          "Название",   "Мин. НП",  "Макс. НП",
                                                                   "Мин. КП",   "Макс. КП",   "Мин. IBU", "Макс. IBU",
                                                                   "Мин. цвет", "Макс. цвет", "Мин. кр.", "Макс. кр."};
inline constexpr std::array<int, 12> kStyleWidths = {30, 150, 65, 65, 65, 65, 65, 65, 65, 65, 65, 65};

// Fills `grid` with the finder's listing: 12 columns, the header row and one
// row per style, no empty row after the last. In EBC mode the colour cells
// hold WholeEbc of the stored SRM; a colour that is not a number stops the
// filling at that style with NumberFormatError, the rows before kept.
void FillStyleFinder(TextGrid& grid, ReferenceData& data, ColourUnit unit);

// The font colour of a finder cell: in the data rows, columns 2 to 11 are
// green when the recipe's value lies within the pair of cells it belongs to
// (2-3 OG, 4-5 FG, 6-7 IBU, 8-9 colour, 10-11 alcohol; both ends included,
// read from the cell texts as shown) and dark red otherwise; black elsewhere.
// Computed at paint time, so it never throws: a text that is not a number
// matches nothing and paints dark red, as an undefined value would.
Rgb StyleFinderFont(const TextGrid& grid, int col, int row, const RecipeResults& results);

}  // namespace zy
