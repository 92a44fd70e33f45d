#pragma once
// The reference window "Справочники" (Form2styles) as a model: the listing of
// one section of the library, the four add panels, deleting by a click on "X",
// and the style finder, which borrows the same listing.
//
// Every change goes to the in-memory reference document, is written to its
// file at once and updates the main window's picker of that section, so a
// picker's item index stays the position of the record it shows.

#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/control.h"
#include "platform/text_grid.h"
#include "reference/colour_unit.h"
#include "reference/reference_data.h"
#include "reference/style_finder.h"

namespace zy {

// The window's fixed client size and the listing's row height, in pixels.
inline constexpr int kReferenceWindowWidth = 894;
inline constexpr int kReferenceWindowHeight = 572;
inline constexpr int kReferenceRowHeight = 21;

// The main window's controls the editor writes to or the finder reads.
struct MainWindowLinks {
  Control* grainPicker = nullptr;  // ComboBox1
  Control* hopPicker = nullptr;    // ComboBox2
  Control* miscPicker = nullptr;   // ComboBox3
  Control* yeastPicker = nullptr;  // ComboBox4
  RecipeResults results;           // Edit4np, Edit5kp, Edit6ibu, Edit8srm, Edit7al
};

// The colours a listing cell is painted with.
struct CellPaint {
  Rgb background = kDefaultColour;
  Rgb font = kBlack;
  bool operator==(const CellPaint&) const = default;
};

// A field of an add panel with the label above it and, for numbers, its arrows.
struct PanelFieldInfo {
  std::string_view panel;    // Panel1 .. Panel4
  std::string_view field;    // Edit11, edit14, ...
  std::string_view label;    // "Название", ...
  std::string_view spinner;  // Up12, UpDown1, ... or empty
};

inline constexpr std::array<PanelFieldInfo, 15> kPanelFields = {{
    {"Panel1", "Edit11", "Название", ""},
    {"Panel1", "Edit12", "Цвет, SRM*", "Up12"},
    {"Panel1", "Edit13", "Экстракт., %", "Up13"},
    {"Panel1", "edit14", "Тип", ""},
    {"Panel1", "Edit15", "Засыпь до, %", "UpDown3"},
    {"Panel2", "Edit21", "Название", ""},
    {"Panel2", "Edit22", "Альфа", "UpDown1"},
    {"Panel2", "Edit23", "Тип", ""},
    {"Panel3", "Edit31", "Название", ""},
    {"Panel3", "Edit32", "Сбраживаемость, %", "UpDown2"},
    {"Panel3", "Edit33", "Тип", ""},
    {"Panel3", "Edit34", "Тем-ра брожения", "UpDown4"},
    {"Panel4", "Edit41", "Название", ""},
    {"Panel4", "Edit42", "Тип", ""},
    {"Panel4", "Edit43", "Использование", ""},
}};
// The greyed note under the colour field of Panel1.
inline constexpr std::string_view kColourNote = "* SRM ~ EBC / 2";
inline constexpr std::string_view kAddButtonCaption = "Добавить";

class ReferenceEditor {
 public:
  explicit ReferenceEditor(ReferenceData& reference);
  ReferenceEditor(const ReferenceEditor&) = delete;
  ReferenceEditor& operator=(const ReferenceEditor&) = delete;

  // Set by the application once the main window exists.
  void Link(const MainWindowLinks& links) { links_ = links; }
  // The run's colour unit (fixed at start-up): the finder's colour cells follow it.
  ColourUnit colourUnit = ColourUnit::Srm;

  Control window;    // Form2styles: its text is the caption, visible while shown
  TextGrid listing;  // Grid1styles

  Control panelGrains;  // Panel1
  Control panelHops;    // Panel2
  Control panelYeasts;  // Panel3
  Control panelMiscs;   // Panel4

