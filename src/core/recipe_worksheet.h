#pragma once
// The recipe worksheet: the main window's recipe state held as texts — header
// fields, output fields, four ingredient tables — and every routine that
// computes from it or edits it. Handlers carry the main window's own names.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "mash/mash_schedule.h"
#include "platform/control.h"
#include "platform/text_grid.h"
#include "reference/colour_unit.h"
#include "reference/reference_data.h"
#include "settings/worksheet_settings.h"

namespace zy {

// Grid1, Grid2, Grid2dryhop, Grid3.
enum class WorksheetTable { Grains, BoilHops, DryHops, Miscs };
inline constexpr std::array<WorksheetTable, 4> kWorksheetTables = {WorksheetTable::Grains, WorksheetTable::BoilHops,
                                                                   WorksheetTable::DryHops, WorksheetTable::Miscs};

// Column numbers of the four tables.
namespace grain_col {
inline constexpr int kName = 1, kColour = 2, kExtract = 3, kKg = 4, kShare = 5, kDelete = 6;
}
namespace hop_col {
inline constexpr int kUse = 0, kName = 1, kAlpha = 2, kGrams = 3, kTime = 4, kIbu = 5, kShare = 6, kForm = 7,
                     kDelete = 8;
}
namespace dryhop_col {
inline constexpr int kUse = 0, kName = 1, kAlpha = 2, kGrams = 3, kDay = 4, kShare = 5, kDelete = 6;
}
namespace misc_col {
inline constexpr int kName = 1, kType = 2, kUse = 3, kGrams = 4, kTime = 5, kDelete = 6;
}

// A table's row menu (PopupMenu3, 1, 2, 4) and the row it acts on.
struct RowMenu {
  int popupRow = -1;      // PopupRow: the row under the pointer at the last mouse press
  bool attached = false;  // the table shows its menu only over an ingredient row
  Control duplicate;      // "Дублировать строку"
  Control moveUp;         // "Переместить вверх"
  Control moveDown;       // "Переместить вниз"
  Control remove;         // "Удалить строку"
};

// The row menus' object names, by table: the menu, then its items in the
// order they show (duplicate, move up, move down, delete).
struct RowMenuNames {
  std::string_view menu;
  std::array<std::string_view, 4> items;
};
inline constexpr std::array<RowMenuNames, 4> kRowMenuNames = {{
    {"PopupMenu3", {"N50", "N60", "N61", "N52"}},  // Grid1
    {"PopupMenu1", {"N45", "N46", "N47", "N54"}},  // Grid2
    {"PopupMenu2", {"N49", "N63", "N64", "N56"}},  // Grid2dryhop
    {"PopupMenu4", {"N57", "N66", "N67", "N59"}},  // Grid3
}};
inline const RowMenuNames& RowMenuNamesOf(WorksheetTable t) { return kRowMenuNames[static_cast<size_t>(t)]; }

// The main window's header fields the key filters and spinners act on.
enum class Field { BatchSize, Efficiency, BoilTime, Attenuation, FermentationDays };

// The style panel's bare captions, Labelst1 to labelst5.
inline constexpr std::array<std::string_view, 5> kStyleCaptions = {"НП:", "IBU:", "Цвет:", "КП:", "Алк.:"};

inline constexpr std::string_view kFixedCalculationInfo =
    "Фиксируются итоговые параметры НП, КП, цвет, горечь, кроме размера партии. Изменяя размер партии, можно "
    "адаптировать любой рецепт под свой объем! Пропорционально изменяться засыпь затора, закладка хмеля и прочее.";

class RecipeWorksheet {
 public:
  // The worksheet reads the reference data (pickers, styles), its few
  // settings and the mash schedule, which the reset empties.
  RecipeWorksheet(ReferenceData& reference, WorksheetSettings& settings, MashSchedule& mash);
  RecipeWorksheet(const RecipeWorksheet&) = delete;
  RecipeWorksheet& operator=(const RecipeWorksheet&) = delete;

