/*
 * Builds the recipe's web page from the worksheet and writes it with the mash chart picture.
 * HtmlPageLines assembles UTF-8 lines from top to bottom, escaping every worksheet text, and one
 * local lambda lays out each ingredient table from its grid. ExportHtmlPage stamps the chart,
 * derives the picture path from the stamp and builds all the lines before it creates temp/ or
 * writes a byte, so a throw while building leaves no files. It then writes the JPEG first and the
 * page second, each line converted to windows-1251 and ended with CR LF.
 */
#include "documents/html_export.h"

#include <ctime>
#include <system_error>

#include "documents/recipe_report.h"
#include "mash/mash_columns.h"
#include "platform/text_file.h"

namespace zy {

namespace {

// The unit's name with a leading space, so it follows a colour figure directly, both on the colour
// line and inside the grains table's brackets.
std::string Unit(const RecipeWorksheet& w) { return " " + std::string(ColourUnitName(w.colourUnit)); }

// The picture's path as the img element refers to it: characters that would
// start a query or a fragment, or an escape, are percent-encoded.
std::string PicturePath(const std::filesystem::path& picture) {
  // The percent sign is encoded too, so a literal "%" in a folder name is not read as the start of
  // an escape: "a%b#1.jpg" becomes "a%25b%231.jpg".
  std::string out;
  for (char c : picture.string()) {
    switch (c) {
      case '%': out += "%25"; break;
      case '#': out += "%23"; break;
      case '?': out += "%3F"; break;
      default: out += c;
    }
  }
  // Escaped last because the result goes inside the img element's double-quoted src attribute.
  return HtmlEscape(out);
}

// The name is column 1 of every ingredient table.
constexpr int kNameColumn = 1;

}  // namespace

std::string ExportStamp(std::chrono::system_clock::time_point moment) {
  std::time_t t = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  localtime_r(&t, &local);
  // Twelve digits and the terminator fit in 16 bytes; %d comes before %m, so the day precedes the
  // month.
  char stamp[16];
  std::strftime(stamp, sizeof stamp, "%y%d%m%H%M%S", &local);
  return stamp;
}

bool IsExportStamp(std::string_view text) {
  // Only the length and the digits are checked, so "999999999999" passes although it names no real
  // moment.
  if (text.size() != 12) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string HtmlEscape(std::string_view text) {
  std::string out;
  // The single quote is left as it is, which is enough for element content and the double-quoted
  // attribute this file writes.
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::vector<std::string> HtmlPageLines(const RecipeWorksheet& w, std::string_view boilOffRate,
                                       const std::filesystem::path& picture) {
  auto e = [](const Control& c) { return HtmlEscape(c.text); };
  std::vector<std::string> lines;
  std::string name = e(w.recipeName);
  lines.push_back(
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\" /><title>" + name +
      "</title></head><body><h1>" + name + "</h1>");
  lines.push_back("<h2>Стиль: " + e(w.style) + "</h2><hr><h3>Общие данные</h3>");
  lines.push_back("Цвет: " + e(w.colour) + Unit(w) + "<br>");
  lines.push_back("Горечь: " + e(w.bitterness) + " IBU<br>");
  lines.push_back("Начальная плотность: " + e(w.originalGravity) + " (" + e(w.originalPlato) + ")<br>");
  lines.push_back("Конечная плотность: " + e(w.finalGravity) + " (" + e(w.finalPlato) + ")<br>");
  lines.push_back("Крепость: " + e(w.alcohol) + "<br>");
  lines.push_back("Размер партии: " + e(w.batchSize) + " л.<br>");
  lines.push_back("Гидромодуль: " + e(w.hydromodule) + " л/кг<br>");
  lines.push_back("Время варки: " + e(w.boilTime) + " мин.<br>");
  lines.push_back("Эффективность: " + e(w.efficiency) + " %<br>");

  // A table of ingredients: its header row, then per row the name with one
  // more value in brackets, and the other cells.
  auto table = [&](WorksheetTable t, const char* header, std::string_view aside, int asideCol, std::string_view unit,
                   std::initializer_list<int> cells) {
    lines.push_back(header);
    const TextGrid& g = w.Table(t);
    // Rows are read from 1 up to IngredientRows. A grain "Pilsner" with colour "3.5", kg "4" and
    // share "80" gives "<tr><td>Pilsner (цвет: 3.5 " plus the unit name, then
    // ")</td><td>4</td><td>80</td></tr>". The aside label and unit are this file's literals and go
    // in unescaped.
    for (int r = 1; r <= w.IngredientRows(t); ++r) {
      std::string row = "<tr><td>" + HtmlEscape(g.Cell(kNameColumn, r)) + " (" + std::string(aside) + ": " +
                        HtmlEscape(g.Cell(asideCol, r)) + std::string(unit) + ")";
      for (int c : cells) row += "</td><td>" + HtmlEscape(g.Cell(c, r));
      lines.push_back(row + "</td></tr>");
    }
    lines.push_back("</table>");
  };

  lines.push_back("<h3>Засыпь " + e(w.grainTotal) + "</h3>");
  table(WorksheetTable::Grains,
        "<table width=\"700\" border=\"1\"><tr><td width=\"500\">Название</td><td width=\"100\">Кол-во, кг</td>"
        "<td width=\"100\">Соотн., %</td></tr>",
        "цвет", grain_col::kColour, Unit(w), {grain_col::kKg, grain_col::kShare});
  lines.push_back("<h3>Хмель " + e(w.hopTotal) + "</h3>");
  table(WorksheetTable::BoilHops,
        "<table width=\"700\" border=\"1\"><tr><td width=\"400\">Название</td><td width=\"100\">Кол-во, гр</td>"
        "<td width=\"100\">Время, мин</td><td width=\"100\">IBU</td></tr>",
        "альфа", hop_col::kAlpha, "", {hop_col::kGrams, hop_col::kTime, hop_col::kIbu});
  lines.push_back("<h3>Прочее</h3>");
  table(WorksheetTable::Miscs,
        "<table width=\"700\" border=\"1\"><tr><td width=\"400\">Название</td><td width=\"100\">Кол-во, гр</td>"
        "<td width=\"100\">Время, мин</td><td width=\"100\">Использование</td></tr>",
        "тип", misc_col::kType, "", {misc_col::kGrams, misc_col::kTime, misc_col::kUse});

  lines.push_back("<h3>Дрожжи</h3>");
  lines.push_back(e(w.yeast) + " (aa: " + e(w.attenuation) + " %)");

  lines.push_back("<h3>Схема затирание</h3>");
  const MashSchedule& mash = w.mash();
  for (int r = 1; r <= mash.RestCount(); ++r)
    lines.push_back(std::to_string(r) + " пауза " + HtmlEscape(mash.rests.Cell(mash_col::kTemperature, r)) + "° - " +
                    HtmlEscape(mash.rests.Cell(mash_col::kTime, r)) + " мин.<br>");
  // The path is the absolute one ExportHtmlPage builds, so the img refers to it wherever the page
  // is saved.
  lines.push_back("<p><img src=\"" + PicturePath(picture) + "\"></p>");

  // The only figures computed rather than read from a control; they go in unescaped, and this is
  // where building the page can throw.
  WaterVolumes water = ComputeWaterVolumes(w, boilOffRate);
  lines.push_back("<br>Вода на затирание " + water.mash + " л, вода на промывку " + water.sparge + " л<br><br>");
  lines.push_back("Время брожения: " + e(w.fermentationDays) + " суток.<br><br>");

  // The dry-hop heading is the text of the dry-hop switch control, not a fixed title.
  lines.push_back("<h3>" + e(w.dryHopSwitch) + "</h3>");
  table(WorksheetTable::DryHops,
        "<table width=\"600\" border=\"1\"><tr><td width=\"400\">Название</td><td width=\"100\">Кол-во, гр</td>"
        "<td width=\"100\">День брожения</td></tr>",
        "альфа", dryhop_col::kAlpha, "", {dryhop_col::kGrams, dryhop_col::kDay});

  lines.push_back("<h3>Комментарий</h3>");
  for (const std::string& text : mash.comment) lines.push_back(HtmlEscape(text) + "<br>");
  lines.push_back("<p style=\"color:#999;\">" + MadeWithLine() + "</p></body></html>");
  return lines;
}

std::filesystem::path ExportHtmlPage(RecipeWorksheet& worksheet, std::string_view boilOffRate,
                                     const std::filesystem::path& page, const std::filesystem::path& programDirectory,
                                     std::string_view stamp, ChartPicture& chartPicture) {
  MashSchedule& mash = worksheet.mash();
  // Stamped before the picture is rendered from the chart, so the JPEG carries the stamp.
  StampMashChart(mash.chart);
  std::filesystem::path temp = programDirectory / "temp";
  // For stamp "210801130509" the picture is temp/j210801130509.jpg under the program directory,
  // made absolute for the page's src.
  std::filesystem::path picture = std::filesystem::absolute(temp / ("j" + std::string(stamp) + ".jpg"));
  std::vector<std::string> lines = HtmlPageLines(worksheet, boilOffRate, picture);

  std::error_code ec;
  // The error code is not checked, so a directory that cannot be made does not stop the export
  // here; the picture write that follows meets it.
  std::filesystem::create_directories(temp, ec);
  // The picture is written before the page, so a failing page write can leave the picture behind.
  WriteFileAtomically(picture, chartPicture.Jpeg(mash.chart));
  // A character windows-1251 lacks becomes a character reference, which the browser shows as it was.
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += Utf8ToCp1251CharRefs(line);
    bytes += "\r\n";
  }
  WriteFileAtomically(page, bytes);
  return picture;
}

}  // namespace zy
