// The site recipe window's model against a fake site: its pages, favourites
// and their file, page completion, opening a published recipe, the database
// download and the search form.

#include "site/form2webr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text_file.h"
#include "site/site_fixture.h"
#include "site/site_requests.h"

namespace zy {
namespace {

using test::Route;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class Form2webrTest : public ::testing::Test, public test::SiteFixture {
 protected:
  Form2webr& form() { return app.site().browser(); }
  MemoryWebView& view() { return *static_cast<MemoryWebView*>(&form().view()); }
  std::vector<std::string> Column(const TextGrid& g, int col) {
    std::vector<std::string> cells;
    for (int r = 1; r < g.RowCount(); ++r) cells.push_back(g.Cell(col, r));
    return cells;
  }
  std::string CacheText() { return test::ReadFile(form().CachePath()); }
};

// The default favourites file is compared byte for byte: the expected text is converted to
// windows-1251 and has CRLF line endings, and it holds one favourite with a relative address.
TEST_F(Form2webrTest, TheDefaultFavouritesFileAndTheTableFromIt) {
  EXPECT_EQ(test::ReadFile(dir / "ZyFavourites.xml"),
            Utf8ToCp1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?><zymartarus><!--Zymarta favourites File - "
                         "http://zymarta.ru-->\r\n<favourites><fav><recipename>Жигулевское</recipename><recipeurl>"
                         "recipes/83-zhigulevskoe.html</recipeurl></fav></favourites></zymartarus>\r\n"));
  // RowCount counts the header row too, so 2 means the header plus the single default favourite.
  EXPECT_EQ(form().favourites.RowCount(), 2);
  EXPECT_THAT(Column(form().favourites, 0), ElementsAre("Жигулевское"));
  // Column 2 holds the "X" cell that removes a row when clicked. Column 1, the hidden relative
  // address, is checked in the favourites test below.
  EXPECT_THAT(Column(form().favourites, 2), ElementsAre("X"));
  EXPECT_EQ(form().tabs.itemIndex, static_cast<int>(BrowserTab::Recipes));

