#pragma once
// The preview window Form2exp: the report lines the print command appends,
// editable, in a font size of the brewer's choice, printed on the default
// printer or saved as a PDF file. Closing it empties it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/recipe_worksheet.h"
#include "documents/recipe_report.h"
#include "platform/seams.h"
#include "platform/window_model.h"

namespace zy {

inline constexpr std::string_view kPreviewCaption = "Предварительный просмотр";
inline constexpr std::string_view kPrintJobName = "Печать Zymarta Rus";
inline constexpr std::string_view kPdfFilter = "Документ PDF|*.pdf";
inline constexpr int kFirstFontSize = 9;
inline constexpr int kLastFontSize = 14;
// Verdana 13 pixels high on a 96 dpi screen.
inline constexpr int kDefaultReportFontSize = 10;

// Puts report lines on paper: Qt's printing in the desktop program, fakes in tests.
class ReportPrinter {
 public:
  virtual ~ReportPrinter() = default;
  // The lines at `fontSize` points on the system's default printer as one job
  // named `jobName`, without a print dialog. Throws UserError when there is no
  // printer or the job fails.
  virtual void Print(const std::vector<ReportLine>& lines, int fontSize, const std::string& jobName) = 0;
  // The same pages as a PDF file, written atomically. Throws UserError.
  virtual void SavePdf(const std::vector<ReportLine>& lines, int fontSize, const std::filesystem::path& file) = 0;
};

class PreviewForm : public WindowModel {
 public:
  explicit PreviewForm(UserDialogs& dialogs);
  PreviewForm(const PreviewForm&) = delete;
  PreviewForm& operator=(const PreviewForm&) = delete;

  // The printing path; without one, printing reports that it cannot print.
  void UsePrinter(ReportPrinter* printer) { printer_ = printer; }

  const std::vector<ReportLine>& lines() const { return lines_; }
  int fontSize() const { return fontSize_; }
  bool shown = false;  // the window is showing

  // The print command: appends the report of the worksheet and shows the
  // window. When the water line stops it, the lines before it stay and the
  // window is not shown by this run.
  void AppendReport(const RecipeWorksheet& worksheet, std::string_view boilOffRate);
  // The brewer edited the text: it replaces the lines.
  void SetLines(std::vector<ReportLine> lines);

  void N1Click();       // "Печать": the whole text on the default printer
  void SavePdfClick();  // "Сохранить в PDF…"
  void SetFontSize(int points);
  void N91Click() { SetFontSize(9); }
  void N101Click() { SetFontSize(10); }
  void N111Click() { SetFontSize(11); }
  void N121Click() { SetFontSize(12); }
  void N131Click() { SetFontSize(13); }
  void N141Click() { SetFontSize(14); }
  void FormClose();  // empties the text

  // WindowModel
  std::string_view WindowName() const override { return "Form2exp"; }
  const ControlTable& controls() const override { return controls_; }
  bool Call(std::string_view handler) override;
  std::vector<std::string_view> HandlerNames() const override;

 private:
  void ShowText();

  UserDialogs& dialogs_;
  ReportPrinter* printer_ = nullptr;
  std::vector<ReportLine> lines_;
  int fontSize_ = kDefaultReportFontSize;
  Control text_;  // RichEdit1prn: the lines as plain text
  ControlTable controls_;
};

}  // namespace zy
