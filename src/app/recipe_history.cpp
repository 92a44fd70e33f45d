/*
 * Keeps undo and redo stacks of worksheet snapshots, plus the snapshot last recorded and the one
 * last saved. Record compares the worksheet with current_: a changed reset counter restarts
 * everything, a change outside the recipe only refreshes current_, and a recipe change pushes
 * current_ onto the undo stack unless it continues the open typing step. Undo and Redo close the
 * typing step first, then move snapshots between the stacks and restore the worksheet.
 */
#include "app/recipe_history.h"

#include <utility>

namespace zy {

RecipeHistory::RecipeHistory(RecipeWorksheet& worksheet) : worksheet_(worksheet) { Restart(); }

void RecipeHistory::Restart() {
  undo_.clear();
  redo_.clear();
  typing_.reset();
  worksheet_.typedInto.clear();
  current_ = CaptureWorksheet(worksheet_, nullptr);
  saved_ = current_;
}

void RecipeHistory::Record(bool afterHandler) {
  // A New recipe, an opening or an import bumped the reset counter: the old steps no longer apply.
  if (worksheet_.resets != current_.resets) {
    Restart();
    return;
  }
  // The name is taken on every record that gets this far, so one keystroke's name serves only one
  // record.
  std::string typed = std::exchange(worksheet_.typedInto, {});
  if (SameState(worksheet_, current_)) return;
  std::vector<Change> changes = RecipeChanges(current_, worksheet_, 2);
  WorksheetState now = CaptureWorksheet(worksheet_, &current_);
  if (changes.empty()) {
    // Only the view or what follows from the recipe changed: part of the state, not a step.
    current_ = std::move(now);
    return;
  }
  // A handler's keystroke names its field or row, whatever else it recalculated;
  // a change no handler saw was typed straight into a field, a cell or the comment.
  std::optional<std::string> typing;
  if (afterHandler) {
    if (!typed.empty()) typing = std::move(typed);
  } else if (changes.size() == 1 && changes.front().typed) {
    typing = changes.front().unit;
  }
  // The same field or row again is merged into the open step: e.g. typing "2" and then "0" into
  // one field makes one step, as current_ moves on while the undo stack stays.
  if (typing && typing == typing_) {
    current_ = std::move(now);
    return;
  }
  undo_.push_back(std::move(current_));
  if (undo_.size() > kMaxSteps) undo_.pop_front();
  // A new step makes the undone ones unreachable.
  redo_.clear();
  current_ = std::move(now);
  typing_ = std::move(typing);
}

void RecipeHistory::EndTyping() {
  Record(false);
  typing_.reset();
}

// Unrecorded recipe changes count because Undo's EndTyping records them as a step first.
bool RecipeHistory::CanUndo() const { return !undo_.empty() || !RecipeChanges(current_, worksheet_, 1).empty(); }

// With unrecorded changes, Redo's EndTyping would record them and clear the redo stack, so no redo
// is offered.
bool RecipeHistory::CanRedo() const { return !redo_.empty() && RecipeChanges(current_, worksheet_, 1).empty(); }

bool RecipeHistory::Undo() {
  EndTyping();
  if (undo_.empty()) return false;
  redo_.push_back(std::move(current_));
  current_ = std::move(undo_.back());
  undo_.pop_back();
  RestoreWorksheet(current_, worksheet_);
  return true;
}

bool RecipeHistory::Redo() {
  EndTyping();
  if (redo_.empty()) return false;
  undo_.push_back(std::move(current_));
  current_ = std::move(redo_.back());
  redo_.pop_back();
  RestoreWorksheet(current_, worksheet_);
  return true;
}

void RecipeHistory::MarkSaved() { saved_ = CaptureWorksheet(worksheet_, &current_); }

// Compares the recipe only, so a change of the view alone does not mark it modified.
bool RecipeHistory::Modified() const { return !SameRecipe(worksheet_, saved_); }

size_t RecipeHistory::MemoryBytes() const {
  std::vector<const WorksheetState*> states = {&current_, &saved_};
  for (const WorksheetState& s : undo_) states.push_back(&s);
  for (const WorksheetState& s : redo_) states.push_back(&s);
  return StateBytes(states);
}

}  // namespace zy
