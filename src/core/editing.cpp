// Editing the worksheet: key filters and key releases, spinners, pickers,
// table clicks and row menus. Every edit recomputes at once.

#include "core/recipe_worksheet.h"
#include "platform/number_text.h"
#include "platform/spinner.h"
#include "platform/user_error.h"

namespace zy {

namespace {

// The row cells a row command copies or exchanges: every column but the delete
// column, and in the grain and misc tables not column 0, which nothing fills.
std::pair<int, int> RowCellRange(WorksheetTable t) {
  // Boil hops copy columns 0 to 7, so use, name, alpha, grams, time, IBU, share and form are
  // copied; delete column 8 is left alone. Grains and miscs copy 1 to 5, and dry hops copy 0 to 5,
  // which keeps them off delete column 6.
  switch (t) {
    case WorksheetTable::Grains: return {1, 5};
    case WorksheetTable::BoilHops: return {0, 7};
    case WorksheetTable::DryHops: return {0, 5};
    case WorksheetTable::Miscs: return {1, 5};
  }
  // Only reached for a value outside the enum; it falls back to the grain range.
  return {1, 5};
}

// Turns the reference hop type into the short code written into column 0 of a picked hop row. Any
// other type, including an empty one, leaves that cell empty.
std::string HopUseCode(const std::string& hopType) {
  if (hopType == "Ароматный") return "аро";
  if (hopType == "Горький") return "гор";
  if (hopType == "Горько-ароматный") return "г-а";
  return {};
}

}  // namespace

// MarkTyping joins these object names with the current row, for example "Grid1:2".
std::string_view RecipeWorksheet::TableName(WorksheetTable t) {
  switch (t) {
    case WorksheetTable::Grains: return "Grid1";
    case WorksheetTable::BoilHops: return "Grid2";
    case WorksheetTable::DryHops: return "Grid2dryhop";
    case WorksheetTable::Miscs: return "Grid3";
  }
  return "Grid1";
}

int RecipeWorksheet::DeleteColumn(WorksheetTable t) {
  // The grain constant serves dry hops and miscs too, because all three tables put their delete
  // column at 6; only boil hops use 8.
  return t == WorksheetTable::BoilHops ? hop_col::kDelete : grain_col::kDelete;
}

// Computed columns refuse typing: shares, IBU, and the hop form, which a click toggles instead.
// Miscs have no computed column, so every column is editable.
bool RecipeWorksheet::IsColumnEditable(WorksheetTable t, int col) {
  switch (t) {
    case WorksheetTable::Grains: return col != grain_col::kShare;
    case WorksheetTable::BoilHops: return col != hop_col::kIbu && col != hop_col::kShare && col != hop_col::kForm;
    case WorksheetTable::DryHops: return col != dryhop_col::kShare;
    case WorksheetTable::Miscs: return true;
  }
  return true;
}

// --- Header fields ---------------------------------------------------------

Control& RecipeWorksheet::FieldControl(Field field) {
  switch (field) {
    case Field::BatchSize: return batchSize;
    case Field::Efficiency: return efficiency;
    case Field::BoilTime: return boilTime;
    case Field::Attenuation: return attenuation;
    case Field::FermentationDays: return fermentationDays;
  }
  return batchSize;
}

// With batch "20" and deadVolume 2.5, the working volume text becomes that of 22.5. Each
// calculation reads the working volume and not the batch size, so a batch edit has no effect until
// this runs.
void RecipeWorksheet::CommitBatchSize() { workingVolume.text = FormatNumber(ParseNumber(batchSize.text) + deadVolume); }

void RecipeWorksheet::AfterBatchChange() {
  // Under fixed calculation, RescaleToBatch rewrites every amount from the remembered ones and
  // recalculates itself, so Recalculate must not also run here.
  if (fixedCalculation.checked)
    RescaleToBatch();
  else
    Recalculate();
}

char32_t RecipeWorksheet::FieldKeyPress(Field field, std::string_view kept, char32_t key) {
  // Recorded before filtering, so a refused key still marks the field for the undo history.
  MarkTyping(field);
  // Enter acts everywhere but in the fermentation days.
  char32_t result = NumericKeyFilter(kept, key, field != Field::FermentationDays);
  // Keys other than Enter are handed back as the filter decided: passed or refused.
  if (result != kKeyEnter) return result;
  switch (field) {
    case Field::BatchSize:
      // The working volume is committed first, so the rescale or recalculation reads the new size.
      CommitBatchSize();
      AfterBatchChange();
      break;
    case Field::Efficiency: AfterBatchChange(); break;
    case Field::BoilTime: Recalculate(); break;
    case Field::Attenuation: RecalculateAttenuation(); break;
    case Field::FermentationDays: break;
  }
  // Enter is swallowed once its action has run, so the control never inserts it.
  return kKeyRefused;
}

void RecipeWorksheet::FieldKeyUp(Field field) {
  MarkTyping(field);
  // Puts a default text into an emptied field and selects it, so the next key replaces it. Returns
  // whether the default was put in.
  auto emptyBecomes = [](Control& c, const char* text) {
    if (!c.text.empty()) return false;
    c.text = text;
    c.selectText = true;
    return true;
  };
  switch (field) {
    case Field::BatchSize:
      // The new size reaches the working volume on Enter, a spinner click, or here when emptied.
      if (emptyBecomes(batchSize, "1")) CommitBatchSize();
      // Runs on every release. If the text is not empty, the working volume was not recommitted,
      // so this recompute uses the last committed size.
      AfterBatchChange();
      break;
    case Field::Efficiency:
      emptyBecomes(efficiency, "0");
      Recalculate();
      break;
    case Field::BoilTime:
      emptyBecomes(boilTime, "0");
      Recalculate();
      break;
    case Field::Attenuation:
      emptyBecomes(attenuation, "0");
      RecalculateAttenuation();
      break;
    // Fermentation days feed no calculation, so only the default "14" applies.
    case Field::FermentationDays: emptyBecomes(fermentationDays, "14"); break;
  }
}

void RecipeWorksheet::SpinnerClick(Field field, bool up) {
  // Spinner clicks do not call MarkTyping, so typedInto keeps its last value.
  switch (field) {
    case Field::BatchSize:
      Spin(batchSize.text, up, {1, {}, {}});
      // Unlike typing, a spinner step commits the batch size at once.
      CommitBatchSize();
      AfterBatchChange();
      break;
    case Field::Efficiency:
      Spin(efficiency.text, up, {1, 100.0, {}});
      Recalculate();
      break;
    case Field::BoilTime:
      Spin(boilTime.text, up, {5, {}, {}});
      Recalculate();
      break;
    case Field::Attenuation:
      Spin(attenuation.text, up, {1, 100.0, {}});
      RecalculateAttenuation();
      break;
    case Field::FermentationDays: Spin(fermentationDays.text, up, {1, {}, {}}); break;
  }
}

void RecipeWorksheet::MarkTyping(Field field) {
  // Finds the registered name by pointer, for example BoilTime gives "Edit3time". If no entry
  // matches, typedInto is left unchanged.
  for (const auto& [name, control] : controls_.entries())
    if (control == &FieldControl(field)) typedInto = name;
}

void RecipeWorksheet::MarkTyping(WorksheetTable t) {
  // Uses the table's current row, which TableClick sets. A table with current row 2 gives
  // "Grid1:2" for grains.
  typedInto = std::string(TableName(t)) + ":" + std::to_string(Table(t).row);
}

// --- Tables ------------------------------------------------------------------

void RecipeWorksheet::AfterTableEdit(WorksheetTable t) {
  // Grains and boil hops feed the full computation, and dry hops only their totals. Misc edits
  // trigger nothing.
  if (t == WorksheetTable::Grains || t == WorksheetTable::BoilHops)
    Recalculate();
  else if (t == WorksheetTable::DryHops)
    RefreshDryHopTotals();
}

char32_t RecipeWorksheet::TableKeyPress(WorksheetTable t, std::string_view kept, char32_t key) {
  MarkTyping(t);
  int col = Table(t).col;
  if (t == WorksheetTable::Miscs) {
    // Enter passes in the amount and time columns but does nothing there.
    if (col != misc_col::kGrams && col != misc_col::kTime) return key;
    return NumericKeyFilter(kept, key, true);
  }
  // In grains, boil hops and dry hops, column 1 is the name.
  if (col == 1) return key;  // the name column takes any text
  char32_t result = NumericKeyFilter(kept, key, true);
  if (result != kKeyEnter) return result;
  // Enter in a numeric cell runs the table's action and is then swallowed.
  AfterTableEdit(t);
  return kKeyRefused;
}

void RecipeWorksheet::TableKeyUp(WorksheetTable t) {
  MarkTyping(t);
  // Misc cells get no zero filling and no recompute on release.
  if (t == WorksheetTable::Miscs) return;
  TextGrid& g = Table(t);
  // Only ingredient rows qualify: row 0 is the header and the last row is the hidden append row.
  if (g.row >= 1 && g.row <= g.RowCount() - 2) {
    // Columns 2 to 4 are colour, extract and kg in grains, and alpha, grams and time or day in the
    // hop tables.
    for (int c = 2; c <= 4; ++c)
      if (g.Cell(c, g.row).empty()) g.SetCell(c, g.row, "0");
  }
  AfterTableEdit(t);
}

void RecipeWorksheet::TableClick(WorksheetTable t, int col, int row) {
  TextGrid& g = Table(t);
  // The current cell moves even when the click lands on the header or the hidden row.
  g.col = col;
  g.row = row;
  bool ingredientRow = row >= 1 && row <= g.RowCount() - 2;
  if (!ingredientRow) return;
  // Deletes only when the cell holds the mark, which pickers and duplication write into the delete
  // column.
  if (col == DeleteColumn(t) && g.Cell(col, row) == kDeleteMark) {
    g.DeleteRow(row);
    // Keeps the current row on an ingredient row. With four rows, deleting row 2 leaves three, so
    // row 2 is now past the last ingredient row 1 and the current row becomes 1. With none left,
    // it also becomes 1.
    if (g.row > g.RowCount() - 2) g.row = g.RowCount() > 2 ? g.RowCount() - 2 : 1;
    AfterTableEdit(t);
  } else if (t == WorksheetTable::BoilHops && col == hop_col::kForm) {
    // Anything other than the first form text becomes the first form, so the column toggles
    // between the two.
    g.SetCell(col, row, g.Cell(col, row) == "Шишки" ? "Гранулы" : "Шишки");
    Recalculate();
  }
}

void RecipeWorksheet::TableMouseDown(WorksheetTable t, int row) {
  RowMenu& m = Menu(t);
  int last = Table(t).RowCount() - 2;
  m.popupRow = row;
  // The menu attaches only over rows 1 to R-2. When it does not, the move items keep their
  // previous enabled state.
  m.attached = row > 0 && row <= last;
  if (!m.attached) return;
  m.moveUp.enabled = row != 1;
  // A single ingredient row disables both moves, since it is both first and last.
  m.moveDown.enabled = row != last;
}

void RecipeWorksheet::RowDuplicate(WorksheetTable t) {
  TextGrid& g = Table(t);
  int source = Menu(t).popupRow;
  // PopupRow may be -1 or the header from the last mouse press, so it is checked again here.
  if (source < 1 || source > g.RowCount() - 2) return;
  auto [first, last] = RowCellRange(t);
  int target = g.RowCount() - 1;
  // Copies into the hidden last row, then AddRow appends a fresh hidden row, as AppendRow does.
  // Column 0 of grains and miscs is not copied.
  for (int c = first; c <= last; ++c) g.SetCell(c, target, g.Cell(c, source));
  g.SetCell(DeleteColumn(t), target, std::string(kDeleteMark));
  g.AddRow();
  AfterTableEdit(t);
}

void RecipeWorksheet::RowMoveUp(WorksheetTable t) {
  TextGrid& g = Table(t);
  int row = Menu(t).popupRow;
  // Row 1 cannot move up. Only the cells in RowCellRange are exchanged.
  if (row < 2 || row > g.RowCount() - 2) return;
  auto [first, last] = RowCellRange(t);
  g.SwapRows(row, row - 1, first, last);
  // Dry hops and miscs get no recompute after a move.
  if (t == WorksheetTable::Grains || t == WorksheetTable::BoilHops) Recalculate();
}

void RecipeWorksheet::RowMoveDown(WorksheetTable t) {
  TextGrid& g = Table(t);
  int row = Menu(t).popupRow;
  // The last ingredient row, R-2, cannot move down, hence the bound R-3.
  if (row < 1 || row > g.RowCount() - 3) return;
  auto [first, last] = RowCellRange(t);
  g.SwapRows(row, row + 1, first, last);
  if (t == WorksheetTable::Grains || t == WorksheetTable::BoilHops) Recalculate();
}

void RecipeWorksheet::RowDelete(WorksheetTable t) {
  TextGrid& g = Table(t);
  int row = Menu(t).popupRow;
  if (row < 1 || row > g.RowCount() - 2) return;
  // Unlike a delete-mark click, the menu delete leaves the table's current row where it was.
  g.DeleteRow(row);
  AfterTableEdit(t);
}

// --- Pickers -----------------------------------------------------------------

bool RecipeWorksheet::IsPickable(Section section, int index) {
  // Rejects -1, meaning nothing selected, and any index past the reference section.
  return index >= 0 && static_cast<size_t>(index) < reference_.Count(section);
}

void RecipeWorksheet::PickIngredient(WorksheetTable t, std::vector<std::string> cells) {
  if (IngredientRows(t) >= kMaxPickerRows)
    throw UserError("В таблице уже " + std::to_string(kMaxPickerRows) + " строк: больше добавить нельзя");
  AppendRow(t, cells);
}

void RecipeWorksheet::ComboBox1Select(int index) {
  if (!IsPickable(Section::Grains, index)) return;
  size_t i = static_cast<size_t>(index);
  std::string name = reference_.Field(Section::Grains, i, "name");
  std::string type = reference_.Field(Section::Grains, i, "type");
  double srm = ParseNumber(reference_.Field(Section::Grains, i, "colour"));
  // The reference colour is read as SRM and shown in the current colour unit, rounded to a tenth.
  std::string shown = FormatNumber(SrmInUnit(srm, colourUnit, ColourRounding::Tenth));
  std::string potential = reference_.Field(Section::Grains, i, "potential");
  // Clears the picker's selection.
  grainPicker.itemIndex = -1;
  // No recompute follows; the row enters with "0.0" kg and share "0".
  PickIngredient(WorksheetTable::Grains,
                 {"", name + "  -  " + type, shown, potential, "0.0", "0", std::string(kDeleteMark)});
}

void RecipeWorksheet::ComboBox2Select(int index) {
  if (!IsPickable(Section::Hops, index)) return;
  size_t i = static_cast<size_t>(index);
  std::string use = HopUseCode(reference_.Field(Section::Hops, i, "hoptype"));
  std::string name = reference_.Field(Section::Hops, i, "name");
  std::string alpha = reference_.Field(Section::Hops, i, "alpha");
  hopPicker.itemIndex = -1;
  // The dry-hop switch chooses the table. Boil rows carry the current hopForm text in column 7 and
  // the mark in column 8.
  if (dryHopSwitch.checked)
    PickIngredient(WorksheetTable::DryHops, {use, name, alpha, "0", "0", "0", std::string(kDeleteMark)});
  else
    PickIngredient(WorksheetTable::BoilHops,
                   {use, name, alpha, "0", "0", "0", "0", hopForm.text, std::string(kDeleteMark)});
}

void RecipeWorksheet::ComboBox3Select(int index) {
  if (!IsPickable(Section::Miscs, index)) return;
  size_t i = static_cast<size_t>(index);
  std::string name = reference_.Field(Section::Miscs, i, "name");
  std::string type = reference_.Field(Section::Miscs, i, "type");
  std::string use = reference_.Field(Section::Miscs, i, "use");
  miscPicker.itemIndex = -1;
  // Column 0 stays empty, followed by name, type, use, grams "0", time "0" and the delete mark.
  PickIngredient(WorksheetTable::Miscs, {"", name, type, use, "0", "0", std::string(kDeleteMark)});
}

void RecipeWorksheet::ComboBox4Select(int index) {
  if (!IsPickable(Section::Yeasts, index)) return;
  yeast.itemIndex = index;
  // The item list is bounds-checked on its own because it may be shorter than the reference
  // section. The text changes only when the index is within it.
  if (index < static_cast<int>(yeast.items.size())) yeast.text = yeast.items[static_cast<size_t>(index)];
  // Attenuation comes from the yeast's "aa" field, followed by the attenuation path only.
  attenuation.text = reference_.Field(Section::Yeasts, static_cast<size_t>(index), "aa");
  RecalculateAttenuation();
}

void RecipeWorksheet::cb1stylesSelect(int index) {
  if (!IsPickable(Section::Styles, index)) return;
  style.itemIndex = index;
  if (index < static_cast<int>(style.items.size())) style.text = style.items[static_cast<size_t>(index)];
  // The index is the style's position in the reference data.
  ShowStyleRanges(index);
}

}  // namespace zy