  // Header fields.
  Control recipeName;        // Edit1
  Control style;             // cb1styles: style names, the chosen one by item index
  Control batchSize;         // Edit2partbruh
  Control workingVolume;     // Edit2part, hidden: batch size + dead volume, used by every calculation
  Control efficiency;        // Edit3ef
  Control boilTime;          // Edit3time
  Control fermentationDays;  // Edit2bro
  Control attenuation;       // Edit9aa
  Control yeast;             // ComboBox4: the yeast picker; its text is the recipe's yeast
  Control hopForm;           // CB5hoptype: form given to newly picked boil hops
  Control hydromodule;       // Edit2gm
  // Outputs.
  Control originalGravity;            // Edit4np
  Control originalPlato;              // labelnp
  Control finalGravity;               // Edit5kp
  Control finalPlato;                 // Labelkp
  Control bitterness;                 // Edit6ibu
  Control colour;                     // Edit8srm
  Control colourCaption;              // Label8
  Control alcohol;                    // Edit7al
  Control grainTotal;                 // labelgrain
  Control hopTotal;                   // labelhop
  Control swatch;                     // Shape1: its text is the RRGGBB fill colour
  Control balance;                    // BittRatio1: minimum, maximum, position
  Control dryHopSwitch;               // CH2dryhop: its caption carries the dry-hop total
  Control hopHint;                    // Label19
  std::array<Control, 5> styleLines;  // Labelst1, Labelst2, Labelst3, Labelst4, labelst5
  // Pickers and switches.
  Control grainPicker;         // ComboBox1
  Control hopPicker;           // ComboBox2
  Control miscPicker;          // ComboBox3
  Control fixedCalculation;    // CheckBox1
  Control batchSpinner;        // UpDown1
  Control efficiencySpinner;   // UpDown2
  Control boilTimeSpinner;     // UpDown3
  Control attenuationSpinner;  // UpDown4
  Control daysSpinner;         // UpDown5bro

  TextGrid grains;    // Grid1
  TextGrid boilHops;  // Grid2
  TextGrid dryHops;   // Grid2dryhop
  TextGrid miscs;     // Grid3

  ColourUnit colourUnit = ColourUnit::Srm;  // ColourUnit, fixed at start-up
  double deadVolume = 0;                    // bruh: wort left in the kettle, litres

  // Fixed calculation: the working volume and the amounts of every row when the mode was switched on.
  double fixedVolume = 0;                           // FixedVolume
  std::array<std::vector<double>, 4> fixedAmounts;  // FixedAmounts, by table, indexed by row

  // For the undo history: how many times the worksheet was reset (a new,
  // opened or imported recipe), and the field or cell the last keystroke went
  // to ("Edit3time", "Grid1:2"), which the history reads and clears.
  unsigned resets = 0;
  std::string typedInto;

  TextGrid& Table(WorksheetTable t);
  const TextGrid& Table(WorksheetTable t) const;
  RowMenu& Menu(WorksheetTable t) { return menus_[static_cast<size_t>(t)]; }
  const ControlTable& controls() const { return controls_; }
  MashSchedule& mash() { return mash_; }
  const MashSchedule& mash() const { return mash_; }
  ReferenceData& reference() { return reference_; }

  // Number of ingredient rows of a table (rows 1 to R-2).
  int IngredientRows(WorksheetTable t) const { return Table(t).RowCount() - 2; }
  // Writes `cells` (from column 0) into the hidden last row and adds a new hidden row.
  void AppendRow(WorksheetTable t, const std::vector<std::string>& cells);

  // Start-up: column widths and header texts (the grain colour header by the colour unit).
  void SetTableHeaders();
  // Start-up: the five pickers from the reference data. In EBC mode a
  // fermentable colour that is not a number stops the filling there (throws).
  void FillPickers();

  // --- Computation -------------------------------------------------------
  void Recalculate();
  void RefreshDryHopTotals();
  // The attenuation path: FG, FG Plato, alcohol, style marks.
  void RecalculateAttenuation();

  double SumGrainKg() const;
  void FillGrainShares();
  double CalcOg(double efficiencyPercent, double volume) const;
  void CalcAbv();
  double CalcSrm(double volume) const;
  double CalcEbc(double volume) const;
  std::string ColourHexFor() const;  // from the shown colour, in the colour unit
  void CalcHopIbu(const std::string& volumeText);
  std::string SumIbu() const;
  double SumHopGrams() const;
  void FillHopShares();

