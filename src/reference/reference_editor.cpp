/*
 * Drives the reference-library editor window: one shared grid that lists a section of
 * ReferenceData, four entry panels that add grains, hops, yeasts and miscs, and spinners that step
 * the numeric fields. A menu click goes through ShowSection, which fills the grid from ListingOf
 * and shows only that section's panel. The visible panel is the editor's only record of which
 * section is listed, and PanelSection reads it back for deletes and cell colours. Adds and deletes
 * change the document, save it, then refresh the grid and the main window's picker, whose item
 * indexes must equal record positions. A save failure is rethrown only after that refresh.
 */
#include "reference/reference_editor.h"

#include "platform/number_text.h"
#include "platform/spinner.h"
#include "platform/user_error.h"

namespace zy {

namespace {

struct Column {
  std::string_view header;
  int width;
};

// How a section is listed: caption, columns after the position column, and the
// record fields shown in them ("" for the delete mark).
struct Listing {
  std::string_view caption;
  std::vector<Column> columns;
  std::vector<std::string_view> fields;
};

// Each listing is built once, on first call, as a function-local static. Styles pair kStyleHeaders
// and kStyleWidths by index, taking the count from kStyleHeaders. Ingredient listings open with a
// blank 30-wide column over the position numbers, so field f lands in column f+1, and their last
// field is the delete mark.
const Listing& ListingOf(Section section) {
  static const Listing styles = [] {
    Listing l{"Стили",
              {},
              {"name", "OG_Min", "OG_Max", "FG_Min", "FG_Max", "IBU_Min", "IBU_Max", "Colour_Min", "Colour_Max",
               "ABV_Min", "ABV_Max"}};
    for (size_t c = 0; c < kStyleHeaders.size(); ++c) l.columns.push_back({kStyleHeaders[c], kStyleWidths[c]});
    return l;
  }();
  static const Listing grains{"Сбраживаемое",
                              {{"", 30},
                               {"Название", 400},
                               {"Цвет (SRM)", 65},
                               {"Экстр., %", 65},
                               {"Тип", 130},
                               {"Засыпь до, %", 80},
                               {"Удалить", 65}},
                              {"name", "colour", "potential", "type", "zasip", ""}};
  static const Listing hops{"Хмель",
                            {{"", 30}, {"Название", 250}, {"Альфа", 65}, {"Тип", 130}, {"Удалить", 65}},
                            {"name", "alpha", "hoptype", ""}};
  static const Listing yeasts{
      "Дрожжи",
      {{"", 30}, {"Название", 400}, {"Сбраж-ть, %", 80}, {"Тип", 90}, {"Темп-ра брож.", 80}, {"Удалить", 65}},
      {"name", "aa", "yeasttype", "yeasttemp", ""}};
  static const Listing miscs{"Прочее",
                             {{"", 30}, {"Название", 400}, {"Тип", 80}, {"Исполь.", 80}, {"Удалить", 65}},
                             {"name", "type", "use", ""}};
  switch (section) {
    case Section::Styles: return styles;
    case Section::Grains: return grains;
    case Section::Hops: return hops;
    case Section::Yeasts: return yeasts;
    // Miscs and any value outside the enum get the misc listing.
    case Section::Miscs: break;
  }
  return miscs;
}

// Blanks and control characters around a text go, as the editor always trimmed names and numbers.
std::string Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return std::string(text.substr(begin, end - begin));
}

// The first item becomes the shown text and the choice, so `items` must not be empty.
void SetCombo(Control& combo, std::vector<std::string> items) {
  combo.items = std::move(items);
  combo.text = combo.items.front();
  combo.itemIndex = 0;
}

// The spinner counts clicks from zero within plus or minus limit, and SpinField ignores a click
// beyond either end.
void SetSpinnerRange(Control& spinner, int limit) {
  spinner.minimum = -limit;
  spinner.maximum = limit;
  spinner.position = 0;
}

}  // namespace

