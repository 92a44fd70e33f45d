// Sharing a recipe: the stamp, the story's texts, and the whole exchange with a
// fake site and FTP server — every request field for field, each failure with
// its message, and the temporary recipe file gone whatever happened.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/site_address.h"
#include "platform/text_file.h"
#include "site/recipe_sharing.h"
#include "site/site_fixture.h"
#include "site/site_requests.h"

namespace zy {
namespace {

using test::Route;
using test::SiteFixture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The form token that the fake form page holds in its hidden user_hash input. The story post must
// send it back unchanged.
const std::string kToken = "0123456789abcdef0123456789abcdef01234567";

// The fixed clock makes the stamp the same on every run. The same kStamp names the uploaded r… and
// j… files below.
TEST(ShareStamp, YearDayMonthHourMinuteSecond) { EXPECT_EQ(ShareStamp(test::FixedClock().Now()), test::kStamp); }

TEST(RestName, ByWholeDegrees) {
  struct Case {
    int temperature;
    std::string_view name;
  } cases[] = {{34, ""},
               {35, "(кислотная пауза)"},
               {45, "(кислотная пауза)"},
               {46, "(белковая пауза)"},
               {59, "(белковая пауза)"},
               {60, "(осахаривание бета-амилаза)"},
               {67, "(осахаривание бета-амилаза)"},
               {68, "(осахаривание альфа-амилаза)"},
               {72, "(осахаривание альфа-амилаза)"},
               {73, ""},
               {75, ""},
               {76, "(меш-аут)"},
               {78, "(меш-аут)"},
               {79, ""}};
  // Each band's edges are tested on both sides: 35–45, 46–59, 60–67, 68–72 and 76–78. The 73–75
  // gap and the temperatures outside the bands give "".
  for (const Case& c : cases) EXPECT_EQ(RestName(c.temperature), c.name) << c.temperature;
}

TEST(SearchName, CutBeforeTheFirstBlankHyphenBlank) {
  // Only a hyphen with two blanks on each side is a cut. A single-spaced hyphen stays in the name,
  // and a later cut is ignored once the first one applies.
  EXPECT_EQ(SearchName("Pilsner  -  Malt"), "Pilsner");
  EXPECT_EQ(SearchName("Pilsner - Malt"), "Pilsner - Malt");
  EXPECT_EQ(SearchName("Munich  -  Basis  -  Germany"), "Munich");
}

// The figures the site receives beside the story, for colours and styles the
// site treats specially.
TEST(ComposeShare, TheSitesFiguresFromTheDisplayedValues) {
  // Cases with an empty json or search only check the colour index and tags. The index rounds half
  // to even: 12.5 gives 12 and 13.5 gives 14. EBC is divided by 1.97, so 30 EBC gives srm 15.2 and
  // index 15. The search spans each value's floor to floor plus one, such as 6 to 7 for srm 6.3.
  // An empty style is sent as "no" in the json and as '' in the search.
  struct Case {
    std::string colour;
    ColourUnit unit;
    std::string style;
    std::string_view json, search, colourIndex;
  } cases[] = {
      {"6.3", ColourUnit::Srm, "Saison",
       R"("srm": 6.3, "ibu": 25, "np": 12.4, "kp": 3.1, "al": 4.9, "litr": 20, "style": "Saison",)",
       "gosearch(6,7,25,25,12,13,3,4,4,5,'Saison')", "6"},
      {"12.5", ColourUnit::Srm, "",
       R"("srm": 12.5, "ibu": 25, "np": 12.4, "kp": 3.1, "al": 4.9, "litr": 20, "style": "no",)",
       "gosearch(12,13,25,25,12,13,3,4,4,5,'')", "12"},
      {"13.5", ColourUnit::Srm, "Mild", "", "", "14"},
      {"41", ColourUnit::Srm, "Mild", "", "", "41"},
      {"41.2", ColourUnit::Srm, "Mild", "", "", "41"},
      {"30", ColourUnit::Ebc, "Mild",
       R"("srm": 15.2, "ibu": 25, "np": 12.4, "kp": 3.1, "al": 4.9, "litr": 20, "style": "Mild",)",
       "gosearch(15,16,25,25,12,13,3,4,4,5,'Mild')", "15"},
      {"80.5", ColourUnit::Ebc, "Mild", "", "", "41"},
  };
  for (const Case& c : cases) {
    ShareInputs in;
    in.colour = c.colour;
    in.unit = c.unit;
    in.style = c.style;
    in.ibu = "25";
    in.ogPlato = "12.4";
    in.fgPlato = "3.1";
    in.abv = "4.9";
    in.batch = in.workingVolume = "20";
    in.hydromodule = in.boilTime = in.trubLoss = in.boilOffRate = "0";
    ShareTexts t = ComposeShare(in, DefaultSiteConfig(), "210108143005");
    if (!c.json.empty()) EXPECT_EQ(t.json, c.json) << c.colour;
    if (!c.search.empty()) EXPECT_EQ(t.search, c.search) << c.colour;
    EXPECT_EQ(t.colourIndex, c.colourIndex) << c.colour;
    EXPECT_EQ(t.tags, c.style);
  }
}

TEST(StoryFields, TheFormInTheSitesOrder) {
  ShareTexts t{"Эль", "short", "full", "json", "search", "12", "Mild"};
  HttpFields fields = StoryFields(t, kToken);
  // The title is percent-encoded as UTF-8, the square brackets are encoded as %5B and %5D, and the
  // token goes last.
  EXPECT_EQ(EncodeHtmlForm(fields),
            "title=%D0%AD%D0%BB%D1%8C&catlist%5B%5D=2&short_story=short&full_story=full&xfield%5Bjson%5D=json&"
            "xfield%5Bsearch%5D=search&xfield%5Bcolor%5D=12&tags=Mild&allow_comm=1&allow_main=1&approve=1&"
            "allow_rating=1&add=&mod=addnews&user_hash=" +
                kToken);
}

class SharingTest : public ::testing::Test, public SiteFixture {
 protected:
  // Each sharing test starts from the fixture recipe. Its mash comment has an empty middle line,
  // which the story texts must carry through.
  SharingTest() {
    OpenFixtureRecipe();
    app.mash().comment = {"Первая строка", "", "Последняя"};
  }
  // The site as it works: a login that redirects and sets the session, and a
  // form that holds its token only for that session.
  static std::map<std::string, Route> WorkingSite() {
    Route login;
    login.status = 302;
    login.headers = {{"Location", "/"}};
    login.cookie = "dle_user_id=7";
    Route root;
    root.body = "<html>главная</html>";
    Route form;
    form.body = "<form><input type=\"hidden\" name=\"user_hash\" value=\"" + kToken + "\"></form>";
    form.needCookie = "dle_user_id=7";
    form.charset = "windows-1251";
    form.headers = {{"Content-Type", "text/html; charset=windows-1251"}};
    Route story;
    story.body = "ok";
    // The routes are keyed by path, and the story post's key includes its query string.
    return {{"/index.php", login}, {"/", root}, {"/addnews.html", form}, {"/index.php?do=addnews", story}};
  }
  bool TemporaryRecipeLeft() const {
    // The temporary recipe is named "r" plus the stamp plus ".xml" in the temporary directory, the
    // same name it is given on the FTP server.
    return std::filesystem::exists(temp / ("r" + std::string(test::kStamp) + ".xml"));
  }
};

TEST_F(SharingTest, TheStorysTextsForARecipeWithEveryTable) {
  ShareInputs in = ShareInputsOf(app.worksheet());
  // Trub loss, boil-off and the controller line are given fixed values here, so the golden text
  // does not take them from the app's settings.
  in.trubLoss = "1.5";
  in.boilOffRate = "10";
  in.textLine = "Yantarnyy el,3,67,72,78,60,20,5,60,2,60,10;";
  ShareTexts t = ComposeShare(in, DefaultSiteConfig(), std::string(test::kStamp));
  // Regenerate with ZY_UPDATE_GOLDEN=1 and read the diff.
  test::ExpectGolden("title=" + t.title + "\n--\n" + t.shortStory + "\n--\n" + t.fullStory + "\n--\n" + t.json +
                         "\n--\n" + t.search + "\n--\n" + t.colourIndex + "\n--\n" + t.tags + "\n",
                     "share_every_table.txt");
}

TEST_F(SharingTest, UploadsBothFilesLogsInFetchesTheTokenAndPostsTheStory) {
  test::FakeSite site(dir.path(), WorkingSite());
  test::FakeFtp ftp(dir.path(), "uploader", "ftp-secret");
  Use(&site, &ftp);
  app.settings().Set("login", "Иван Пивоваров");
  credentials.Write("пароль & соль");
  // The uploaded recipe must match these bytes exactly.
  std::string recipe = RecipeDocumentBytes(app.worksheet());

  app.Run([&] { app.site().N19Click(); });
  EXPECT_THAT(dialogs.errors, IsEmpty());
  EXPECT_THAT(dialogs.messages, IsEmpty()) << "nothing is shown on success";

  std::string stamp(test::kStamp);
  EXPECT_EQ(test::ReadFile(ftp.home() / ("r" + stamp + ".xml")), recipe);
  std::string picture = test::ReadFile(ftp.home() / ("j" + stamp + ".jpg"));
  EXPECT_THAT(picture, HasSubstr("ending " + std::string(kSiteDomain))) << "the chart carries the site's name";
  // The picture is left in the temporary directory, while the recipe file written there is
  // removed.
  EXPECT_EQ(test::ReadFile(temp / ("j" + stamp + ".jpg")), picture) << "the picture stays behind";
  EXPECT_FALSE(TemporaryRecipeLeft());

  std::vector<test::SiteRequest> seen = site.Requests();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].method + " " + seen[0].path, "POST /index.php");
  // The login body is form-encoded: blanks become "+", and the "&" in the password becomes %26, so
  // it cannot split a field.
  EXPECT_EQ(seen[0].body,
            "login_name=%D0%98%D0%B2%D0%B0%D0%BD+%D0%9F%D0%B8%D0%B2%D0%BE%D0%B2%D0%B0%D1%80%D0%BE%D0%B2&"
            "login_password=%D0%BF%D0%B0%D1%80%D0%BE%D0%BB%D1%8C+%26+%D1%81%D0%BE%D0%BB%D1%8C&login=submit");
  EXPECT_EQ(seen[1].method + " " + seen[1].path, "GET /") << "the login's redirect is followed";
  EXPECT_EQ(seen[2].method + " " + seen[2].path, "GET /addnews.html");
  EXPECT_EQ(seen[3].method + " " + seen[3].path, "POST /index.php?do=addnews");

