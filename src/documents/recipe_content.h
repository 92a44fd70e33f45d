#pragma once
// What a recipe document puts into the worksheet and the mash schedule, read
// and converted in full before either is touched, and the one filler that
// resets the worksheet and fills it. The recipe file reader and the BeerXML
// import both build a RecipeContent: a document that fails while it is read
// leaves the worksheet exactly as it was.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/recipe_worksheet.h"

namespace zy {

// The style panel as one library style of the chosen name sets it.
struct StylePanelTexts {
  std::array<std::string, 5> lines;  // Labelst1 .. labelst5
  std::pair<int, int> balanceRange;  // BittRatio1's minimum and maximum
};

struct RecipeContent {
  std::string name;  // Edit1
  int styleIndex = -1;
  std::string styleText;  // cb1styles
  std::vector<StylePanelTexts> stylePanels;
  std::string colour, ibu, og, fg, abv;  // Edit8srm, Edit6ibu, Edit4np, Edit5kp, Edit7al
  std::string batch, workingVolume;      // Edit2partbruh, Edit2part
  std::string hydromodule;               // Edit2gm
  std::string efficiency, boilTime;      // Edit3ef, Edit3time
  std::optional<std::string> days;       // Edit2bro: kept as it is when there is none
  // Rows of the four tables by WorksheetTable, each row's cells from column 0.
  std::array<std::vector<std::vector<std::string>>, 4> rows;
  std::string yeast;                                       // ComboBox4
  std::optional<std::string> attenuation;                  // Edit9aa: kept as it is when there is none
  std::vector<std::pair<std::string, std::string>> rests;  // temperature, time
  std::vector<std::string> comment;                        // the mash comment's lines
};

// Chooses the style box entry equal to `styleName` ignoring letter case (an
// empty name chooses none), and takes the panel texts of every library style
// of that exact name. Throws NumberFormatError for a library style whose
// ranges are not numbers.
void ChooseStyle(std::string_view styleName, RecipeWorksheet& worksheet, RecipeContent& content);

// Resets the worksheet, fills it and the mash schedule with `content`, draws
// the mash chart and recalculates. A rest that is not a whole number stops
// only the chart: the comment and the recalculation still follow and the
// chart's error is thrown last. A recalculation that stops on a text that is
// not a number throws with the content filled in.
void FillWorksheet(RecipeContent& content, RecipeWorksheet& worksheet);

// Where a value stood in a document, for the message when it is not a number.
struct DocumentPlace {
  std::string_view file;             // the file's name
  std::string_view element;          // "part", "AMOUNT"
  std::string_view record = {};      // the entry holding it: "grain", "HOP"
  size_t number = 0;                 // the entry's position among its list's entries, from 1
  std::string_view recordName = {};  // the entry's own name, when it has one
};

// "Файл «a.xml», элемент <AMOUNT> записи <HOP> № 2 «Cascade»".
std::string DescribePlace(const DocumentPlace& place);

// ParseNumber for a value read from a document: a text that is not a number
// throws NumberFormatError naming the file and the element.
double DocumentNumber(std::string_view text, const DocumentPlace& place);

}  // namespace zy
