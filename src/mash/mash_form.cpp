/*
 * Models the mash window on top of the shared MashSchedule and the scheme document. Open makes
 * sure the scheme file exists and loads it. FormActivate copies the scheme names onto the five
 * load buttons, then draws. The rest buttons append typical rests, and a grid click can delete a
 * rest. Load and store buttons move rests between the table and the in-memory scheme slots, and a
 * store also writes the whole file. Call dispatches a handler by its name through a static table.
 */
#include "mash/mash_form.h"

#include <algorithm>
#include <stdexcept>

#include "platform/number_text.h"

namespace zy {

namespace {

// Index i of each name array pairs with index i of the matching button array, and stands for slot
// i + 1.
constexpr std::array<std::string_view, 5> kLoadButtonNames = {"Button1", "Button2", "Button3", "Button4", "Button5"};
constexpr std::array<std::string_view, 5> kStoreButtonNames = {"Button6", "Button7", "Button8", "Button9", "Button10"};
constexpr std::array<std::string_view, 5> kRestButtonNames = {"SpeedButton1", "SpeedButton2", "SpeedButton3",
                                                              "SpeedButton4", "SpeedButton5"};

// Turns a 1-based slot into an array index. For example, slot 3 gives 2, while 0 or 6 throws
// out_of_range before any state changes.
size_t SlotIndex(int slot) {
  if (slot < 1 || slot > kSchemeSlots) throw std::out_of_range("mash scheme slot " + std::to_string(slot));
  return static_cast<size_t>(slot - 1);
}

}  // namespace

MashForm::MashForm(MashSchedule& schedule, const std::filesystem::path& programDirectory, UserDialogs& dialogs)
    : schedule(schedule), schemes(programDirectory / SchemeDocument::kFileName), dialogs_(dialogs) {
  for (size_t i = 0; i < 5; ++i) {
    loadButtons[i].text = "Схема " + std::to_string(i + 1);
    storeButtons[i].text = "Запомнить";
    // The captions follow kTypicalRests order, so SpeedButtonN adds typical rest N.
    restButtons[i].text = std::string(kTypicalRests[i].caption);
    // The table keeps pointers into this object's arrays. This is why copying is deleted, which
    // also suppresses the implicit move.
    controls_.Add(kLoadButtonNames[i], &loadButtons[i]);
    controls_.Add(kStoreButtonNames[i], &storeButtons[i]);
    controls_.Add(kRestButtonNames[i], &restButtons[i]);
  }
}

// If the file cannot be written or read, this throws before `shown` is set, so the window stays
// closed.
void MashForm::Open() {
  schemes.EnsureFile();
  schemes.Load();
  shown = true;
}

void MashForm::FormActivate() {
  // The captions come first so that a rest the chart cannot draw does not
  // leave the buttons with stale names, which "Запомнить" would offer.
  if (schemes.IsLoaded())
    for (int k = 1; k <= kSchemeSlots; ++k) loadButtons[SlotIndex(k)].text = schemes.Name(k);
  schedule.Draw();
}

void MashForm::AddTypicalRest(int k) {
  // The index is checked first, so an invalid k appends nothing.
  const TypicalRest& rest = kTypicalRests[SlotIndex(k)];
  schedule.AppendRest(std::string(rest.temperature), std::string(rest.time));
  schedule.Draw();
}

void MashForm::Grid1Click(int col, int row) {
  TextGrid& rests = schedule.rests;
  rests.col = col;
  rests.row = row;
  // Row 0 is the header, so only rest rows qualify. The cell must equal kDeleteMark exactly.
  if (col == mash_col::kDelete && row >= 1 && rests.Cell(col, row) == kDeleteMark) {
    rests.ClearRow(row);
    rests.DeleteRow(row);
    // Keeps the cursor on a valid row. With 3 rests, deleting row 3 moves it to 2. Deleting the
    // only rest gives max(1, 0) = 1.
    rests.row = std::clamp(row, 1, std::max(1, schedule.RestCount()));
  }
  schedule.Draw();
}

char32_t MashForm::Grid1KeyPress(char32_t key) {
  if (key == kKeyEnter) {
    schedule.Draw();
    return key;
  }
  return DigitKeyFilter(key);
}

void MashForm::LoadScheme(int slot) {
  // Validates the slot before the table is touched. The index itself is not needed here.
  SlotIndex(slot);
  // The steps are read before the table is cleared, so if reading them throws, the current rests
  // remain.
  std::vector<MashStep> steps = schemes.Steps(slot);
  schedule.ClearMashTable();
  for (MashStep& s : steps) schedule.AppendRest(std::move(s.temperature), std::move(s.time));
  schedule.Draw();
}

void MashForm::StoreScheme(int slot) {
  Control& button = loadButtons[SlotIndex(slot)];
  std::optional<std::string> name =
      dialogs_.Prompt(std::string(kStoreSchemeTitle), std::string(kStoreSchemePrompt), button.text);
  // A cancel returns before the button, the document or the file changes.
  if (!name) return;
  button.text = *name;
  schemes.SetName(slot, *name);
  // The rests are stored as the table's text and are not checked as numbers.
  schemes.SetSteps(slot, schedule.Steps());
  // Throws when no document was loaded. By then the button and the in-memory document already hold
  // the new name.
  schemes.Save();
}

const std::vector<std::pair<std::string_view, MashForm::Handler>>& MashForm::Handlers() {
  // Built once, on first use, and shared by every MashForm.
  static const std::vector<std::pair<std::string_view, Handler>> handlers = {
      {"Open", &MashForm::Open},
      {"FormActivate", &MashForm::FormActivate},
      {"FormClose", &MashForm::FormClose},
      {"SpeedButton1Click", &MashForm::SpeedButton1Click},
      {"SpeedButton2Click", &MashForm::SpeedButton2Click},
      {"SpeedButton3Click", &MashForm::SpeedButton3Click},
      {"SpeedButton4Click", &MashForm::SpeedButton4Click},
      {"SpeedButton5Click", &MashForm::SpeedButton5Click},
      {"Button1Click", &MashForm::Button1Click},
      {"Button2Click", &MashForm::Button2Click},
      {"Button3Click", &MashForm::Button3Click},
      {"Button4Click", &MashForm::Button4Click},
      {"Button5Click", &MashForm::Button5Click},
      {"Button6Click", &MashForm::Button6Click},
      {"Button7Click", &MashForm::Button7Click},
      {"Button8Click", &MashForm::Button8Click},
      {"Button9Click", &MashForm::Button9Click},
      {"Button10Click", &MashForm::Button10Click},
  };
  return handlers;
}

bool MashForm::Call(std::string_view handler) {
  // Linear search by exact name. Handlers that need arguments, such as Grid1Click, cannot be
  // reached this way.
  for (const auto& [name, fn] : Handlers()) {
    if (name == handler) {
      (this->*fn)();
      return true;
    }
  }
  return false;
}

}  // namespace zy