ReferenceEditor::ReferenceEditor(ReferenceData& reference) : listing(12, 2), reference_(reference) {
  window.visible = false;
  for (Control* panel : {&panelGrains, &panelHops, &panelYeasts, &panelMiscs}) panel->visible = false;

  // Starting texts of the entry fields. Each Add handler sets its own reset values afterwards.
  grainColour.text = "2.8";
  grainPotential.text = "78";
  SetCombo(grainType, {"Базовый солод", "Спец солод", "Несоложенка", "Экстракты", "Сахар", "Фрукты"});
  grainMaxShare.text = "100";
  hopAlpha.text = "7.8";
  SetCombo(hopType, {"Горький", "Ароматный", "Горько-ароматный"});
  yeastAttenuation.text = "75";
  SetCombo(yeastType, {"Элевые", "Лагерные", "Пшеничные"});
  yeastTemperature.text = "18";
  SetCombo(miscType, {"Специя", "Жидкость", "Растение", "Ароматизатор", "Другое"});
  SetCombo(miscUse, {"Затирание", "Кипячение", "Первичное брожение", "Вторичное брожение", "Карбонизация"});
  for (Control* field :
       {&grainColour, &grainPotential, &grainMaxShare, &hopAlpha, &yeastAttenuation, &yeastTemperature})
    field->background = kFieldBackground;

  // The colour spinner allows 5000 clicks either way and the others allow 100.
  SetSpinnerRange(grainColourSpinner, 5000);
  for (Control* spinner : {&grainPotentialSpinner, &grainMaxShareSpinner, &hopAlphaSpinner, &yeastAttenuationSpinner,
                           &yeastTemperatureSpinner})
    SetSpinnerRange(*spinner, 100);

  // Controls are registered under their form names exactly as spelled, the lower-case "edit14"
  // included.
  controls_.Add("Form2styles", &window);
  controls_.Add("Panel1", &panelGrains);
  controls_.Add("Panel2", &panelHops);
  controls_.Add("Panel3", &panelYeasts);
  controls_.Add("Panel4", &panelMiscs);
  controls_.Add("Edit11", &grainName);
  controls_.Add("Edit12", &grainColour);
  controls_.Add("Edit13", &grainPotential);
  controls_.Add("edit14", &grainType);
  controls_.Add("Edit15", &grainMaxShare);
  controls_.Add("Edit21", &hopName);
  controls_.Add("Edit22", &hopAlpha);
  controls_.Add("Edit23", &hopType);
  controls_.Add("Edit31", &yeastName);
  controls_.Add("Edit32", &yeastAttenuation);
  controls_.Add("Edit33", &yeastType);
  controls_.Add("Edit34", &yeastTemperature);
  controls_.Add("Edit41", &miscName);
  controls_.Add("Edit42", &miscType);
  controls_.Add("Edit43", &miscUse);
  controls_.Add("Up12", &grainColourSpinner);
  controls_.Add("Up13", &grainPotentialSpinner);
  controls_.Add("UpDown3", &grainMaxShareSpinner);
  controls_.Add("UpDown1", &hopAlphaSpinner);
  controls_.Add("UpDown2", &yeastAttenuationSpinner);
  controls_.Add("UpDown4", &yeastTemperatureSpinner);
}

// The delete mark's column is the position column plus the mark's index in the listing's fields,
// so grains give 1 + 5 = 6. Styles have no mark and give -1, which matches no column.
int ReferenceEditor::DeleteColumn(Section section) {
  switch (section) {
    case Section::Grains: return 6;
    case Section::Hops: return 4;
    case Section::Yeasts: return 5;
    case Section::Miscs: return 4;
    case Section::Styles: break;
  }
  return -1;
}

// Styles have no panel and fall to the miscs panel; ShowSection only passes the four ingredient
// sections here.
Control& ReferenceEditor::Panel(Section section) {
  switch (section) {
    case Section::Grains: return panelGrains;
    case Section::Hops: return panelHops;
    case Section::Yeasts: return panelYeasts;
    default: return panelMiscs;
  }
}

