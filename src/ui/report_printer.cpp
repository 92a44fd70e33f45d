/*
 * Turns report lines into a `QTextDocument` and back, and sends such a document to a printer or to
 * a PDF file. A line's style is kept in its character format: bold weight, or a silver foreground.
 * `ReportLinesOf` reads it back from each block's first character. `Print` and `SavePdf` both
 * build a fresh document with `ReportDocument` and lay it out on A4 portrait pages with 15 mm
 * margins through `SetPage`.
 */
#include "ui/report_printer.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/text_file.h"
#include "platform/user_error.h"

namespace zy::ui {

namespace {

// `ReportLinesOf` compares colours exactly, so writing and reading must both use this one
// constant.
const QColor kSilver(0xC0, 0xC0, 0xC0);

QTextCharFormat FormatOf(ReportStyle style) {
  QTextCharFormat format;
  // A style is one enum value, so a line is either bold or silver, never both.
  format.setFontWeight(style == ReportStyle::Bold ? QFont::Bold : QFont::Normal);
  format.setForeground(style == ReportStyle::Silver ? kSilver : QColor(Qt::black));
  return format;
}

std::unique_ptr<QTextDocument> ReportDocument(const std::vector<ReportLine>& lines, int fontSize) {
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(ReportFont(fontSize));
  AppendReportLines(*document, lines, 0);
  return document;
}

// Pages of A4 with margins of 15 mm, as a report is printed.
void SetPage(QPagedPaintDevice& device) {
  device.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

}  // namespace

QFont ReportFont(int points) {
  QFont font;
  font.setFamilies({"Verdana", "DejaVu Sans"});
  font.setPointSize(points);
  return font;
}

void AppendReportLines(QTextDocument& document, const std::vector<ReportLine>& lines, size_t from) {
  QTextCursor cursor(&document);
  cursor.movePosition(QTextCursor::End);
  for (size_t i = from; i < lines.size(); ++i) {
    QTextCharFormat format = FormatOf(lines[i].style);
    if (i == 0)
      cursor.setBlockCharFormat(format);
    else
      cursor.insertBlock(QTextBlockFormat(), format);
    cursor.insertText(QString::fromStdString(lines[i].text), format);
  }
}

std::vector<ReportLine> ReportLinesOf(const QTextDocument& document) {
  std::vector<ReportLine> lines;
  for (QTextBlock block = document.begin(); block != document.end(); block = block.next()) {
    QTextCharFormat format = block.begin() != block.end() ? block.begin().fragment().charFormat() : block.charFormat();
    ReportStyle style = ReportStyle::Normal;
    // Weight is tested first, so a block that is both bold and silver reads back as Bold.
    if (format.fontWeight() >= QFont::Bold)
      style = ReportStyle::Bold;
    else if (format.foreground().color() == kSilver)
      style = ReportStyle::Silver;
    lines.push_back({block.text().toStdString(), style});
  }
  return lines;
}

QtReportPrinter::QtReportPrinter(std::function<QString()> defaultPrinter)
    : defaultPrinter_(defaultPrinter ? std::move(defaultPrinter) : [] { return QPrinterInfo::defaultPrinterName(); }) {}

void QtReportPrinter::Print(const std::vector<ReportLine>& lines, int fontSize, const std::string& jobName) {
  QString name = defaultPrinter_();
  // No default printer means no print job; the error points the user to PDF saving instead.
  if (name.isEmpty())
    throw UserError(
        "Принтер не найден: в системе не выбран принтер по умолчанию.\nРецепт можно сохранить в PDF: "
        "«Сохранить в PDF…» в меню окна просмотра.");
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(name);
  printer.setDocName(QString::fromStdString(jobName));
  SetPage(printer);
  ReportDocument(lines, fontSize)->print(&printer);
  // The printer's state is checked only after the whole document is sent; an error names the
  // printer.
  if (printer.printerState() == QPrinter::Error)
    throw UserError("Не удалось напечатать рецепт на принтере «" + name.toStdString() + "»");
}

void QtReportPrinter::SavePdf(const std::vector<ReportLine>& lines, int fontSize, const std::filesystem::path& file) {
  // The PDF is rendered into memory. The inner scope ends the writer and the buffer before the
  // bytes are written to the file.
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator("Zymarta Rus");
    pdf.setTitle(QString::fromUtf8(kPrintJobName.data(), static_cast<int>(kPrintJobName.size())));
    pdf.setResolution(300);
    SetPage(pdf);
    ReportDocument(lines, fontSize)->print(&pdf);
  }
  WriteFileAtomically(file, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace zy::ui
