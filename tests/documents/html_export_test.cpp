// The HTML export: the stamp, where the picture goes and how the page refers
// to it, recipe texts shown as text, and what a failure leaves behind. Whole
// pages are compared with golden files in the zymarta-cli tests.

#include "documents/html_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

#include "documents/recipe_document.h"
#include "platform/text_file.h"
#include "platform/user_error.h"
#include "support/app_fixture.h"

namespace zy {
namespace {

using test::AppFixture;
using test::ReadFile;
using test::TempDir;
using ::testing::HasSubstr;
using ::testing::Not;

// Stands in for the chart painter: the "picture" names how many primitives it drew.
class FakeChartPicture : public ChartPicture {
 public:
  std::string Jpeg(const std::vector<ChartPrimitive>& chart) override {
    return "picture of " + std::to_string(chart.size()) + " primitives";
  }
};

std::vector<std::string> PageLines(const std::filesystem::path& page) {
  std::string text = Cp1251ToUtf8(ReadFile(page));
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST(HtmlExport, StampIsYearDayMonthHourMinuteSecond) {
  std::tm local{};
  local.tm_year = 2021 - 1900;
  local.tm_mon = 0;
  local.tm_mday = 8;
  local.tm_hour = 13;
  local.tm_min = 5;
  local.tm_sec = 9;
  local.tm_isdst = -1;
  EXPECT_EQ(ExportStamp(std::chrono::system_clock::from_time_t(std::mktime(&local))), "210801130509");
  EXPECT_TRUE(IsExportStamp("210801130509"));
  for (const char* bad : {"21080113050", "2108011305090", "21O801130509", ""}) EXPECT_FALSE(IsExportStamp(bad)) << bad;
}

TEST(HtmlExport, WritesThePictureInTempAndThePageReferringToIt) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  LoadRecipeDocument(std::filesystem::path(ZY_FIXTURES) / "recipe_every_table_as_saved.xml", 0, w);
  std::filesystem::remove_all(f.dir / "temp");  // created again when missing
  size_t drawn = w.mash().chart.size();
  FakeChartPicture painter;
  TempDir out;

  std::filesystem::path picture = ExportHtmlPage(w, "10", out / "page.html", f.dir.path(), "210801130509", painter);
  EXPECT_EQ(picture, f.dir / "temp" / "j210801130509.jpg");
  // The chart was stamped with the site's name before it was painted, and keeps the stamp.
  EXPECT_EQ(ReadFile(picture), "picture of " + std::to_string(drawn + 1) + " primitives");
  EXPECT_EQ(std::get<ChartText>(w.mash().chart.back()).text, "zymarta.ru");
  std::vector<std::string> lines = PageLines(out / "page.html");
  EXPECT_THAT(lines, ::testing::Contains("<p><img src=\"" + picture.string() + "\"></p>"));
  EXPECT_THAT(lines, ::testing::Contains("<br>Вода на затирание 17.5 л, вода на промывку 18 л<br><br>"));

  // A second export in the same second replaces the picture.
  w.mash().Draw();
  ExportHtmlPage(w, "10", out / "page2.html", f.dir.path(), "210801130509", painter);
  EXPECT_EQ(ReadFile(picture), "picture of " + std::to_string(drawn + 1) + " primitives");
}

TEST(HtmlExport, RecipeTextsShowAsTextNotMarkup) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  w.recipeName.text = "<script>alert(\"R&D\")</script>";
  w.AppendRow(WorksheetTable::Grains, {"", "Pale <b>", "3", "80", "5", "100", "X"});
  w.yeast.text = "US-05 & \"друзья\"";
  w.mash().comment = {"</p><img src=x onerror=alert(1)>", "Ель € и 🍺"};
  FakeChartPicture painter;
  TempDir out;
  ExportHtmlPage(w, "10", out / "page.html", f.dir.path(), "210801130509", painter);
  std::string page = ReadFile(out / "page.html");
  EXPECT_THAT(page, Not(HasSubstr("<script>")));
  EXPECT_THAT(page, Not(HasSubstr("<b>")));
  std::vector<std::string> lines = PageLines(out / "page.html");
  EXPECT_THAT(lines[0], HasSubstr("<title>&lt;script&gt;alert(&quot;R&amp;D&quot;)&lt;/script&gt;</title>"));
  EXPECT_THAT(lines, ::testing::Contains("<tr><td>Pale &lt;b&gt; (цвет: 3 SRM)</td><td>5</td><td>100</td></tr>"));
  EXPECT_THAT(lines, ::testing::Contains("US-05 &amp; &quot;друзья&quot; (aa: 75 %)"));
  EXPECT_THAT(lines, ::testing::Contains("&lt;/p&gt;&lt;img src=x onerror=alert(1)&gt;<br>"));
  // The euro sign is in windows-1251; the mug is written as a reference the browser shows.
  EXPECT_THAT(lines, ::testing::Contains("Ель € и &#127866;<br>"));
}

TEST(HtmlExport, EbcModeAndCommentLines) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  w.colourUnit = ColourUnit::Ebc;
  w.AppendRow(WorksheetTable::Grains, {"", "Pale", "5.9", "80", "5", "100", "X"});
  w.mash().comment = {"раз", "", "три"};
  std::vector<std::string> lines = HtmlPageLines(w, "10", "/tmp/j.jpg");
  EXPECT_EQ(lines[2], "Цвет: 0 EBC<br>");
  EXPECT_EQ(lines[13], "<tr><td>Pale (цвет: 5.9 EBC)</td><td>5</td><td>100</td></tr>");
  EXPECT_THAT(std::vector<std::string>(lines.end() - 5, lines.end() - 1),
              ::testing::ElementsAre("<h3>Комментарий</h3>", "раз<br>", "<br>", "три<br>"));
}

TEST(HtmlExport, AFailureWritesNothingOrKeepsThePicture) {
  AppFixture f;
  RecipeWorksheet& w = f.app.worksheet();
  FakeChartPicture painter;
  TempDir out;
  // The water line cannot be computed: nothing is written, not even the picture.
  w.hydromodule.text = "";
  EXPECT_THROW(ExportHtmlPage(w, "10", out / "page.html", f.dir.path(), "210801130509", painter), NumberFormatError);
  EXPECT_FALSE(std::filesystem::exists(out / "page.html"));
  EXPECT_FALSE(std::filesystem::exists(f.dir / "temp" / "j210801130509.jpg"));

  // The page cannot be written: the picture stays.
  w.hydromodule.text = "4";
  try {
    ExportHtmlPage(w, "10", out / "нет" / "page.html", f.dir.path(), "210801130510", painter);
    ADD_FAILURE() << "no error";
  } catch (const FileError& e) {
    EXPECT_THAT(e.what(), HasSubstr("page.html"));
  }
  EXPECT_TRUE(std::filesystem::exists(f.dir / "temp" / "j210801130510.jpg"));
}

}  // namespace
}  // namespace zy