// The main window's picker from links_. It is null for styles or an unset link, and callers then
// skip the picker update.
Control* ReferenceEditor::Picker(Section section) {
  switch (section) {
    case Section::Grains: return links_.grainPicker;
    case Section::Hops: return links_.hopPicker;
    case Section::Yeasts: return links_.yeastPicker;
    case Section::Miscs: return links_.miscPicker;
    case Section::Styles: break;
  }
  return nullptr;
}

// Panels are checked in this order. When none is visible, the styles listing or the finder is
// showing, and nothing deletes there.
std::optional<Section> ReferenceEditor::PanelSection() const {
  if (panelGrains.visible) return Section::Grains;
  if (panelHops.visible) return Section::Hops;
  if (panelYeasts.visible) return Section::Yeasts;
  if (panelMiscs.visible) return Section::Miscs;
  return std::nullopt;
}

// Resizes the grid to the header row plus one empty row, sets widths and headers, then adds the
// record rows.
void ReferenceEditor::FillListing(Section section) {
  const Listing& l = ListingOf(section);
  int columns = static_cast<int>(l.columns.size());
  listing.SetColCount(columns);
  listing.SetRowCount(2);
  // Nothing of an earlier listing may show through in the rows kept.
  listing.ClearRow(0);
  listing.ClearRow(1);
  listing.widths.clear();
  for (int c = 0; c < columns; ++c) {
    listing.widths.push_back(l.columns[static_cast<size_t>(c)].width);
    listing.SetCell(c, 0, std::string(l.columns[static_cast<size_t>(c)].header));
  }
  FillRows(section);
}

// Row 0 is the header and record i goes to row i+1. With three records the grid has five rows: the
// header, rows 1 to 3, and an empty row 4. The position column shows i+1.
void ReferenceEditor::FillRows(Section section) {
  const Listing& l = ListingOf(section);
  size_t count = reference_.Count(section);
  listing.SetRowCount(static_cast<int>(count) + 2);
  for (size_t i = 0; i < count; ++i) {
    int row = static_cast<int>(i) + 1;
    listing.SetCell(0, row, std::to_string(i + 1));
    for (size_t f = 0; f < l.fields.size(); ++f) {
      int col = static_cast<int>(f) + 1;
      listing.SetCell(col, row,
                      l.fields[f].empty() ? std::string(kDeleteMark) : reference_.Field(section, i, l.fields[f]));
    }
  }
  // The row after the last record stays empty, so that it never deletes.
  listing.ClearRow(static_cast<int>(count) + 1);
}

void ReferenceEditor::ShowSection(Section section) {
  FillListing(section);
  // For the styles listing all four panels are hidden, since none equals Styles.
  for (Section s : {Section::Grains, Section::Hops, Section::Yeasts, Section::Miscs}) Panel(s).visible = s == section;
  window.text = std::string(ListingOf(section).caption);
  window.visible = true;
}

// Menu entries, one per section.
void ReferenceEditor::N6Click() { ShowSection(Section::Styles); }
void ReferenceEditor::N7Click() { ShowSection(Section::Grains); }
void ReferenceEditor::N8Click() { ShowSection(Section::Hops); }
void ReferenceEditor::N9Click() { ShowSection(Section::Yeasts); }
void ReferenceEditor::N10Click() { ShowSection(Section::Miscs); }

void ReferenceEditor::StyleFinder() {
  // The panels go first: a listing that stops filling half-way must not be
  // taken for an ingredient listing whose "X" cells delete.
  for (Control* panel : {&panelGrains, &panelHops, &panelYeasts, &panelMiscs}) panel->visible = false;
  // Fills the shared grid from the library in the run's colour unit.
  FillStyleFinder(listing, reference_, colourUnit);
  window.text = std::string(kStyleFinderCaption);
  window.visible = true;
}

void ReferenceEditor::WorksheetRecalculated() {
  // Repaints only while the finder shows, since its fonts depend on links_.results. onRepaint may
  // be unset.
  if (window.visible && FinderMode() && onRepaint) onRepaint();
}