  // --- Style panel ---------------------------------------------------------
  void ShowStyleRanges(int position);
  void MarkStyleRanges();
  void ClearStyle();  // labelStyleclrClick
  // Line 0..4 of the panel for a style (throws on a range that is not a number).
  std::string StyleRangeLine(const StyleRecord& style, size_t line) const;
  // The five panel texts of a style, in the colour unit (throws on a range that is not a number).
  std::array<std::string, 5> StyleRangeTexts(const StyleRecord& style) const;
  // The balance bar's range for a style.
  static std::pair<int, int> StyleBalanceRange(const StyleRecord& style);
  void SetBalanceRange(int minimum, int maximum);
  void SetBalancePosition(int position);

  // --- Reset and New recipe ----------------------------------------------
  void ResetWorksheet();
  void N11Click();

  // --- Editing -------------------------------------------------------------
  Control& FieldControl(Field field);
  // Key filters: the key to enter, or kKeyRefused; Enter runs the field's action.
  // `kept` is the field's text without its selection, which the key replaces.
  char32_t FieldKeyPress(Field field, std::string_view kept, char32_t key);
  // Key release: the empty-text rule, then the field's action.
  void FieldKeyUp(Field field);
  // Spinner arrows UpDown1, UpDown2, UpDown3, UpDown4, UpDown5bro.
  void SpinnerClick(Field field, bool up);
  // Key filter of the cell being edited; `kept` is the editor's text without
  // its selection, which the key replaces.
  char32_t TableKeyPress(WorksheetTable t, std::string_view kept, char32_t key);
  // Key release in a table: columns 2 to 4 of the current row become "0" when empty; then the table's action.
  void TableKeyUp(WorksheetTable t);
  // Whether the column takes typing once its cell is selected.
  static bool IsColumnEditable(WorksheetTable t, int col);
  static int DeleteColumn(WorksheetTable t);
  // Grid1, Grid2, Grid2dryhop, Grid3.
  static std::string_view TableName(WorksheetTable t);

  // Pickers.
  void ComboBox1Select(int index);  // grain
  void ComboBox2Select(int index);  // hop: to the dry-hop table while CH2dryhop is on
  void ComboBox3Select(int index);  // misc
  void ComboBox4Select(int index);  // yeast
  void cb1stylesSelect(int index);  // style

  // A click on a cell: it becomes the current cell; the delete mark deletes the row, the
  // boil-hop form column toggles the form.
  void TableClick(WorksheetTable t, int col, int row);
  // A mouse press over row `row` (-1 outside the cells): sets PopupRow and the row menu.
  void TableMouseDown(WorksheetTable t, int row);
  void RowDuplicate(WorksheetTable t);
  void RowMoveUp(WorksheetTable t);
  void RowMoveDown(WorksheetTable t);
  void RowDelete(WorksheetTable t);

  // The dry-hop switch, after its box changed (CH2dryhopClick), and set by the program.
  void CH2dryhopClick();
  void SetDryHopView(bool on);

  // --- Fixed calculation -------------------------------------------------
  void CheckBox1Click();
  // Sets the box as the program does: the click handling runs when the state changes.
  void SetFixedCalculation(bool on);
  // Every remembered amount scaled to the working volume, then Recalculate and the dry-hop totals.
  void RescaleToBatch();
  void Button4Click();
  // Commits the batch size: Edit2part = batch + dead volume.
  void CommitBatchSize();

 private:
  void AfterBatchChange();
  // A keystroke went to a header field or to the current row of a table.
  void MarkTyping(Field field);
  void MarkTyping(WorksheetTable t);
  void AfterTableEdit(WorksheetTable t);
  bool IsPickable(Section section, int index);
  void PickIngredient(WorksheetTable t, std::vector<std::string> cells);

  ReferenceData& reference_;
  WorksheetSettings& settings_;
  MashSchedule& mash_;
  std::array<RowMenu, 4> menus_;
  ControlTable controls_;
};

// The largest number of ingredient rows a picker can fill: the row it writes
// into was always counted in 8 bits.
inline constexpr int kMaxPickerRows = 255;

}  // namespace zy
