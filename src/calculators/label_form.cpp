/*
 * Builds the bottle label from nine text-and-tick line pairs described by a fixed table, one entry
 * per line in the enum's order. Open copies eight recipe values and today's date into the fields
 * and shows the preview. A tick click flips its box and rebuilds the preview. The print buttons
 * wrap the same label text in a table of identical copies, store it in the hidden sheet control
 * and raise the print flag.
 */
#include "calculators/label_form.h"

#include <ctime>

#include "platform/site_address.h"

namespace zy {

namespace {

struct LineInfo {
  std::string_view field;
  std::string_view tick;
  std::string_view caption;  // the tick box's
  std::string_view before;   // the label line: before + text + after
  std::string_view after;
};

// Indexed by LineIndex, so entries must stay in the enum's order; each line's text goes between
// before and after, so a name "Stout" becomes "<h3>Stout</h3>".
constexpr std::array<LineInfo, LabelForm::kLineCount> kLines = {{
    {"Edit1name", "CheckBox1name", "Название", "<h3>", "</h3>"},
    {"Edit1style", "CheckBox1style", "Стиль", "Стиль: <u>", "</u><br><br>"},
    {"Edit1ibu", "CheckBox1ibu", "Горечь", "Горечь: ", " IBU<br>"},
    // The line reads SRM whatever the colour unit: its text was always fixed.
    {"Edit1srm", "CheckBox1srm", "Цвет", "Цвет: ", " SRM<br>"},
    {"Edit1np", "CheckBox1np", "Начальная плотность", "НП: ", " %<br>"},
    {"Edit1kp", "CheckBox1kp", "Конечная плотность", "КП: ", " %<br>"},
    {"Edit1alc", "CheckBox1alc", "Крепость", "Алк: ", " %<br>"},
    {"Edit1date", "CheckBox1date", "Дата", "<br>Дата: ", ""},
    {"Edit1comm", "CheckBox1comm", "", "<br>", ""},
}};

// The date as the C library's locale writes it short; the desktop program uses the system locale's.
std::string LibraryShortDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  // strftime returns 0 when the text does not fit the buffer, which leaves the date empty.
  size_t n = std::strftime(text, sizeof text, "%x", &local);
  return std::string(text, n);
}

}  // namespace

// shortDate starts as the library date and can be replaced; Open writes an empty date when it is
// cleared.
LabelForm::LabelForm(const RecipeWorksheet& worksheet) : shortDate(LibraryShortDate), worksheet_(worksheet) {
  lines[kComment].field.text = "Любой текст, например рецепт с сайта " + std::string(kSiteDomain);
  sheet.visible = false;
  for (int i = 0; i < kLineCount; ++i) {
    Line& line = lines[static_cast<size_t>(i)];
    const LineInfo& info = kLines[static_cast<size_t>(i)];
    line.tick.text = std::string(info.caption);
    line.tick.checked = true;
    AddControl(info.field, line.field);
    AddControl(info.tick, line.tick);
    // The index is captured by value, so each box's handler, named after the box plus "Click",
    // flips its own line.
    AddHandler(std::string(info.tick) + "Click", [this, i] { TickClick(static_cast<LineIndex>(i)); });
  }
  AddControl("WebBrowser1prew", preview);
  AddControl("WebBrowser1", sheet);
  AddHandler("Open", [this] { Open(); });
  AddHandler("Button2Click", [this] { Button2Click(); });
  AddHandler("Button3Click", [this] { Button3Click(); });
  AddHandler("Button1Click", [this] { Button1Click(); });
}

void LabelForm::Open() {
  const RecipeWorksheet& w = worksheet_;
  lines[kName].field.text = w.recipeName.text;
  lines[kStyle].field.text = w.style.text;
  lines[kBitterness].field.text = w.bitterness.text;
  lines[kColour].field.text = w.colour.text;
  lines[kOriginalGravity].field.text = w.originalGravity.text;
  lines[kFinalGravity].field.text = w.finalGravity.text;
  lines[kAlcohol].field.text = w.alcohol.text;
  lines[kDate].field.text = shortDate ? shortDate() : std::string();
  Button2Click();
}

std::string LabelForm::LabelHtml() const {
  std::string html;
  // The comment line is left out of this loop: LabelComment adds it with its own "<br>", so the
  // comment's before and after in kLines go unused.
  for (int i = kName; i <= kDate; ++i) {
    const Line& line = lines[static_cast<size_t>(i)];
    const LineInfo& info = kLines[static_cast<size_t>(i)];
    if (line.tick.checked) html.append(info.before).append(line.field.text).append(info.after);
  }
  return html;
}

std::string LabelForm::LabelComment() const {
  const Line& line = lines[kComment];
  return line.tick.checked ? "<br>" + line.field.text : std::string();
}

std::string LabelForm::SheetHtml(const std::string& label, int rows) {
  std::string html = "<table border=1 bordercolor=#777777 cellpadding=7 cellspacing=0 width=100%><tr><td width=33%>";
  html += label + "</td><td width=34%>" + label + "</td><td width=33%>" + label;
  // The first row is written above with its column widths; this loop adds rows - 1 more, so 3
  // gives 9 copies and 4 gives 12.
  for (int row = 2; row <= rows; ++row)
    html += "</td></tr><tr><td>" + label + "</td><td>" + label + "</td><td>" + label;
  return html + "</td></tr></table>";
}

void LabelForm::Button2Click() { preview.text = LabelHtml() + LabelComment(); }

void LabelForm::TickClick(LineIndex line) {
  Control& tick = lines[static_cast<size_t>(line)].tick;
  tick.checked = !tick.checked;
  Button2Click();
}

void LabelForm::PrintSheet(int rows) {
  // The sheet is built from the fields and ticks as they are now, not from the preview's text.
  sheet.text = SheetHtml(LabelHtml() + LabelComment(), rows);
  printRequested = true;
}

}  // namespace zy
