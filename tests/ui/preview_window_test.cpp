// The preview window over its model: the print button shows the report in its
// styles, appends while open and forgets on close; the font size menu; the
// brewer's edits reach what is printed; printing without a printer says so; a
// saved PDF reads back as the report.

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdio>

#include "documents/recipe_document.h"
#include "ui/report_printer.h"
#include "ui_test_support.h"

namespace zy::test {
namespace {

// Drives the preview window through the desktop fixture: it presses the main window's btn2save
// button, lets queued events run, then checks the preview's QTextDocument against the preview form
// model the application keeps. The model's lines and the document's blocks are expected to match
// one to one, so block counts stand for report lengths, and text typed into the document must show
// up in the model. The saved-PDF test reads the file back through an external pdftotext process
// and compares words, not layout.
class PreviewWindowTest : public ::testing::Test, public DesktopFixture {
 protected:
  Application& app() { return desktop.app; }
  ui::PreviewWindow& preview() { return *desktop.preview; }
  QAction* PreviewAction(const char* name) { return desktop.preview->findChild<QAction*>(name); }
  // processEvents lets work queued by the click finish before any check reads the preview.
  void PrintButton() {
    QTest::mouseClick(Find<QPushButton>("btn2save"), Qt::LeftButton);
    QApplication::processEvents();
  }
  QTextDocument& text() { return *preview().text()->document(); }
};

TEST_F(PreviewWindowTest, PrintButtonShowsTheReportInItsStyles) {
  app().Run([&] { LoadRecipeDocument(ZY_FIXTURES "/recipe_every_table_as_saved.xml", 0, worksheet()); });
  desktop.main->Refresh();
  PrintButton();
  ASSERT_TRUE(preview().isVisible());
  EXPECT_EQ(preview().windowTitle(), "Предварительный просмотр");
  // Blocks count from zero, so block 1 is the second line of the report, the recipe name in bold.
  QTextBlock name = text().findBlockByNumber(1);
  EXPECT_EQ(name.text(), "Янтарный эль & <Mittelfrüh>");
  EXPECT_EQ(name.charFormat().fontWeight(), QFont::Bold);
  QTextBlock footer = text().lastBlock();
  EXPECT_EQ(footer.text(), "Рецепт составлен в программе Zymarta Rus (zymarta.ru)");
  EXPECT_EQ(footer.begin().fragment().charFormat().foreground().color(), QColor(0xC0, 0xC0, 0xC0));
  // The block count of one report, equal to the model's line count; the later checks double it and
  // then return to it.
  int one = text().blockCount();
  EXPECT_EQ(static_cast<size_t>(one), app().previewForm().lines().size());

  // A second press while open appends a second report; closing forgets both.
  QTest::mouseClick(Find<QPushButton>("btn2save"), Qt::LeftButton);
  // With the window still open the click appends instead of replacing, so 40 blocks would become
  // 80.
  EXPECT_EQ(text().blockCount(), 2 * one);
  preview().close();
  // Closing clears the document and the model together; triggering N14 afterwards brings back
  // exactly one report, so nothing of the first two was kept.
  EXPECT_TRUE(text().isEmpty());
  EXPECT_TRUE(app().previewForm().lines().empty());
  Action("N14")->trigger();
  EXPECT_TRUE(preview().isVisible());
  EXPECT_EQ(text().blockCount(), one);
}

TEST_F(PreviewWindowTest, FontSizeMenuSetsTheSizeForShowingAndPrinting) {
  PrintButton();
  // Before any choice the font is 10 points with N101 checked; N131 sets 13 in the model and the
  // document at once and moves the check mark off N101.
  EXPECT_EQ(text().defaultFont().pointSize(), 10);
  EXPECT_TRUE(PreviewAction("N101")->isChecked());
  PreviewAction("N131")->trigger();
  EXPECT_EQ(app().previewForm().fontSize(), 13);
  EXPECT_EQ(text().defaultFont().pointSize(), 13);
  EXPECT_TRUE(PreviewAction("N131")->isChecked());
  EXPECT_FALSE(PreviewAction("N101")->isChecked());
}

TEST_F(PreviewWindowTest, EditsArePrintedAndANewReportFollowsThem) {
  PrintButton();
  // The cursor edits the preview document directly: first the end of block 1, then the end of the
  // whole document, which is the footer.
  QTextCursor cursor(text().findBlockByNumber(1));
  cursor.movePosition(QTextCursor::EndOfBlock);
  cursor.insertText(" (варка 2)");
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(" — с любовью");
  EXPECT_EQ(app().previewForm().lines()[1], (ReportLine{"Zymarta Rus рус (варка 2)", ReportStyle::Bold}));
  EXPECT_EQ(app().previewForm().lines().back().text,
            "Рецепт составлен в программе Zymarta Rus (zymarta.ru) — с любовью");
  size_t edited = app().previewForm().lines().size();
  // A new print while the window is open appends a report built from the edited lines, so block 1
  // keeps the edit and the model grows past its edited size.
  PrintButton();
  EXPECT_EQ(text().findBlockByNumber(1).text(), "Zymarta Rus рус (варка 2)");
  EXPECT_EQ(static_cast<size_t>(text().blockCount()), app().previewForm().lines().size());
  EXPECT_GT(app().previewForm().lines().size(), edited);
}

TEST_F(PreviewWindowTest, PrintingWithoutAPrinterSaysSoAndKeepsTheText) {
  // The lookup returns an empty QString, so there is no default printer; N1 must then give exactly
  // one error and leave the window open with its blocks unchanged.
  ui::QtReportPrinter noPrinter([] { return QString(); });
  app().previewForm().UsePrinter(&noPrinter);
  PrintButton();
  int lines = text().blockCount();
  PreviewAction("N1")->trigger();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0],
            "Принтер не найден: в системе не выбран принтер по умолчанию.\nРецепт можно сохранить в PDF: «Сохранить в "
            "PDF…» в меню окна просмотра.");
  EXPECT_TRUE(preview().isVisible());
  EXPECT_EQ(text().blockCount(), lines);
}

