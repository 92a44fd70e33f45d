#pragma once
// The label window "Печать этикетки" (Form2printlabel) as a model: a bottle
// label composed as HTML from the current recipe's lines that are ticked, its
// preview, and the sheet of 3 x 3 or 3 x 4 identical labels to print.
//
// The texts go into the HTML as typed: the label is the brewer's own markup.
// The window shows it in a view that runs no scripts and loads nothing remote.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "calculators/calculator_form.h"
#include "core/recipe_worksheet.h"

namespace zy {

inline constexpr std::string_view kLabelCaption = "Печать этикетки";

class LabelForm : public CalculatorForm {
 public:
  explicit LabelForm(const RecipeWorksheet& worksheet);

  std::string_view WindowName() const override { return "Form2printlabel"; }

  // One label line: its text field and tick box, in the label's order.
  struct Line {
    Control field;
    Control tick;
  };
  enum LineIndex { kName, kStyle, kBitterness, kColour, kOriginalGravity, kFinalGravity, kAlcohol, kDate, kComment };
  static constexpr int kLineCount = 9;
  std::array<Line, kLineCount> lines;  // Edit1name/CheckBox1name ... Edit1comm/CheckBox1comm

  Control preview;  // WebBrowser1prew: the label as shown
  Control sheet;    // WebBrowser1: the sheet last built for printing, not shown

  // Today's date in the system's short format; the desktop gives the locale's.
  std::function<std::string()> shortDate;

  // Set by "Печать 3x3" and "Печать 3x4" once the sheet is built: the window
  // opens the sheet's print preview and clears it.
  bool printRequested = false;

  // "Печать этикеток": the first eight lines from the worksheet, then "Сформировать".
  void Open();
  // "Сформировать": composes the label and shows it.
  void Button2Click();
  // "Печать 3x3" (Button3) and "Печать 3x4" (Button1).
  void Button3Click() { PrintSheet(3); }
  void Button1Click() { PrintSheet(4); }
  // A click on a tick box turns it over and shows the label again.
  void TickClick(LineIndex line);

  // The ticked lines from the name to the date, and the comment line.
  std::string LabelHtml() const;
  std::string LabelComment() const;
  // The sheet: `rows` rows of three copies of `label` in a bordered table across the page.
  static std::string SheetHtml(const std::string& label, int rows);

 private:
  void PrintSheet(int rows);

  const RecipeWorksheet& worksheet_;
};

}  // namespace zy