  Control grainName;         // Edit11
  Control grainColour;       // Edit12
  Control grainPotential;    // Edit13
  Control grainType;         // edit14 (combo)
  Control grainMaxShare;     // Edit15
  Control hopName;           // Edit21
  Control hopAlpha;          // Edit22
  Control hopType;           // Edit23 (combo)
  Control yeastName;         // Edit31
  Control yeastAttenuation;  // Edit32
  Control yeastType;         // Edit33 (combo)
  Control yeastTemperature;  // Edit34
  Control miscName;          // Edit41
  Control miscType;          // Edit42 (combo)
  Control miscUse;           // Edit43 (combo)

  // The arrows keep a position of their own (minimum, maximum, position):
  // at either end a click no longer changes the field.
  Control grainColourSpinner;       // Up12
  Control grainPotentialSpinner;    // Up13
  Control grainMaxShareSpinner;     // UpDown3
  Control hopAlphaSpinner;          // UpDown1
  Control yeastAttenuationSpinner;  // UpDown2
  Control yeastTemperatureSpinner;  // UpDown4

  const ControlTable& controls() const { return controls_; }

  // Called by the window when the listing needs painting again while the
  // finder shows (the recipe's values changed); may be left empty.
  std::function<void()> onRepaint;

  // Menu "Справочники": fill the listing for a section and show the window.
  void N6Click();   // "Стили"
  void N7Click();   // "Сбраживаемое"
  void N8Click();   // "Хмель"
  void N9Click();   // "Дрожжи"
  void N10Click();  // "Прочее"
  void ShowSection(Section section);

  // "Определить стиль" (menu "Инструменты", N24) and the main window's
  // "определить" (Label18) open the style finder.
  void StyleFinder();
  void N24Click() { StyleFinder(); }
  void Label18Click() { StyleFinder(); }
  bool FinderMode() const { return window.text == kStyleFinderCaption; }

  // The main window recalculated: an open finder is painted again.
  void WorksheetRecalculated();

  // "Добавить" on each panel. When the file cannot be written the record stays
  // in memory, the picker, listing and panel are updated all the same, and
  // the file's error is thrown afterwards for the window to show.
  void Panel1AddClick();
  void Panel2AddClick();
  void Panel3AddClick();
  void Panel4AddClick();

  // A mouse click on a cell of the listing: deletes the record of that row when
  // the cell is an "X" in the delete column of the section whose panel shows
  // and the listing has more than two rows. Save failures as for adding.
  void Grid1stylesCellClick(int col, int row);

  // Closing the window: every cell emptied, the panels hidden.
  void FormClose();

  // Spinners: up or down by the field's step. A field that is not a number
  // throws NumberFormatError and stays as it was.
  void Up12Click(bool up);
  void Up13Click(bool up);
  void UpDown3Click(bool up);
  void UpDown1Click(bool up);
  void UpDown2Click(bool up);
  void UpDown4Click(bool up);

  // Keystrokes of the numeric fields (Edit12, Edit13, Edit15, Edit22, Edit32,
  // Edit34): NumericKeyFilter, Enter has no action; other fields take every key.
  // `kept` is the field's text without its selection, which the key replaces.
  char32_t FieldKeyPress(const Control& field, std::string_view kept, char32_t key) const;

  // The colours of a listing cell at paint time.
  CellPaint CellColours(int col, int row) const;

  // The section whose add panel shows, if any.
  std::optional<Section> PanelSection() const;
  // The delete column of an ingredient section's listing.
  static int DeleteColumn(Section section);

 private:
  Control& Panel(Section section);
  Control* Picker(Section section);
  // Steps 1 and 3 of filling: the section's columns and one row per record, then an empty row.
  void FillListing(Section section);
  void FillRows(Section section);
  // Appends the record, saves, updates the picker and listing; returns the save error, if any.
  std::exception_ptr AddRecord(Section section, const std::vector<std::pair<std::string_view, std::string>>& fields);
  // A negative step is the down arrow.
  void SpinField(Control& field, Control& spinner, double step, std::optional<double> upper = std::nullopt);
  bool IsNumberField(const Control& field) const;

  ReferenceData& reference_;
  MainWindowLinks links_;
  ControlTable controls_;
};

}  // namespace zy