// Runs of blanks and line breaks as one blank: how the PDF places words is its own affair.
std::string Words(std::string_view text) {
  std::string out;
  for (char c : text) {
    bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
    if (!blank)
      out += c;
    else if (!out.empty() && out.back() != ' ')
      out += ' ';
  }
  return out;
}

// The PDF's text read back with pdftotext (poppler-utils).
std::string PdfText(const std::filesystem::path& pdf) {
  // The single quotes keep the path as one shell word, and "-" sends the text to standard output
  // for popen to read.
  std::string command = "pdftotext '" + pdf.string() + "' -";
  FILE* pipe = ::popen(command.c_str(), "r");
  // With no pipe the text is empty, so the searches below fail instead of the test crashing.
  if (!pipe) return {};
  std::string out;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  // A non-zero exit status is reported with the command, but the text read so far is still
  // returned.
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return out;
}

TEST_F(PreviewWindowTest, SavedPdfReadsBackAsTheReport) {
  app().Run([&] { LoadRecipeDocument(ZY_FIXTURES "/recipe_every_table_as_saved.xml", 0, worksheet()); });
  PrintButton();
  dialogs.files.push_back(dir / "рецепт.pdf");
  PreviewAction("SavePdf")->trigger();
  ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors.front();
  EXPECT_EQ(dialogs.proposedNames.back(), "Янтарный эль & <Mittelfrüh>");
  std::string pdf = Words(PdfText(dir / "рецепт.pdf"));
  // Each expected line also passes through Words, so a line the PDF wraps or spaces differently
  // still matches as a substring.
  for (const char* line :
       {"Янтарный эль & <Mittelfrüh>", "Засыпь 5 кг", "4.5 кг солода Pale Ale - Базовый солод (цвет 3 SRM)",
        "Вода на затирание 17.5 л, вода на промывку 18 л", "Сухое охмеление (50 гр)",
        "Рецепт составлен в программе Zymarta Rus (zymarta.ru)"})
    EXPECT_NE(pdf.find(Words(line)), std::string::npos) << line << "\n" << pdf;
}

}  // namespace
}  // namespace zy::test
