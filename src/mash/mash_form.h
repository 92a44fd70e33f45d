#pragma once
// The mash window "Схема затирания" (Form2zatir) as a model: the rest table,
// the comment and the chart of the recipe's mash schedule, the five saved
// schemes and every handler of the window. The window binds to it and draws.

#include <array>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "mash/mash_columns.h"
#include "mash/mash_schedule.h"
#include "mash/mash_scheme.h"
#include "platform/control.h"
#include "platform/seams.h"

namespace zy {

inline constexpr std::string_view kMashWindowCaption = "Схема затирания";
inline constexpr std::string_view kTypicalRestsGroup = "Добавить паузу*";
inline constexpr std::string_view kSavedSchemesGroup = "Сохраненные схемы затирания";
inline constexpr std::string_view kMashNote =
    "* Тем-ра и время указаны в ознакомительных целях. В таблице разрешено редактирование!";
inline constexpr std::string_view kMashCommentCaption = "Комментарий";
inline constexpr std::string_view kStoreSchemeTitle = "Сохранение схемы";
inline constexpr std::string_view kStoreSchemePrompt = "Введите название:";

// The typical rests of SpeedButton1 to SpeedButton5.
struct TypicalRest {
  std::string_view caption;
  std::string_view temperature;
  std::string_view time;
};
inline constexpr std::array<TypicalRest, 5> kTypicalRests = {{
    {"Кислотная, ~36 °C", "36", "15"},
    {"Белковая, ~52 °C", "52", "20"},
    {"Мальтозная, бета, ~64 °C", "64", "40"},
    {"Осахаривание, альфа, ~72 °C", "72", "20"},
    {"Меш-аут, ~78 °C", "78", "10"},
}};

class MashForm {
 public:
  // The schedule is the application's (it lives for the whole run); the scheme
  // file is "ZyScheme.xml" in `programDirectory`; prompts go through `dialogs`.
  MashForm(MashSchedule& schedule, const std::filesystem::path& programDirectory, UserDialogs& dialogs);
  MashForm(const MashForm&) = delete;
  MashForm& operator=(const MashForm&) = delete;

  MashSchedule& schedule;  // Grid1 (rests), Memo1 (comment), Image1 (chart)
  SchemeDocument schemes;  // ZyScheme.xml as last loaded

  std::array<Control, 5> loadButtons;   // Button1 .. Button5: the scheme names after activation
  std::array<Control, 5> storeButtons;  // Button6 .. Button10: "Запомнить"
  std::array<Control, 5> restButtons;   // SpeedButton1 .. SpeedButton5
  bool shown = false;                   // Form2zatir is showing

  const ControlTable& controls() const { return controls_; }

  // The main window's "Схема затирания": writes the default scheme file when
  // it is missing, loads the file and shows the window. A file that cannot be
  // read or is not well-formed XML throws (FileError, XmlError) and the window
  // stays closed.
  void Open();
  // Closing only hides the window.
  void FormClose() { shown = false; }
  // Each time the window becomes active: the load buttons take the scheme
  // names, then the chart is drawn (throws NumberFormatError on a bad rest).
  void FormActivate();

  // SpeedButton1..5: appends the typical rest k (1..5) and draws.
  void AddTypicalRest(int k);
  void SpeedButton1Click() { AddTypicalRest(1); }
  void SpeedButton2Click() { AddTypicalRest(2); }
  void SpeedButton3Click() { AddTypicalRest(3); }
  void SpeedButton4Click() { AddTypicalRest(4); }
  void SpeedButton5Click() { AddTypicalRest(5); }

  // A click on a cell of Grid1: an exact "X" in the delete column removes its
  // rest; every click then draws the chart.
  void Grid1Click(int col, int row);
  // The cell editor's key filter, the same for every column: digits and
  // backspace pass; Enter draws the chart and passes; every other key is refused.
  char32_t Grid1KeyPress(char32_t key);

  // Button1..5: the table takes scheme k's rests (from the document in
  // memory), then the chart is drawn. The comment is left as it is.
  void LoadScheme(int slot);
  void Button1Click() { LoadScheme(1); }
  void Button2Click() { LoadScheme(2); }
  void Button3Click() { LoadScheme(3); }
  void Button4Click() { LoadScheme(4); }
  void Button5Click() { LoadScheme(5); }

  // Button6..10: asks for a name (initially load button k's caption); a
  // cancel changes nothing. Otherwise the name, as typed, goes to the button
  // and the document, the table's rests become scheme k and the whole file is
  // written. A write failure throws FileError; the new name stays in memory.
  void StoreScheme(int slot);
  void Button6Click() { StoreScheme(1); }
  void Button7Click() { StoreScheme(2); }
  void Button8Click() { StoreScheme(3); }
  void Button9Click() { StoreScheme(4); }
  void Button10Click() { StoreScheme(5); }

  // The handlers without arguments by the program's own names.
  using Handler = void (MashForm::*)();
  static const std::vector<std::pair<std::string_view, Handler>>& Handlers();
  // Runs the named handler; false when the window has no handler of that name.
  bool Call(std::string_view handler);

 private:
  UserDialogs& dialogs_;
  ControlTable controls_;
};

}  // namespace zy
