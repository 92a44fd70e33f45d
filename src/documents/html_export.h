#pragma once
// The recipe as a web page: its figures, tables, mash rests with the mash
// chart as a JPEG picture, water volumes and comment, in windows-1251 with
// CR LF line ends.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/recipe_worksheet.h"
#include "mash/chart_picture.h"

namespace zy {

inline constexpr std::string_view kHtmlFilter = "Веб-страница|*.html";

// The moment of an export in local time as two digits each of year, day,
// month, hour, minute and second: 8 January 2021 13:05:09 gives "210801130509".
std::string ExportStamp(std::chrono::system_clock::time_point moment);

// True for twelve digits, as ExportStamp writes them.
bool IsExportStamp(std::string_view text);

// Text as HTML shows it literally: "&", "<", ">" and the double quote escaped.
std::string HtmlEscape(std::string_view text);

// The page's lines (UTF-8), the worksheet's texts escaped; `picture` is the
// chart picture's path. Throws NumberFormatError at the water line when a
// number it needs is not one.
std::vector<std::string> HtmlPageLines(const RecipeWorksheet& worksheet, std::string_view boilOffRate,
                                       const std::filesystem::path& picture);

// "Экспорт в html" without its dialogs: stamps the mash chart with the site's
// name, then writes the page of the worksheet to `page` and the chart to
// "temp/j" + stamp + ".jpg" of the program directory (temp/ is created when
// missing), both atomically. A number the water line needs that is not one
// throws before anything is written. Returns the picture's path.
std::filesystem::path ExportHtmlPage(RecipeWorksheet& worksheet, std::string_view boilOffRate,
                                     const std::filesystem::path& page, const std::filesystem::path& programDirectory,
                                     std::string_view stamp, ChartPicture& chartPicture);

}  // namespace zy