// Appends the record with its fields in the given order, saves, then appends its picker item and
// relists, all even when the save fails. A UserError is returned rather than thrown, so each
// handler resets its fields before rethrowing it. Any other exception leaves at once.
std::exception_ptr ReferenceEditor::AddRecord(Section section,
                                              const std::vector<std::pair<std::string_view, std::string>>& fields) {
  XmlElement record = reference_.SectionElement(section).AppendChild(RecordName(section));
  for (const auto& [name, value] : fields) record.AppendChild(name, value);

  // A file that cannot be written must not leave the picker behind the
  // document: its item indexes are record positions.
  std::exception_ptr saveError;
  try {
    reference_.SaveReferenceData();
  } catch (const UserError&) {
    saveError = std::current_exception();
  }
  if (Control* picker = Picker(section))
    picker->items.push_back(AddedPickerItemText(reference_, section, reference_.Count(section) - 1));
  FillListing(section);
  return saveError;
}

// The grain type and max share are stored untrimmed, as the combo and field hold them.
void ReferenceEditor::Panel1AddClick() {
  std::exception_ptr error = AddRecord(Section::Grains, {{"name", Trim(grainName.text)},
                                                         {"colour", Trim(grainColour.text)},
                                                         {"potential", Trim(grainPotential.text)},
                                                         {"type", grainType.text},
                                                         {"zasip", grainMaxShare.text}});
  grainName.text.clear();
  grainColour.text = "2.8";
  grainPotential.text = "78";
  // The form is reset before the save error is rethrown, so a failed save still clears it.
  if (error) std::rethrow_exception(error);
}

void ReferenceEditor::Panel2AddClick() {
  std::exception_ptr error = AddRecord(
      Section::Hops, {{"name", Trim(hopName.text)}, {"alpha", Trim(hopAlpha.text)}, {"hoptype", Trim(hopType.text)}});
  hopName.text.clear();
  // An add resets alpha to 7.5, while the editor starts at 7.8.
  hopAlpha.text = "7.5";
  if (error) std::rethrow_exception(error);
}

void ReferenceEditor::Panel3AddClick() {
  std::exception_ptr error = AddRecord(Section::Yeasts, {{"name", Trim(yeastName.text)},
                                                         {"aa", Trim(yeastAttenuation.text)},
                                                         {"yeasttype", Trim(yeastType.text)},
                                                         {"yeasttemp", Trim(yeastTemperature.text)}});
  yeastName.text.clear();
  yeastAttenuation.text = "75";
  yeastTemperature.text = "18";
  if (error) std::rethrow_exception(error);
}

void ReferenceEditor::Panel4AddClick() {
  std::exception_ptr error = AddRecord(
      Section::Miscs, {{"name", Trim(miscName.text)}, {"type", Trim(miscType.text)}, {"use", Trim(miscUse.text)}});
  miscName.text.clear();
  // The type and use combos keep their choice after an add.
  if (error) std::rethrow_exception(error);
}

// Deletes only when a panel shows an ingredient section, the click is in its delete column, the
// cell holds the mark, record rows exist, and the row maps to a record. Row r is record r-1, so
// clicking row 1 removes the first record.
void ReferenceEditor::Grid1stylesCellClick(int col, int row) {
  std::optional<Section> section = PanelSection();
  if (!section || col != DeleteColumn(*section)) return;
  // Two rows mean only the header and the trailing empty row.
  if (listing.Cell(col, row) != kDeleteMark || listing.RowCount() <= 2 || row < 1) return;
  size_t position = static_cast<size_t>(row - 1);
  if (position >= reference_.Count(*section)) return;

  // The document changes first. Saving, relisting and rebuilding the picker follow even when the
  // save fails.
  reference_.SectionElement(*section).ChildAt(position).Remove();
  std::exception_ptr saveError;
  try {
    reference_.SaveReferenceData();
  } catch (const UserError&) {
    saveError = std::current_exception();
  }

  FillRows(*section);
  if (Control* picker = Picker(*section)) {
    // The positions behind the deleted record moved up: the chosen index no
    // longer names the same record. The picker's text stays, since the yeast
    // picker's text is the recipe's yeast.
    picker->items.clear();
    picker->itemIndex = -1;
    size_t count = reference_.Count(*section);
    // Items are rebuilt in RebuiltPickerItemText's shorter form, not the start-up form.
    for (size_t i = 0; i < count; ++i) picker->items.push_back(RebuiltPickerItemText(reference_, *section, i));
  }
  if (saveError) std::rethrow_exception(saveError);
}

