/*
 * Takes the worksheet's controls, its four tables, the mash rests and comment, and its fixed
 * amounts into a WorksheetState, and puts such a state back. CaptureWorksheet copies the grids row
 * by row through CaptureGrid, which can share unchanged rows with the previous snapshot.
 * SameState, SameRecipe and RecipeChanges compare a live worksheet with a snapshot: everything,
 * only what a recipe file keeps, or one entry per edited unit. Controls are matched by their index
 * in the control table, so a state is only meaningful for a worksheet whose control table has the
 * same order. StateBytes estimates memory, counting each shared row and comment once.
 */
#include "app/worksheet_state.h"

#include <string_view>
#include <unordered_set>

#include "platform/user_error.h"

namespace zy {

namespace {

// A row of another width never matches. After a column-count change, CaptureGrid therefore copies
// every row afresh and SameGrid reports a difference.
bool RowEquals(const TextGrid& g, int r, const CellRow& row) {
  if (static_cast<int>(row.size()) != g.ColCount()) return false;
  for (int c = 0; c < g.ColCount(); ++c)
    if (g.Cell(c, r) != row[static_cast<size_t>(c)]) return false;
  return true;
}

// For row r it tries the previous snapshot's row r, then row r+1, and reuses the first that
// matches. Deleting row 2 of 5 makes the new row 2 equal to old row 3, so it is shared. An
// inserted row shifts the rows below it down, which neither place matches, so those rows are
// copied.
GridState CaptureGrid(const TextGrid& g, const GridState* previous) {
  GridState s;
  s.enabled = g.enabled;
  s.visible = g.visible;
  s.col = g.col;
  s.row = g.row;
  // Every row slot is filled below, either shared or freshly copied, so the size is known up
  // front.
  s.rows.reserve(static_cast<size_t>(g.RowCount()));
  for (int r = 0; r < g.RowCount(); ++r) {
    SharedRow shared;
    if (previous) {
      // Most edits change one row; a deletion moves the rows below it up by one.
      for (int k : {r, r + 1}) {
        if (k < static_cast<int>(previous->rows.size()) && RowEquals(g, r, *previous->rows[static_cast<size_t>(k)])) {
          shared = previous->rows[static_cast<size_t>(k)];
          break;
        }
      }
    }
    // There was no previous snapshot, or neither candidate matched, so the row is copied cell by
    // cell at the grid's current width.
    if (!shared) {
      auto row = std::make_shared<CellRow>(static_cast<size_t>(g.ColCount()));
      for (int c = 0; c < g.ColCount(); ++c) (*row)[static_cast<size_t>(c)] = g.Cell(c, r);
      shared = std::move(row);
    }
    s.rows.push_back(std::move(shared));
  }
  return s;
}

// The row count is set first so the loop covers exactly the snapshot's rows. Only cells whose text
// differs are written. The view fields (enabled, visible, current cell) are set after the cells.
void RestoreGrid(const GridState& s, TextGrid& g) {
  g.SetRowCount(static_cast<int>(s.rows.size()));
  for (int r = 0; r < g.RowCount(); ++r) {
    const CellRow& row = *s.rows[static_cast<size_t>(r)];
    // If the stored row is narrower than the grid, the extra columns keep their current text.
    for (int c = 0; c < g.ColCount() && c < static_cast<int>(row.size()); ++c)
      if (g.Cell(c, r) != row[static_cast<size_t>(c)]) g.SetCell(c, r, row[static_cast<size_t>(c)]);
  }
  g.enabled = s.enabled;
  g.visible = s.visible;
  g.col = s.col;
  g.row = s.row;
}

// Compares cell texts only. SameState checks enabled, visible and the current cell itself.
bool SameGrid(const TextGrid& g, const GridState& s) {
  if (g.RowCount() != static_cast<int>(s.rows.size())) return false;
  for (int r = 0; r < g.RowCount(); ++r)
    if (!RowEquals(g, r, *s.rows[static_cast<size_t>(r)])) return false;
  return true;
}

// selectText is not kept; RestoreWorksheet clears it on every control it restores.
ControlState CaptureControl(const Control& c) {
  return {c.text,       c.enabled,   c.visible, c.checked, c.fontColour,
          c.background, c.itemIndex, c.minimum, c.maximum, c.position};
}

bool SameControl(const Control& c, const ControlState& s) {
  return c.text == s.text && c.enabled == s.enabled && c.visible == s.visible && c.checked == s.checked &&
         c.fontColour == s.fontColour && c.background == s.background && c.itemIndex == s.itemIndex &&
         c.minimum == s.minimum && c.maximum == s.maximum && c.position == s.position;
}

// The header fields a brewer types into, and the choices made otherwise.
constexpr std::string_view kTypedFields[] = {"Edit1", "Edit2partbruh", "Edit3ef", "Edit3time", "Edit2bro", "Edit9aa"};
// (The working volume follows the batch size, and a saved dead volume in the settings.)
constexpr std::string_view kChoices[] = {"cb1styles", "ComboBox4", "Edit2gm", "CheckBox1", "Edit2part"};
// What a recipe file keeps of the header, outputs included.
constexpr std::string_view kRecipeFields[] = {"Edit1",     "cb1styles", "Edit8srm",      "Edit6ibu", "Edit4np",
                                              "Edit5kp",   "Edit7al",   "Edit2partbruh", "Edit2gm",  "Edit3ef",
                                              "Edit3time", "Edit2bro",  "ComboBox4",     "Edit9aa"};

// Linear search; the name lists hold at most fourteen entries.
template <typename Names>
bool Listed(const Names& names, std::string_view name) {
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

// The columns the recalculation writes, which no person edits.
bool IsComputedColumn(WorksheetTable t, int col) {
  // Miscs has no computed column, so every cell change there counts as an edit.
  switch (t) {
    case WorksheetTable::Grains: return col == grain_col::kShare;
    case WorksheetTable::BoilHops: return col == hop_col::kIbu || col == hop_col::kShare;
    case WorksheetTable::DryHops: return col == dryhop_col::kShare;
    case WorksheetTable::Miscs: return false;
  }
  return false;
}

// A capacity of 30 counts 31 bytes (the buffer and its terminator). A capacity of 15 or less
// counts 0.
size_t StringBytes(const std::string& s) {
  // Short texts live inside the string itself.
  return s.capacity() > 15 ? s.capacity() + 1 : 0;
}

size_t RowBytes(const CellRow& row) {
  // The vector object and its element slots by capacity are counted; the strings' own heap buffers
  // are added below.
  size_t bytes = sizeof(CellRow) + row.capacity() * sizeof(std::string) + 2 * sizeof(long);  // with its count block
  for (const std::string& s : row) bytes += StringBytes(s);
  return bytes;
}

}  // namespace

// Controls are stored in the control table's order, which is what every comparison and
// RestoreWorksheet index by.
WorksheetState CaptureWorksheet(const RecipeWorksheet& w, const WorksheetState* previous) {
  WorksheetState s;
  const auto& entries = w.controls().entries();
  s.controls.reserve(entries.size());
  for (const auto& [name, control] : entries) s.controls.push_back(CaptureControl(*control));
  for (WorksheetTable t : kWorksheetTables) {
    size_t i = static_cast<size_t>(t);
    s.tables[i] = CaptureGrid(w.Table(t), previous ? &previous->tables[i] : nullptr);
  }
  const MashSchedule& mash = w.mash();
  s.rests = CaptureGrid(mash.rests, previous ? &previous->rests : nullptr);
  // The comment is shared with the previous snapshot only when its lines are equal, so StateBytes
  // counts it once across both.
  if (previous && previous->comment && *previous->comment == mash.comment)
    s.comment = previous->comment;
  else
    s.comment = std::make_shared<const std::vector<std::string>>(mash.comment);
  // resets is kept only for SameState.
  s.fixedVolume = w.fixedVolume;
  s.fixedAmounts = w.fixedAmounts;
  s.resets = w.resets;
  return s;
}

// Controls are paired by index, up to the shorter of the table and the state. Then the tables, the
// rests and the comment are put back, and finally the chart is drawn from the restored rests.
void RestoreWorksheet(const WorksheetState& s, RecipeWorksheet& w) {
  const auto& entries = w.controls().entries();
  for (size_t i = 0; i < entries.size() && i < s.controls.size(); ++i) {
    Control& c = *entries[i].second;
    const ControlState& state = s.controls[i];
    c.text = state.text;
    c.enabled = state.enabled;
    c.visible = state.visible;
    c.checked = state.checked;
    c.fontColour = state.fontColour;
    c.background = state.background;
    c.itemIndex = state.itemIndex;
    c.minimum = state.minimum;
    c.maximum = state.maximum;
    c.position = state.position;
    // A restored text is never left selected for typing over.
    c.selectText = false;
  }
  for (WorksheetTable t : kWorksheetTables) RestoreGrid(s.tables[static_cast<size_t>(t)], w.Table(t));
  MashSchedule& mash = w.mash();
  RestoreGrid(s.rests, mash.rests);
  // Dereferences comment without a check; CaptureWorksheet always sets it.
  mash.comment = *s.comment;
  w.fixedVolume = s.fixedVolume;
  w.fixedAmounts = s.fixedAmounts;
  // Every field has already been written by this point, so a rest that is not a number still
  // leaves the whole state restored.
  try {
    mash.Draw();
  } catch (const NumberFormatError&) {
    // The chart stops at the same rest it stopped at when the brewer made that state.
  }
}

// A different number of controls means a different table, so nothing is compared by index. The
// rests are compared by cells only, unlike the four tables.
bool SameState(const RecipeWorksheet& w, const WorksheetState& s) {
  const auto& entries = w.controls().entries();
  if (entries.size() != s.controls.size()) return false;
  for (size_t i = 0; i < entries.size(); ++i)
    if (!SameControl(*entries[i].second, s.controls[i])) return false;
  for (WorksheetTable t : kWorksheetTables) {
    const TextGrid& g = w.Table(t);
    const GridState& gs = s.tables[static_cast<size_t>(t)];
    if (g.enabled != gs.enabled || g.visible != gs.visible || g.col != gs.col || g.row != gs.row) return false;
    if (!SameGrid(g, gs)) return false;
  }
  return SameGrid(w.mash().rests, s.rests) && w.mash().comment == *s.comment && w.fixedVolume == s.fixedVolume &&
         w.fixedAmounts == s.fixedAmounts && w.resets == s.resets;
}

// Only the texts of the kRecipeFields controls count, so colours, enabled flags and picker indexes
// may differ. The tables are compared by cells, ignoring the view.
bool SameRecipe(const RecipeWorksheet& w, const WorksheetState& s) {
  const auto& entries = w.controls().entries();
  // This does not check that the control counts match; it compares up to the shorter of the two.
  for (size_t i = 0; i < entries.size() && i < s.controls.size(); ++i)
    if (Listed(kRecipeFields, entries[i].first) && entries[i].second->text != s.controls[i].text) return false;
  for (WorksheetTable t : kWorksheetTables)
    if (!SameGrid(w.Table(t), s.tables[static_cast<size_t>(t)])) return false;
  return SameGrid(w.mash().rests, s.rests) && w.mash().comment == *s.comment;
}

// Order of entries: header fields and choices, then each table, then rests, then Memo1.
std::vector<Change> RecipeChanges(const WorksheetState& before, const RecipeWorksheet& w, size_t limit) {
  std::vector<Change> changes;
  // add returns true once the list is full, and every caller then returns at once. With a limit of
  // 0, nothing is added, and the first change found ends the scan with an empty list.
  auto add = [&](std::string unit, bool typed) {
    if (changes.size() < limit) changes.push_back({std::move(unit), typed});
    return changes.size() >= limit;
  };
  const auto& entries = w.controls().entries();
  for (size_t i = 0; i < entries.size() && i < before.controls.size(); ++i) {
    const auto& [name, control] = entries[i];
    const ControlState& was = before.controls[i];
    bool typed = Listed(kTypedFields, name);
    // Controls in neither list, such as the outputs, are skipped.
    if (!typed && !Listed(kChoices, name)) continue;
    // For a typed field only the text counts. For a choice, a changed picker index or check mark
    // counts even when the text is the same.
    bool changed = control->text != was.text ||
                   (!typed && (control->itemIndex != was.itemIndex || control->checked != was.checked));
    if (changed && add(std::string(name), typed)) return changes;
  }
  for (WorksheetTable t : kWorksheetTables) {
    const TextGrid& g = w.Table(t);
    const GridState& gs = before.tables[static_cast<size_t>(t)];
    std::string table(RecipeWorksheet::TableName(t));
    // When the row count differs, the rows no longer line up by index, so a single "#" entry
    // stands for the whole table.
    if (g.RowCount() != static_cast<int>(gs.rows.size())) {
      if (add(table + "#", false)) return changes;
      continue;
    }
    // Row 0 is not compared.
    for (int r = 1; r < g.RowCount(); ++r) {
      const CellRow& row = *gs.rows[static_cast<size_t>(r)];
      for (int c = 0; c < g.ColCount() && c < static_cast<int>(row.size()); ++c) {
        // Each row produces at most one entry: with two edited cells in row 2 of Grid1 there is
        // one "Grid1:2". Differences in computed columns never produce an entry.
        if (IsComputedColumn(t, c) || g.Cell(c, r) == row[static_cast<size_t>(c)]) continue;
        if (add(table + ":" + std::to_string(r), true)) return changes;
        break;
      }
    }
  }
  const MashSchedule& mash = w.mash();
  // Rests follow the same rule: a count change gives "rests#", otherwise one "rests:r" entry per
  // differing row from row 1 on.
  if (mash.rests.RowCount() != static_cast<int>(before.rests.rows.size())) {
    if (add("rests#", false)) return changes;
  } else {
    for (int r = 1; r < mash.rests.RowCount(); ++r)
      if (!RowEquals(mash.rests, r, *before.rests.rows[static_cast<size_t>(r)]) &&
          add("rests:" + std::to_string(r), true))
        return changes;
  }
  // The result of add is not needed here because nothing follows.
  if (mash.comment != *before.comment) add("Memo1", true);
  return changes;
}

// The seen set spans all the states, so a row or comment shared by ten snapshots is counted in
// only one of them. Vectors and control texts are counted per state.
size_t StateBytes(const std::vector<const WorksheetState*>& states) {
  std::unordered_set<const void*> seen;
  size_t bytes = 0;
  for (const WorksheetState* s : states) {
    bytes += sizeof(WorksheetState) + s->controls.capacity() * sizeof(ControlState);
    for (const ControlState& c : s->controls) bytes += StringBytes(c.text);
    for (const auto& amounts : s->fixedAmounts) bytes += amounts.capacity() * sizeof(double);
    auto grid = [&](const GridState& g) {
      bytes += g.rows.capacity() * sizeof(SharedRow);
      for (const SharedRow& row : g.rows)
        if (seen.insert(row.get()).second) bytes += RowBytes(*row);
    };
    for (const GridState& g : s->tables) grid(g);
    grid(s->rests);
    // A null comment adds nothing.
    if (s->comment && seen.insert(s->comment.get()).second) {
      bytes += sizeof(std::vector<std::string>) + s->comment->capacity() * sizeof(std::string);
      for (const std::string& line : *s->comment) bytes += StringBytes(line);
    }
  }
  return bytes;
}

}  // namespace zy
