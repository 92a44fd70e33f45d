#pragma once
// The recipe report as rich text, on paper and in PDF files, with Qt's
// printing: the pages show what the preview shows, at the chosen font size.

#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "documents/preview_form.h"

class QTextDocument;

namespace zy::ui {

// The preview's face: Verdana where the system has it, else one with Cyrillic.
QFont ReportFont(int points);

// Appends lines `from`.. of `lines` to the end of `document` in their styles
// (bold, or silver #C0C0C0); with `from` 0 the first goes into the document's
// first, empty line.
void AppendReportLines(QTextDocument& document, const std::vector<ReportLine>& lines, size_t from);

// The lines of a rich text, each with the style of its first character.
std::vector<ReportLine> ReportLinesOf(const QTextDocument& document);

class QtReportPrinter : public ReportPrinter {
 public:
  // `defaultPrinter` names the system's default printer, empty when there is
  // none; by default Qt asks the printing system.
  explicit QtReportPrinter(std::function<QString()> defaultPrinter = {});

  void Print(const std::vector<ReportLine>& lines, int fontSize, const std::string& jobName) override;
  void SavePdf(const std::vector<ReportLine>& lines, int fontSize, const std::filesystem::path& file) override;

 private:
  std::function<QString()> defaultPrinter_;
};

}  // namespace zy::ui