  // The expected story is rebuilt from the same inputs the sharing uses. Trub loss is "0", the
  // boil-off comes from the settings form, and the controller line is shown only after
  // Mashtron1Click, so that click must come before the line is read.
  ShareInputs in = ShareInputsOf(app.worksheet());
  in.trubLoss = "0";
  in.boilOffRate = app.settingsForm().boilOff.text;
  app.Mashtron1Click();  // the export window shows the controller's line
  in.textLine = app.controllerForm().line.text;
  EXPECT_EQ(seen[3].body, EncodeHtmlForm(StoryFields(ComposeShare(in, app.site().config(), stamp), kToken)));

  // Every request carries the same browser headers and the site root as Referer. Only the first
  // request, the login, is sent without the session cookie that the login set.
  for (size_t i = 0; i < seen.size(); ++i) {
    std::map<std::string, std::string>& h = seen[i].headers;
    EXPECT_THAT(h["User-Agent"], HasSubstr("YaBrowser/17.1.0.2034")) << i;
    EXPECT_EQ(h["Accept"], "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,*/*;q=0.8") << i;
    EXPECT_EQ(h["Accept-Language"], "ru-RU,ru;q=0.9,en;q=0.8") << i;
    EXPECT_EQ(h["Accept-Charset"], "windows-1251,utf-8;q=0.7,*;q=0.7") << i;
    EXPECT_EQ(h["Connection"], "keep-alive") << i;
    EXPECT_EQ(h["Referer"], site.address() + "/") << i;
    EXPECT_EQ(h["Cookie"], i == 0 ? "" : "dle_user_id=7") << i;
  }
  // Only the two POSTs, the login and the story, declare a form Content-Type.
  for (size_t i : {0u, 3u}) EXPECT_EQ(seen[i].headers["Content-Type"], "application/x-www-form-urlencoded");
}

