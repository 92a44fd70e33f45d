// The main window's document commands as a brewer runs them: BeerXML import,
// the print button into the preview, and the HTML export with its dialog,
// stamp and browser.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

#include "documents/html_export.h"
#include "support/app_fixture.h"

namespace zy {
namespace {

using test::AppFixture;
using test::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::filesystem::path kFixtures = ZY_FIXTURES;

// Records each address it is asked to open, so a test can check which page was handed on.
class FakeShell : public Shell {
 public:
  void Open(const std::string& address) override { opened.push_back(address); }
  std::vector<std::string> opened;
};

class FixedClock : public Clock {
 public:
  // Builds a fixed local time, so the stamp in the picture's file name is the same on every run.
  // tm_isdst of -1 lets mktime decide daylight saving itself.
  std::chrono::system_clock::time_point Now() const override {
    std::tm local{};
    local.tm_year = 2021 - 1900;
    local.tm_mday = 8;
    local.tm_hour = 13;
    local.tm_min = 5;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
  }
};

class FakeChartPicture : public ChartPicture {
 public:
  // Returns fixed bytes, so the written picture can be compared exactly.
  std::string Jpeg(const std::vector<ChartPrimitive>&) override { return "JPEG"; }
};

class NoPrinter : public ReportPrinter {
 public:
  // Ignores print and PDF requests, so the print command runs with no printer attached.
  void Print(const std::vector<ReportLine>&, int, const std::string&) override {}
  void SavePdf(const std::vector<ReportLine>&, int, const std::filesystem::path&) override {}
};

struct DocumentsFixture : AppFixture {
  // Connects the four document seams before any test body runs, so every command in these tests
  // uses them.
  DocumentsFixture() { app.UseDocumentSeams(shell, clock, chart, printer); }
  FakeShell shell;
  FixedClock clock;
  FakeChartPicture chart;
  NoPrinter printer;
};

TEST(ImportCommand, AsksForAFileAndImportsItOrLeavesTheWorksheet) {
  TempDir in;
  test::WriteFile(in / "beer.xml",
                  "<RECIPES><RECIPE><NAME>Burton</NAME><BATCH_SIZE>20</BATCH_SIZE><BOIL_TIME>60</BOIL_TIME>"
                  "<EFFICIENCY>75</EFFICIENCY></RECIPE></RECIPES>");
  test::WriteFile(in / "bad.xml",
                  "<RECIPES><RECIPE><NAME>Burton</NAME><BATCH_SIZE>5 gal</BATCH_SIZE></RECIPE></RECIPES>");
  AppFixture f;
  f.dialogs.files = {std::nullopt, in / "bad.xml", in / "beer.xml"};
  std::vector<std::string> before = test::WorksheetSnapshot(f.app.worksheet());
  // The dialog queue answers cancel, then bad.xml, then beer.xml. The first two calls must leave
  // the worksheet unchanged.
  f.app.Zymarta1261Click();
  f.app.Zymarta1261Click();
  EXPECT_EQ(test::WorksheetSnapshot(f.app.worksheet()), before);
  // The import error quotes the value and, on a second line, names the file and the element it
  // came from.
  EXPECT_THAT(f.dialogs.errors, ElementsAre("«5 gal» не является числом\nФайл «bad.xml», элемент <BATCH_SIZE>"));
  f.app.Zymarta1261Click();
  EXPECT_EQ(f.app.worksheet().recipeName.text, "Burton");
  // All three calls asked for a file with the same filter, the cancelled one included.
  EXPECT_THAT(f.dialogs.filters,
              ElementsAre("Файл рецепта (.xml)|*.xml", "Файл рецепта (.xml)|*.xml", "Файл рецепта (.xml)|*.xml"));
}

TEST(PrintCommand, AppendsToThePreviewUntilItIsClosed) {
  DocumentsFixture f;
  PreviewForm& preview = f.app.previewForm();
  // Each print appends a report to the open preview, so two prints give twice the lines. After
  // FormClose the next print starts afresh.
  f.app.btn2saveClick();
  EXPECT_TRUE(preview.shown);
  size_t one = preview.lines().size();
  f.app.btn2saveClick();
  EXPECT_EQ(preview.lines().size(), 2 * one);
  preview.FormClose();
  f.app.btn2saveClick();
  EXPECT_EQ(preview.lines().size(), one);
  EXPECT_TRUE(f.dialogs.errors.empty());

  // A report that stops at the water line is shown as an error; its lines stay, the closed preview stays closed.
  preview.FormClose();
  // An empty hydromodule makes the report fail at the water line.
  f.app.worksheet().hydromodule.text = "";
  f.app.btn2saveClick();
  EXPECT_THAT(f.dialogs.errors, ElementsAre("«» не является числом"));
  EXPECT_FALSE(preview.shown);
  EXPECT_FALSE(preview.lines().empty());
}

TEST(HtmlCommand, WritesThePageAndOpensIt) {
  DocumentsFixture f;
  TempDir out;
  f.dialogs.files = {std::nullopt, out / "page.html"};
  // The chart's element count before the export. A finished export adds exactly one stamp.
  size_t drawn = f.app.mash().chart.size();

  f.app.N15Click();  // cancelled: nothing written, the chart not stamped
  EXPECT_EQ(f.app.mash().chart.size(), drawn);
  EXPECT_TRUE(std::filesystem::is_empty(out.path()));
  EXPECT_TRUE(f.shell.opened.empty());

  f.app.N15Click();
  // The message is streamed only when the check fails, so front() never runs on an empty list.
  EXPECT_TRUE(f.dialogs.errors.empty()) << f.dialogs.errors.front();
  EXPECT_THAT(f.dialogs.filters, ElementsAre("Веб-страница|*.html", "Веб-страница|*.html"));
  EXPECT_THAT(f.dialogs.proposedNames, ElementsAre("Zymarta Rus рус", "Zymarta Rus рус"));
  // The picture goes to temp/ under a name built from the fixed clock's time, and the page refers
  // to it by that full path.
  EXPECT_EQ(test::ReadFile(f.dir / "temp" / "j210801130509.jpg"), "JPEG");
  EXPECT_THAT(test::ReadFile(out / "page.html"), HasSubstr((f.dir / "temp" / "j210801130509.jpg").string()));
  EXPECT_THAT(f.shell.opened, ElementsAre((out / "page.html").string()));
  EXPECT_EQ(f.app.mash().chart.size(), drawn + 1) << "stamped";
}

TEST(HtmlCommand, WithoutAPainterSaysItCannotExport) {
  // A plain AppFixture sets no chart painter, so the export refuses before anything is written.
  AppFixture f;
  TempDir out;
  f.dialogs.files = {out / "page.html"};
  f.app.N15Click();
  ASSERT_EQ(f.dialogs.errors.size(), 1u);
  EXPECT_THAT(f.dialogs.errors[0], HasSubstr("Экспорт в html недоступен"));
  EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}

}  // namespace
}  // namespace zy
