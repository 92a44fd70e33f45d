/*
 * Builds the worksheet's starting state and gives access to its four tables. The constructor fills
 * every control with texts shown before start-up and registers each control under its window
 * object name, which MarkTyping later searches. AppendRow writes into the hidden last row of a
 * table and then adds a new hidden row; pickers and row duplication both depend on that layout.
 * ResetWorksheet empties the tables, mash, style and totals; N11Click calls it and then loads the
 * new-recipe defaults. The dry-hop view shows one of the two hop tables at a time.
 */
#include "core/recipe_worksheet.h"

#include "platform/number_text.h"
#include "platform/user_error.h"

namespace zy {

namespace {

constexpr std::string_view kBoilHint = "* время до конца варки";
constexpr std::string_view kDryHint = "* внесение на день брожения";

}  // namespace

RecipeWorksheet::RecipeWorksheet(ReferenceData& reference, WorksheetSettings& settings, MashSchedule& mash)
    : grains(7, 2),
      boilHops(9, 2),
      dryHops(7, 2),
      miscs(7, 2),
      reference_(reference),
      settings_(settings),
      mash_(mash) {
  // What the window shows before start-up fills it.
  recipeName.text = "Новый";
  batchSize.text = "20";
  workingVolume.text = "20";  // the batch size with no dead volume, until start-up reads the settings
  efficiency.text = "100";
  boilTime.text = "120";
  fermentationDays.text = "14";
  attenuation.text = "75";
  hydromodule.text = "4";
  hopForm.items = {"Шишки", "Гранулы"};
  hopForm.itemIndex = 0;
  hopForm.text = "Шишки";
  originalGravity.text = "1";
  originalPlato.text = "0";
  finalGravity.text = "1";
  finalPlato.text = "0";
  bitterness.text = "0";
  colour.text = "0";
  colourCaption.text = "Цвет, SRM";
  alcohol.text = "0";
  grainTotal.text = "0 кг";
  hopTotal.text = "0 гр";
  swatch.text = "FFF4D4";
  // The balance bar spans 0 to 25000 with its position midway, and stays disabled.
  balance.minimum = 0;
  balance.maximum = 25000;
  balance.position = 12500;
  balance.enabled = false;
  dryHopSwitch.text = "Сухое охмеление (0 гр)";
  // Starts in boil mode, matching the hidden dry-hop table below.
  hopHint.text = std::string(kBoilHint);
  for (size_t i = 0; i < styleLines.size(); ++i) styleLines[i].text = std::string(kStyleCaptions[i]);
  fixedCalculation.text = "Фиксировать расчет";
  dryHops.visible = false;
  // Only CommitBatchSize writes the working volume, so it is neither shown nor editable.
  workingVolume.visible = false;
  workingVolume.enabled = false;
  batchSize.background = kFieldBackground;
  for (RowMenu& m : menus_) {
    m.duplicate.text = "Дублировать строку";
    m.moveUp.text = "Переместить вверх";
    m.moveDown.text = "Переместить вниз";
    m.remove.text = "Удалить строку";
  }

  struct Named {
    std::string_view name;
    Control* control;
  };
  // MarkTyping finds names by searching this table, so a control left out here never records
  // typing.
  for (auto [name, control] : std::initializer_list<Named>{
           {"Edit1", &recipeName},          {"cb1styles", &style},
           {"Edit2partbruh", &batchSize},   {"Edit2part", &workingVolume},
           {"Edit3ef", &efficiency},        {"Edit3time", &boilTime},
           {"Edit2bro", &fermentationDays}, {"Edit9aa", &attenuation},
           {"ComboBox4", &yeast},           {"CB5hoptype", &hopForm},
           {"Edit2gm", &hydromodule},       {"Edit4np", &originalGravity},
           {"labelnp", &originalPlato},     {"Edit5kp", &finalGravity},
           {"Labelkp", &finalPlato},        {"Edit6ibu", &bitterness},
           {"Edit8srm", &colour},           {"Label8", &colourCaption},
           {"Edit7al", &alcohol},           {"labelgrain", &grainTotal},
           {"labelhop", &hopTotal},         {"Shape1", &swatch},
           {"BittRatio1", &balance},        {"CH2dryhop", &dryHopSwitch},
           {"Label19", &hopHint},           {"Labelst1", &styleLines[0]},
           {"Labelst2", &styleLines[1]},    {"Labelst3", &styleLines[2]},
           {"Labelst4", &styleLines[3]},    {"labelst5", &styleLines[4]},
           {"ComboBox1", &grainPicker},     {"ComboBox2", &hopPicker},
           {"ComboBox3", &miscPicker},      {"CheckBox1", &fixedCalculation},
           {"UpDown1", &batchSpinner},      {"UpDown2", &efficiencySpinner},
           {"UpDown3", &boilTimeSpinner},   {"UpDown4", &attenuationSpinner},
           {"UpDown5bro", &daysSpinner},
       })
    controls_.Add(name, control);
  for (WorksheetTable t : kWorksheetTables) {
    RowMenu& m = Menu(t);
    const RowMenuNames& names = RowMenuNamesOf(t);
    Control* items[] = {&m.duplicate, &m.moveUp, &m.moveDown, &m.remove};
    // Items follow the order of RowMenuNames: duplicate, move up, move down, delete.
    for (size_t i = 0; i < names.items.size(); ++i) controls_.Add(names.items[i], items[i]);
  }
}

TextGrid& RecipeWorksheet::Table(WorksheetTable t) {
  switch (t) {
    case WorksheetTable::Grains: return grains;
    case WorksheetTable::BoilHops: return boilHops;
    case WorksheetTable::DryHops: return dryHops;
    case WorksheetTable::Miscs: return miscs;
  }
  return grains;
}

// Reuses the non-const overload, which only selects a member and changes nothing.
const TextGrid& RecipeWorksheet::Table(WorksheetTable t) const { return const_cast<RecipeWorksheet*>(this)->Table(t); }

void RecipeWorksheet::AppendRow(WorksheetTable t, const std::vector<std::string>& cells) {
  TextGrid& g = Table(t);
  // The hidden last row receives the cells. Cells beyond ColCount are dropped, and missing ones
  // leave the old text. A grains grid of 2 rows writes row 1 and grows to 3, giving one ingredient
  // row.
  int row = g.RowCount() - 1;
  for (size_t c = 0; c < cells.size() && static_cast<int>(c) < g.ColCount(); ++c)
    g.SetCell(static_cast<int>(c), row, cells[c]);
  g.AddRow();
}

void RecipeWorksheet::SetTableHeaders() {
  // One width per column: 7, 9, 7 and 7 entries, matching the column counts.
  grains.widths = {30, 395, 65, 65, 65, 65, 65};
  boilHops.widths = {30, 263, 65, 65, 65, 65, 65, 65, 65};
  dryHops.widths = {30, 394, 65, 65, 65, 65, 65};
  miscs.widths = {30, 330, 65, 130, 65, 65, 65};
  auto header = [](TextGrid& g, std::initializer_list<std::string_view> texts) {
    int c = 0;
    // Header texts fill row 0 from column 0 onward.
    for (std::string_view t : texts) g.SetCell(c++, 0, std::string(t));
  };
  header(grains, {"", "Название", ColourCaption(colourUnit), "Экстр., %", "Кол-во, кг", "Соотн., %", "Удалить"});
  header(boilHops, {"", "Название (хмель на варку)", "Альфа", "Кол-во, гр.", "Время*, мин.", "Горечь, IBU", "Соотн., %",
                    "Тип", "Удалить"});
  header(dryHops,
         {"", "Название (хмель на сухое охмеление)", "Альфа", "Кол-во, гр.", "Время*, день", "Соотн., %", "Удалить"});
  header(miscs, {"", "Название", "Тип", "Исполь.", "Кол-во, гр.", "Время, мин.", "Удалить"});
}

void RecipeWorksheet::FillPickers() {
  // Clearing all five lists first stops a repeated call from doubling the items.
  for (Control* picker : {&style, &grainPicker, &hopPicker, &miscPicker, &yeast}) picker->items.clear();
  AppendPickerItems(reference_, Section::Styles, colourUnit, style.items);
  AppendPickerItems(reference_, Section::Grains, colourUnit, grainPicker.items);
  AppendPickerItems(reference_, Section::Hops, colourUnit, hopPicker.items);
  AppendPickerItems(reference_, Section::Miscs, colourUnit, miscPicker.items);
  AppendPickerItems(reference_, Section::Yeasts, colourUnit, yeast.items);
}

void RecipeWorksheet::ResetWorksheet() {
  // Counted first, so the undo history can tell a reset happened.
  ++resets;
  for (WorksheetTable t : kWorksheetTables) {
    TextGrid& g = Table(t);
    // Each table is cut to its header and one cleared row, which is the hidden append row.
    g.SetRowCount(2);
    g.ClearRow(1);
    g.row = 1;
  }
  mash_.ClearMashTable();
  mash_.Draw();

  ClearStyle();  // the style box empty, the panel back to its bare captions in black
  grainPicker.itemIndex = -1;
  hopPicker.itemIndex = -1;
  miscPicker.itemIndex = -1;
  yeast.itemIndex = -1;
  yeast.text.clear();

  mash_.comment.clear();

  hopTotal.text = "0 гр";
  hopTotal.visible = true;
  hopTotal.enabled = true;
  dryHopSwitch.text = "Сухое охмеление (0 гр)";
  grainTotal.text = "0 кг";
  swatch.text = "FFF4D4";

  // Runs the fixed-calculation handling only if the mode was on: controls are re-enabled and
  // remembered amounts are dropped.
  SetFixedCalculation(false);
  // Always runs CH2dryhopClick, restoring the boil-hop view and hint.
  SetDryHopView(false);
}

void RecipeWorksheet::N11Click() {
  ResetWorksheet();
  RecipeDefaults defaults = settings_.NewRecipeDefaults();
  recipeName.text = std::move(defaults.recipeName);
  hydromodule.text = std::move(defaults.hydromodule);
  batchSize.text = std::move(defaults.batchSize);
  efficiency.text = std::move(defaults.efficiency);
  boilTime.text = std::move(defaults.boilTime);
  attenuation.text = std::move(defaults.attenuation);
  // Committed after the batch size default, so the working volume matches it. No recompute runs
  // here.
  CommitBatchSize();
  fermentationDays.text = "14";
  colour.text = "0";
  bitterness.text = "0";
  originalGravity.text = "1";
  finalGravity.text = "1";
  originalPlato.text = "0";
  finalPlato.text = "0";
  alcohol.text = "0";
}

void RecipeWorksheet::SetDryHopView(bool on) {
  dryHopSwitch.checked = on;
  // The handler runs even when the switch already had this state.
  CH2dryhopClick();
}

void RecipeWorksheet::CH2dryhopClick() {
  bool on = dryHopSwitch.checked;
  // Exactly one hop table is visible, and the hop total is disabled while dry hops show.
  boilHops.visible = !on;
  dryHops.visible = on;
  hopHint.text = std::string(on ? kDryHint : kBoilHint);
  hopTotal.enabled = !on;
}

}  // namespace zy