TEST_F(SharingTest, WithoutAStoredLoginOrPasswordTheGuestAccountLogsIn) {
  struct Case {
    std::string login;
    std::optional<std::string> password;
  } cases[] = {{"", "пароль"}, {"brewer", std::nullopt}, {"brewer", ""}};
  for (const Case& c : cases) {
    test::FakeSite site(dir.path(), WorkingSite());
    test::FakeFtp ftp(dir.path(), "uploader", "ftp-secret");
    Use(&site, &ftp);
    app.settings().Set("login", c.login);
    credentials.Write(c.password.value_or(""));
    app.Run([&] { app.site().N19Click(); });
    ASSERT_FALSE(site.Requests().empty());
    // The expected body joins the guest values without encoding them. This holds only while the
    // configured guest login and password need no escaping.
    EXPECT_EQ(site.Requests()[0].body, "login_name=" + app.site().config().guestLogin +
                                           "&login_password=" + app.site().config().guestPassword + "&login=submit")
        << c.login;
  }
  EXPECT_THAT(dialogs.errors, IsEmpty());
}

// Each way the sharing can fail ends it with the transport's own text; steps
// done stay done, and the temporary recipe file is gone.
TEST_F(SharingTest, EachFailureEndsTheSharingWithItsMessageAndRemovesTheRecipeFile) {
  struct Case {
    std::string name;
    bool ftpUp = true;
    std::string ftpPassword = "ftp-secret";
    bool siteUp = true;
    std::string broken;  // the route answering 500, or losing its token, or never answering
    enum { Status500, NoToken, Silent, None } how = None;
    std::string error;
    std::vector<std::string> requests;  // method and path of what the site received
  } cases[] = {
      {"ftp refused", false, "ftp-secret", true, "", Case::None, "127.0.0.1", {}},
      {"ftp login refused", true, "wrong", true, "", Case::None, "Access denied", {}},
      {"site refused", true, "ftp-secret", false, "", Case::None, "127.0.0.1", {}},
      {"login 500", true, "ftp-secret", true, "/index.php", Case::Status500, "500", {"POST /index.php"}},
      {"form 500",
       true,
       "ftp-secret",
       true,
       "/addnews.html",
       Case::Status500,
       "500",
       {"POST /index.php", "GET /", "GET /addnews.html"}},
      {"no token",
       true,
       "ftp-secret",
       true,
       "/addnews.html",
       Case::NoToken,
       "нет ключа формы",
       {"POST /index.php", "GET /", "GET /addnews.html"}},
      {"time-out",
       true,
       "ftp-secret",
       true,
       "/addnews.html",
       Case::Silent,
       "imed out",
       {"POST /index.php", "GET /", "GET /addnews.html"}},
  };
  for (const Case& c : cases) {
    std::map<std::string, Route> routes = WorkingSite();
    // Only the route named in "broken" is changed; every other route behaves as the working site
    // does.
    if (c.how == Case::Status500) routes[c.broken].status = 500;
    if (c.how == Case::NoToken) routes[c.broken].body = "<form>вход не выполнен</form>";
    if (c.how == Case::Silent) routes[c.broken].delay = 4;
    std::optional<test::FakeSite> site;
    if (c.siteUp) site.emplace(dir.path(), routes);
    std::optional<test::FakeFtp> ftp;
    if (c.ftpUp) ftp.emplace(dir.path(), "uploader", c.ftpPassword);
    Use(site ? &*site : nullptr, ftp ? &*ftp : nullptr);
    SiteConfig& config = app.site().config();
    if (!c.siteUp) config.site = "http://127.0.0.1:" + std::to_string(test::UnusedPort());
    if (!c.ftpUp) config.ftp = "127.0.0.1:" + std::to_string(test::UnusedPort());
    // The client always sends the correct FTP password. The "wrong" case changes the password the
    // server expects instead.
    config.ftpPassword = "ftp-secret";
    dialogs.errors.clear();

    auto started = std::chrono::steady_clock::now();
    app.Run([&] { app.site().N19Click(); });
    // The silent route delays its answer by 4. Ending in under four seconds shows the sharing gave
    // up on its own time-out, before the answer came.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4)) << c.name << ": within its time-out";
    ASSERT_EQ(dialogs.errors.size(), 1u) << c.name;
    EXPECT_THAT(dialogs.errors[0], HasSubstr(c.error)) << c.name;
    EXPECT_FALSE(TemporaryRecipeLeft()) << c.name;
    // The site's request list is checked only when the site is up. The FTP cases show it received
    // nothing, so both uploads come before the login.
    if (site) {
      std::vector<std::string> seen;
      for (const test::SiteRequest& r : site->Requests()) seen.push_back(r.method + " " + r.path);
      EXPECT_EQ(seen, c.requests) << c.name;
    }
  }
}

