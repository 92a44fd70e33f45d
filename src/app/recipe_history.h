#pragma once
// Undo and redo over the worksheet, and whether it holds unsaved changes.
//
// The history keeps snapshots of the worksheet's texts (worksheet_state.h),
// not the widgets' own undo: every change of the recipe by the brewer is one
// step — a pick, a row added, duplicated, moved or deleted, a toggle, fixed
// calculation and rescaling, a rest, a spinner click — and the keystrokes
// typed into one field or one table row make one step together until the
// brewer turns to something else. Values the recalculation writes belong to
// the step that caused them, so an undone step shows the figures it had. A
// reset of the worksheet (New recipe, opening, importing) starts afresh.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "app/worksheet_state.h"
#include "core/recipe_worksheet.h"

namespace zy {

class RecipeHistory {
 public:
  // Steps kept; the oldest goes when a new one comes.
  static constexpr size_t kMaxSteps = 100;

  explicit RecipeHistory(RecipeWorksheet& worksheet);
  RecipeHistory(const RecipeHistory&) = delete;
  RecipeHistory& operator=(const RecipeHistory&) = delete;

  // No steps; the worksheet as it stands counts as saved.
  void Restart();

  // Around every handler the application runs. Before it: what changed since
  // the last record without a handler (texts a window put straight into the
  // model as they were typed). After it: what the handler did; a handler that
  // took a keystroke names its field or row in the worksheet's `typedInto`.
  void RecordBefore() { Record(false); }
  void RecordAfter() { Record(true); }
  // The brewer left a field or a cell: the next keystrokes start a new step.
  void EndTyping();

  // Changes typed but not yet recorded count: they are the step Undo takes back first.
  bool CanUndo() const;
  bool CanRedo() const;
  // Puts the worksheet back as it was before the last step (after it, for
  // Redo); false when there is no such step.
  bool Undo();
  bool Redo();

  // The recipe was saved: it has no unsaved changes until it changes again.
  void MarkSaved();
  // The worksheet holds another recipe than the one last saved or opened.
  bool Modified() const;

  size_t UndoSteps() const { return undo_.size(); }
  // Bytes held by every snapshot, a shared row counted once.
  size_t MemoryBytes() const;

 private:
  void Record(bool afterHandler);

  RecipeWorksheet& worksheet_;
  std::deque<WorksheetState> undo_, redo_;
  WorksheetState current_;             // the worksheet as last recorded
  WorksheetState saved_;               // as last saved or opened
  std::optional<std::string> typing_;  // the field or row the open step is typed into
};

}  // namespace zy
