#pragma once
// The worksheet's whole state as texts, taken and put back by the undo
// history. Snapshots are cheap: a table row that did not change since the
// previous snapshot is shared with it, so a hundred steps over a full recipe
// hold little more than one copy of it.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/recipe_worksheet.h"

namespace zy {

// A control as the worksheet holds it, without a picker's items (they are the
// library's, not the recipe's).
struct ControlState {
  std::string text;
  bool enabled = true;
  bool visible = true;
  bool checked = false;
  Rgb fontColour = kBlack;
  Rgb background = kDefaultColour;
  int itemIndex = -1;
  int minimum = 0;
  int maximum = 0;
  int position = 0;
};

using CellRow = std::vector<std::string>;
using SharedRow = std::shared_ptr<const CellRow>;

struct GridState {
  std::vector<SharedRow> rows;  // every row, the header and the hidden entry row too
  bool enabled = true;
  bool visible = true;
  int col = 0;
  int row = 1;
};

struct WorksheetState {
  std::vector<ControlState> controls;  // in the order of the worksheet's control table
  std::array<GridState, 4> tables;     // by WorksheetTable
  GridState rests;                     // the mash window's Grid1
  std::shared_ptr<const std::vector<std::string>> comment;
  double fixedVolume = 0;
  std::array<std::vector<double>, 4> fixedAmounts;
  unsigned resets = 0;
};

// Takes the state; rows equal to a row of `previous` at the same place (or
// one place on, as after a deletion) are shared with it.
WorksheetState CaptureWorksheet(const RecipeWorksheet& worksheet, const WorksheetState* previous);
// Puts the state back and draws the mash chart of its rests.
void RestoreWorksheet(const WorksheetState& state, RecipeWorksheet& worksheet);

// Whether the worksheet still is in that state, everything compared.
bool SameState(const RecipeWorksheet& worksheet, const WorksheetState& state);
// Whether it holds the same recipe: what a recipe file keeps (the header
// fields, the tables, the yeast, the rests and the comment), not the view.
bool SameRecipe(const RecipeWorksheet& worksheet, const WorksheetState& state);

// What the brewer changed between the state and the worksheet, one entry per
// thing a person edits: a header field ("Edit3time"), a table row's cells
// ("Grid1:2"), a rest ("rests:1"), the comment ("Memo1"), a choice
// ("cb1styles"), a table's row count ("Grid1#"). Values the recalculation
// writes (outputs, shares, totals) and the view (the dry-hop table shown, the
// current cell) are not changes of the recipe. Stops after `limit` entries.
struct Change {
  std::string unit;
  bool typed;  // a keystroke can make it: a field, a cell row, a rest, the comment
};
std::vector<Change> RecipeChanges(const WorksheetState& before, const RecipeWorksheet& worksheet, size_t limit);

// Bytes a set of states holds, each shared row and comment counted once.
size_t StateBytes(const std::vector<const WorksheetState*>& states);

}  // namespace zy