TEST_F(SharingTest, AValueThatIsNotANumberStopsBeforeAnythingIsSent) {
  test::FakeSite site(dir.path(), WorkingSite());
  test::FakeFtp ftp(dir.path(), "uploader", "ftp-secret");
  Use(&site, &ftp);
  app.worksheet().boilTime.text = "час";
  app.Run([&] { app.site().N19Click(); });
  // The unreadable boil time is caught before any upload or request: the FTP home stays empty and
  // no temporary recipe is left behind.
  EXPECT_THAT(dialogs.errors, ElementsAre("«час» не является числом"));
  EXPECT_THAT(site.Requests(), IsEmpty());
  EXPECT_TRUE(std::filesystem::is_empty(ftp.home()));
  EXPECT_FALSE(TemporaryRecipeLeft());
}

TEST_F(SharingTest, ATemporaryDirectoryThatCannotBeWrittenStopsTheSharing) {
  // A temporary directory that does not exist ends the sharing with one error that names it.
  app.site().SetTemporaryDirectory(dir / "нет такой папки");
  app.Run([&] { app.site().N19Click(); });
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_THAT(dialogs.errors[0], HasSubstr("нет такой папки"));
}

// --- The question after saving ----------------------------------------------

TEST_F(SharingTest, AfterSavingTheQuestionFollowsTheSetting) {
  struct Case {
    std::optional<std::string> setting;  // nothing: no element
    std::optional<bool> answer;          // nothing: no question expected
  } cases[] = {{std::nullopt, false}, {"true", false}, {"false", std::nullopt}, {"TRUE", std::nullopt}, {"true", true}};
  for (const Case& c : cases) {
    std::optional<test::FakeSite> site;
    std::optional<test::FakeFtp> ftp;
    // The site and FTP server are started only for the Yes case, the only case where requests are
    // expected.
    if (c.answer == true) {
      site.emplace(dir.path(), WorkingSite());
      ftp.emplace(dir.path(), "uploader", "ftp-secret");
      Use(&*site, &*ftp);
    }
    if (c.setting) {
      app.settings().Set("recipesite", *c.setting);
    } else {
      std::vector<std::string> lines = DefaultSettingsLines();
      lines[2].erase(lines[2].find("<recipesite>"), std::string_view("<recipesite>true</recipesite>").size());
      WriteCp1251Lines(app.settings().file(), lines);
      app.settings().Load();
      ASSERT_FALSE(app.settings().Has("recipesite"));
    }
    dialogs.questions.clear();
    dialogs.messages.clear();
    if (c.answer) dialogs.answers.push_back(*c.answer);
    // Every save takes its file name from the dialog queue, so one name is queued per case.
    dialogs.files.push_back(dir / "saved.xml");
    app.Button2Click();
    if (c.answer) {
      EXPECT_THAT(dialogs.questions, ElementsAre("Поделиться рецептом на сайте zymarta.ru"));
    } else {
      EXPECT_THAT(dialogs.questions, IsEmpty()) << c.setting.value_or("(absent)");
    }
    EXPECT_EQ(dialogs.messages, c.answer == false ? std::vector<std::string>{"Жадина!"} : std::vector<std::string>{});
    // A Yes answer runs the whole exchange with the site: the login, the root, the form and the
    // story, four requests in all.
    if (site) EXPECT_EQ(site->Requests().size(), 4u) << "Yes shares";
    EXPECT_THAT(dialogs.errors, IsEmpty());
  }
}

}  // namespace
}  // namespace zy