// Clears every cell and hides all panels, so the next opening shows no stale listing and
// PanelSection finds no section.
void ReferenceEditor::FormClose() {
  for (int r = 0; r < listing.RowCount(); ++r) listing.ClearRow(r);
  for (Control* panel : {&panelGrains, &panelHops, &panelYeasts, &panelMiscs}) panel->visible = false;
  window.visible = false;
}

// The sign of `step` chooses the direction, and its absolute value becomes the rule's step. With
// alpha the field moves by 0.2 per click; `upper` goes into the rule only when given.
void ReferenceEditor::SpinField(Control& field, Control& spinner, double step, std::optional<double> upper) {
  int next = spinner.position + (step > 0 ? 1 : -1);
  // A click past either limit changes neither the count nor the field.
  if (next < spinner.minimum || next > spinner.maximum) return;
  // The arrows move before the field is read, as they always did.
  spinner.position = next;
  SpinRule rule;
  rule.step = step > 0 ? step : -step;
  rule.upper = upper;
  zy::Spin(field.text, step > 0, rule);
}

void ReferenceEditor::Up12Click(bool up) { SpinField(grainColour, grainColourSpinner, up ? 1 : -1); }
void ReferenceEditor::Up13Click(bool up) { SpinField(grainPotential, grainPotentialSpinner, up ? 1 : -1); }
void ReferenceEditor::UpDown3Click(bool up) { SpinField(grainMaxShare, grainMaxShareSpinner, up ? 1 : -1); }
void ReferenceEditor::UpDown1Click(bool up) { SpinField(hopAlpha, hopAlphaSpinner, up ? 0.2 : -0.2); }
void ReferenceEditor::UpDown2Click(bool up) {
  // Only attenuation passes an upper value, 100.
  SpinField(yeastAttenuation, yeastAttenuationSpinner, up ? 1 : -1, 100.0);
}
void ReferenceEditor::UpDown4Click(bool up) { SpinField(yeastTemperature, yeastTemperatureSpinner, up ? 1 : -1); }

// Matches the six numeric entry fields by address, not by content.
bool ReferenceEditor::IsNumberField(const Control& field) const {
  for (const Control* c :
       {&grainColour, &grainPotential, &grainMaxShare, &hopAlpha, &yeastAttenuation, &yeastTemperature})
    if (c == &field) return true;
  return false;
}

char32_t ReferenceEditor::FieldKeyPress(const Control& field, std::string_view kept, char32_t key) const {
  // Numeric fields filter each key against the text already kept; names and combos take every key.
  return IsNumberField(field) ? NumericKeyFilter(kept, key, false) : key;
}

// Even rows from 2 on get the field background, so rows 1, 3, 5 stay plain and rows 2, 4, 6 are
// shaded, while the header keeps defaults. The finder takes fonts from StyleFinderFont, and an
// ingredient listing paints only its delete column with kDeleteMarkColour.
CellPaint ReferenceEditor::CellColours(int col, int row) const {
  CellPaint paint;
  if (row >= 2 && row % 2 == 0) paint.background = kFieldBackground;
  if (row < 1) return paint;
  if (FinderMode()) {
    paint.font = StyleFinderFont(listing, col, row, links_.results);
  } else if (std::optional<Section> section = PanelSection(); section && col == DeleteColumn(*section)) {
    paint.font = kDeleteMarkColour;
  }
  return paint;
}

}  // namespace zy