  // Clicking the name in column 0 of row 1 opens that favourite. Its relative address is joined to
  // the configured site with one slash.
  form().Grid1favouritesClick(0, 1);
  EXPECT_THAT(view().loads, ElementsAre(app.site().config().site + "/recipes/83-zhigulevskoe.html"));
}

TEST_F(Form2webrTest, AFavouritesFileThatIsNotXmlIsReportedAndKept) {
  test::WriteFile(dir / "ZyFavourites.xml", "<zymartarus><favourites>");
  // A favourites file that is not well-formed XML makes FormCreate report one error under app.Run,
  // which then returns false. The file's bytes are left exactly as written.
  EXPECT_FALSE(app.Run([&] { form().FormCreate(); }));
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(test::ReadFile(dir / "ZyFavourites.xml"), "<zymartarus><favourites>");
  EXPECT_EQ(form().favourites.RowCount(), 2) << "the default list stands in";
}

TEST_F(Form2webrTest, OpeningLoadsTheSitesPagesAndClosingBlanksTheView) {
  // This login holds Cyrillic letters and slashes. The expected user page address shows it
  // percent-encoded, with each slash written as %2F, so the login stays inside one path segment.
  app.settings().Set("login", "Иван/../admin");
  app.site().N25Click();
  app.site().N42Click();
  app.site().N43Click();
  std::string site = app.site().config().site;
  // The three menu clicks together produce these four loads in this order. The user news page is
  // the only one recorded with a " +250ms" suffix.
  EXPECT_THAT(view().loads, ElementsAre(site + "/index.php?action=mobile", site + "/index.php?action=mobile",
                                        site + "/user/%D0%98%D0%B2%D0%B0%D0%BD%2F..%2Fadmin/news/ +250ms",
                                        site + "/index.php?action=mobile"));
  EXPECT_TRUE(form().shown);
  EXPECT_EQ(form().tabs.itemIndex, static_cast<int>(BrowserTab::Favourites));
  EXPECT_EQ(form().caption.text, "Рецепты с сайта zymarta.ru. Идет загрузка...");

  // Both buttons are switched on by hand, so that closing can be seen to switch them off again.
  form().openRecipe.enabled = form().addFavourite.enabled = true;
  form().FormClose();
  EXPECT_EQ(view().loads.back(), "about:blank");
  EXPECT_FALSE(form().openRecipe.enabled || form().addFavourite.enabled || form().shown);
  // The address depends on the greeting. The guest greeting yields the site's registration page,
  // and a named user's greeting yields nothing.
  EXPECT_EQ(app.site().N38Address("Привет, Гость!"), site + "/index.php?do=register");
  EXPECT_EQ(app.site().N38Address("Привет, Иван!"), std::nullopt);
}

// Page completion reads the page again: its title, its recipe link, and
// nothing changed when that fails.
TEST_F(Form2webrTest, ACompletedPageGivesTheTitleAndTheRecipeLink) {
  Route recipe;
  // Only the first h2 is read; the h1 is skipped. The entities are folded in, so
  // "&NBSP;&nbsp;&nbsp;&bull;&nbsp;&nbsp;&nbsp;" becomes " - " in the expected title "Жигулевское
  // - Лагер".
  recipe.body =
      "<h1>Сайт</h1><h2>Жигулевское&NBSP;&nbsp;&nbsp;&bull;&nbsp;&nbsp;&nbsp;Лагер</h2>"
      "<a href=\"https://files.zymarta.ru/recipes/r210108143005.xml\">скачать</a><h2>другое</h2>";
  Route noTitle;
  // This page has no h2, so completing it must leave the previous title and link as they were,
  // even though it contains the same file address.
  noTitle.body = "<p>без заголовка https://files.zymarta.ru/recipes/r210108143005.xml</p>";
  Route noLink;
  // The title is found here, but neither address counts as a recipe link. One has letters where
  // the digits go, and the other is one digit shorter than the valid twelve-digit link. So the
  // address is cleared and both buttons go off.
  noLink.body =
      "<h2>Статья</h2> https://files.zymarta.ru/recipes/rFAKE.xml https://files.zymarta.ru/recipes/r21010814300.xml";
  Route broken;
  broken.status = 500;
  test::FakeSite pages(dir.path(),
                       {{"/recipe", recipe}, {"/untitled", noTitle}, {"/article", noLink}, {"/broken", broken}});
  Use(&pages, nullptr);
  app.site().config().files = "https://files.zymarta.ru";  // told apart from the site
  std::string link = "https://files.zymarta.ru/recipes/r210108143005.xml";

  // The rows run in order, and each row's expectations depend on what the previous row left
  // behind. For example, both /broken rows expect exactly the state set by the step before them.
  struct Step {
    std::string path;
    std::string title, address;
    bool enabled;
  } steps[] = {
      {"/recipe", "Жигулевское - Лагер", link, true},
      {"/untitled", "Жигулевское - Лагер", link, true},
      {"/broken", "Жигулевское - Лагер", link, true},
      {"/article", "Статья", "", false},
      {"/broken", "Статья", "", false},
  };
  for (const Step& s : steps) {
    // The caption is reset before every completion. Completion must then set the plain caption
    // whatever text it held before.
    form().caption.text = "…. Идет загрузка...";
    form().WebBrowser1DocumentComplete(pages.address() + s.path);
    EXPECT_EQ(form().caption.text, "Рецепты с сайта zymarta.ru") << s.path;
    EXPECT_EQ(form().pageTitle, s.title) << s.path;
    EXPECT_EQ(form().recipeAddress, s.address) << s.path;
    EXPECT_EQ(form().openRecipe.enabled, s.enabled) << s.path;
    EXPECT_EQ(form().addFavourite.enabled, s.enabled) << s.path;
  }
  // Completing a file: address triggers no request. The count also shows that each of the five
  // steps, the 500 answers included, made exactly one request.
  form().WebBrowser1DocumentComplete("file:///etc/passwd");
  EXPECT_EQ(pages.Requests().size(), std::size(steps)) << "only web pages are read again";
  // A page that answers 500 during completion shows no error dialog; it only leaves the earlier
  // state in place.
  EXPECT_THAT(dialogs.errors, IsEmpty());
}

TEST_F(Form2webrTest, FavouritesAreAddedAndRemovedInTheFile) {
  form().pageTitle = "Светлое";
  view().current = app.site().config().site + "/recipes/12-svetloe.html";
  // Clicking the X of the only default favourite removes it, so only the header row remains.
  form().Grid1favouritesClick(2, 1);
  EXPECT_EQ(form().favourites.RowCount(), 1) << "only the header is left";
  // Jnrhs1Click adds the current page under pageTitle. It stores the address relative to the
  // configured site, such as "recipes/12-svetloe.html".
  form().Jnrhs1Click();
  form().pageTitle = "Тёмное";
  // The scheme and host are in capitals here, yet the address is still recognised as the site's.
  // It is stored as the relative "recipes/13-tjomnoe.html".
  view().current = "HTTPS://ZYMARTA.RU/recipes/13-tjomnoe.html";
  form().Jnrhs1Click();
  EXPECT_THAT(Column(form().favourites, 0), ElementsAre("Светлое", "Тёмное"));
  EXPECT_THAT(Column(form().favourites, 1), ElementsAre("recipes/12-svetloe.html", "recipes/13-tjomnoe.html"));

  // FormCreate rereads the favourites file. The two rows surviving the reload show that each
  // addition was written to disk.
  form().FormCreate();  // the file as it now stands
  EXPECT_THAT(Column(form().favourites, 1), ElementsAre("recipes/12-svetloe.html", "recipes/13-tjomnoe.html"));
  // This removes "Светлое", the first row. The reload that follows shows that only the removal
  // reached the file, and that the click on column 1 changed nothing.
  form().Grid1favouritesClick(2, 1);
  form().Grid1favouritesClick(1, 1);  // the hidden address column does nothing
  form().FormCreate();
  EXPECT_THAT(Column(form().favourites, 0), ElementsAre("Тёмное"));
  EXPECT_THAT(Column(form().favourites, 2), ElementsAre("X"));
}

TEST_F(Form2webrTest, OpeningAPublishedRecipeReadsItFromTheFileHost) {
  Route file;
  // The fixture recipe is stored as windows-1251 bytes. It is converted to UTF-8 text and served
  // with a windows-1251 charset.
  file.body = Cp1251ToUtf8(test::ReadFile(test::kFixtureRecipe));
  file.charset = "windows-1251";
  Route missing;
  missing.status = 404;
  test::FakeSite site(dir.path(), {{"/recipes/r210108143005.xml", file}, {"/recipes/r999999999999.xml", missing}});
  Use(&site, nullptr);
  form().shown = true;

  form().recipeAddress = site.address() + "/recipes/r999999999999.xml";
  // A 404 makes N3Click fail with one error whose text contains the status. The worksheet keeps
  // its recipe, as the name check on the next lines shows.
  EXPECT_FALSE(app.Run([&] { form().N3Click(); }));
  EXPECT_THAT(dialogs.errors, ElementsAre(HasSubstr("404")));
  EXPECT_TRUE(form().shown) << "the window stays after a failure";
  // The expected name holds "&", "<" and ">". A match after loading therefore shows these
  // characters came through the XML intact.
  EXPECT_NE(app.worksheet().recipeName.text, "Янтарный эль & <Mittelfrüh>");

  form().recipeAddress = site.address() + "/recipes/r210108143005.xml";
  // A successful open fills the worksheet from the file, with its name and two grain rows, and
  // then hides the window.
  EXPECT_TRUE(app.Run([&] { form().N3Click(); }));
  EXPECT_EQ(app.worksheet().recipeName.text, "Янтарный эль & <Mittelfrüh>");
  EXPECT_EQ(app.worksheet().IngredientRows(WorksheetTable::Grains), 2);
  EXPECT_FALSE(form().shown);
}

TEST_F(Form2webrTest, APublishedRecipeReplacesUnsavedChangesOnlyWhenTheBrewerSaysSo) {
  Route file;
  file.body = Cp1251ToUtf8(test::ReadFile(test::kFixtureRecipe));
  file.charset = "windows-1251";
  test::FakeSite site(dir.path(), {{"/recipes/r210108143005.xml", file}});
  Use(&site, nullptr);
  form().shown = true;
  form().recipeAddress = site.address() + "/recipes/r210108143005.xml";
  // One spinner click on the boil time is enough to mark the recipe as modified.
  app.Run([&] { app.worksheet().SpinnerClick(Field::BoilTime, true); });
  ASSERT_TRUE(app.RecipeModified());
  std::string kept = app.worksheet().recipeName.text;

  // With Cancel as the answer, the question names the current recipe in «». The recipe and the
  // window both stay, yet the run still counts as a success.
  dialogs.choices = {UserDialogs::Answer::Cancel};
  EXPECT_TRUE(app.Run([&] { form().N3Click(); }));
  EXPECT_THAT(dialogs.questions, ElementsAre("Сохранить изменения в рецепте «" + kept + "»?"));
  EXPECT_EQ(app.worksheet().recipeName.text, kept);
  EXPECT_TRUE(form().shown);

  // With No as the answer, the published recipe replaces the unsaved one without saving it.
  // Afterwards the recipe is no longer marked as modified.
  dialogs.choices = {UserDialogs::Answer::No};
  EXPECT_TRUE(app.Run([&] { form().N3Click(); }));
  EXPECT_EQ(app.worksheet().recipeName.text, "Янтарный эль & <Mittelfrüh>");
  EXPECT_FALSE(app.RecipeModified());
}

TEST_F(Form2webrTest, TheDatabaseDownloadFillsTheCacheAndSearches) {
  Route database;
  // The download holds one valid JSON record line followed by a line of junk. The junk is dropped
  // without any error dialog.
  database.body =
      "{\"name\": \"Эль\", \"style\": \"Mild\", \"litr\": 20, \"srm\": 6.30, \"ibu\": 25, \"np\": 12, "
      "\"kp\": 3, \"al\": 4.9, \"views\": 10, \"brew\": 1, \"url\": \"https://zymarta.ru/recipes/1.html\"}\n"
      "мусор\n";
  test::FakeSite site(dir.path(), {{"/json.html", database}});
  Use(&site, nullptr);
  form().Button2Click();
  EXPECT_THAT(dialogs.errors, IsEmpty());
  EXPECT_EQ(form().results.RowCount(), 3) << "header, the match, one empty row";
  // Column 3 keeps "6.30" exactly as the download wrote it, not reformatted as a number. The empty
  // trailing row gives "".
  EXPECT_THAT(Column(form().results, 3), ElementsAre("6.30", ""));
  EXPECT_EQ(form().results.Cell(0, 0), "Название (Нажмите на название чтобы открыть!)");

  form().GridSearch1Click(0, 1);
  EXPECT_THAT(view().loads, ElementsAre("https://zymarta.ru/recipes/1.html"));
  // A click on the empty trailing row opens nothing, so the list of loads stays at one.
  form().GridSearch1Click(0, 2);  // the empty row
  EXPECT_EQ(view().loads.size(), 1u);

  // A first minimum of 7 rules out the only record, leaving the header and the empty row.
  form().minimum[0].text = "7";
  form().Button3Click();
  EXPECT_EQ(form().results.RowCount(), 2);
  form().style.text = "Mild";
  // Button4Click puts the checked bounds and the style back to their defaults and searches again.
  // The minimum becomes 0, and the maxima become 1000, or 10000 for the volume. The record then
  // matches once more.
  form().Button4Click();
  EXPECT_EQ(form().minimum[0].text, "0");
  EXPECT_EQ(form().maximum[5].text, "10000") << "the volume's maximum";
  EXPECT_EQ(form().maximum[0].text, "1000");
  EXPECT_EQ(form().style.text, "");
  EXPECT_EQ(form().results.RowCount(), 3);
}

TEST_F(Form2webrTest, AFailedDownloadLeavesTheCacheAsItWas) {
  Route broken;
  broken.status = 500;
  Route slow;
  slow.delay = 4;
  test::FakeSite site(dir.path(), {{"/json.html", broken}});
  test::FakeSite silent(dir.path(), {{"/json.html", slow}});
  // A cache file written beforehand makes it possible to see that no failed download overwrites
  // it.
  test::WriteFile(form().CachePath(), "{\"name\": \"прежний\"}\n");
  for (std::string address :
       {site.address(), silent.address(), "http://127.0.0.1:" + std::to_string(test::UnusedPort())}) {
    app.site().config().site = address;
    // The errors are cleared for each address, so each failure is counted on its own.
    dialogs.errors.clear();
    EXPECT_FALSE(app.Run([&] { form().Button2Click(); })) << address;
    EXPECT_EQ(dialogs.errors.size(), 1u) << address;
    EXPECT_EQ(CacheText(), "{\"name\": \"прежний\"}\n") << address;
  }
}

TEST_F(Form2webrTest, TheSearchWithoutACacheFileOrWithAnEmptyOne) {
  std::filesystem::remove(form().CachePath());
  // With the cache file deleted, the search fails with an error whose text contains "sea.rch".
  EXPECT_FALSE(app.Run([&] { form().Button3Click(); }));
  EXPECT_THAT(dialogs.errors, ElementsAre(HasSubstr("sea.rch")));
  app.Close();  // empties the cache
  EXPECT_TRUE(app.Run([&] { form().Button3Click(); }));
  // Searching an empty cache succeeds and gives just the header and the empty row.
  EXPECT_EQ(form().results.RowCount(), 2);
}

// KeyPress receives the box name, the box's current text and the key. It returns the character to
// enter, or kKeyRefused.
TEST_F(Form2webrTest, TheBoundBoxesTakeDigitsAndOneSeparator) {
  struct Case {
    std::string_view box, kept;
    char32_t key, entered;
  } cases[] = {
      {"Edit1srmmin", "1", ',', '.'},
      {"Edit1srmmax", "1.5", '.', kKeyRefused},
      {"Edit1brewmax", "", 'x', kKeyRefused},
      {"Edit1litrmax", "", '7', '7'},
      {"Edit1npmin", "1", kKeyEnter, kKeyRefused},
      {"CBstyles", "", 'x', 'x'},
  };
  // In order, the cases show: a comma typed into a bound becomes a point; a second separator is
  // refused; a letter is refused; a digit is accepted; Enter is refused in a bound box; and the
  // style box accepts any key.
  for (const Case& c : cases) EXPECT_EQ(form().KeyPress(c.box, c.kept, c.key), c.entered) << c.box << " " << c.kept;
}

// ReadSiteConfig takes defaults for absent keys without writing them into the settings. Values
// that are set override the defaults, except a "sitefiles" value that is not a web address: it
// keeps its default and is named in the problem text.
TEST(SiteConfig, SettingsOverrideTheDefaultsAndABadAddressKeepsItsDefault) {
  test::AppFixture f;
  SettingsDocument& s = f.app.settings();
  std::string problem;
  SiteConfig defaults = ReadSiteConfig(s, problem);
  EXPECT_EQ(defaults.site, "https://zymarta.ru");
  EXPECT_EQ(problem, "");
  EXPECT_FALSE(s.Has("siteurl")) << "absent keys are not added";

  s.Set("siteurl", "http://127.0.0.1:8080");
  s.Set("siteftp", "127.0.0.1:2121");
  s.Set("siteguestlogin", "guest");
  s.Set("sitefiles", "javascript:alert(1)");
  SiteConfig c = ReadSiteConfig(s, problem);
  EXPECT_EQ(c.site, "http://127.0.0.1:8080");
  EXPECT_EQ(c.ftp, "127.0.0.1:2121");
  EXPECT_EQ(c.guestLogin, "guest");
  EXPECT_EQ(c.files, "https://zymarta.ru");
  EXPECT_THAT(problem, HasSubstr("sitefiles"));

  s.Set("siteurl", "https://zymarta.ru/path");
  s.Set("siteftp", "ftp://zymarta.ru");
  problem.clear();
  c = ReadSiteConfig(s, problem);
  EXPECT_EQ(c.site, "https://zymarta.ru");
  EXPECT_EQ(c.ftp, "zymarta.ru");
}

}  // namespace
}  // namespace zy
