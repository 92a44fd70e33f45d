// The site's windows in the desktop program, with real message boxes answered
// as a person would, against a fake site and FTP server on 127.0.0.1: every
// exchange waits off the windows' thread with the asking window disabled, the
// news arrives after the start, and the recipe window works without its
// browser engine (which the widget tests never build).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "documents/recipe_document.h"
#include "support/site_peers.h"
#include "ui/qt_seams.h"
#include "ui_test_support.h"

namespace zy::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Builds a full ui::Desktop with real QtDialogs and a BoxAnswerer, points its site settings at
// FakeSite and FakeFtp servers on the loopback address, and drives menu actions and buttons.
// Exchanges with the site run through desktop.runner; the tests poll Busy() with
// QTRY_VERIFY_WITH_TIMEOUT while the event loop keeps turning. They then check window enabling,
// the override cursor, the box texts, the recorded requests and the written files. Members are
// declared in order: dir, dialogs, credentials and shell come before desktop, which the
// constructor builds from them.
class SiteWindowsTest : public ::testing::Test {
 protected:
  // buildEngine is cleared before any browser window opens, so those windows are built without
  // their engine; connect and request are each limited to 3000 ms.
  SiteWindowsTest() : desktop(dir.path(), dialogs, credentials, shell) {
    ui::BrowserView::buildEngine = false;
    desktop.Show();
    std::filesystem::create_directories(dir / "user-temp");
    std::filesystem::create_directories(dir / "temp");  // the program directory's, made at start
    // Files made while sharing go to user-temp, which the first test checks afterwards.
    desktop.app.site().SetTemporaryDirectory(dir / "user-temp");
    SiteConfig& c = desktop.app.site().config();
    c.connect = c.request = std::chrono::milliseconds(3000);
  }
  ~SiteWindowsTest() override { desktop.main->close(); }

  void Use(const FakeSite& site) {
    SiteConfig& c = desktop.app.site().config();
    // The site and its files share one fake server.
    c.site = c.files = site.address();
  }
  QAction* Action(const char* name) { return desktop.main->findChild<QAction*>(name); }
  bool Busy() { return desktop.runner->busy(); }

  TempDir dir;
  ui::QtDialogs dialogs;
  MemoryCredentialStore credentials;
  FakeShell shell;
  ui::Desktop desktop;
  BoxAnswerer boxes;
};

TEST_F(SiteWindowsTest, SharingWaitsWithTheMainWindowDisabledAndNeverFreezesIt) {
  // The delay on /index.php keeps the exchange busy long enough to see the disabled window and the
  // busy cursor; the form route's body supplies a user_hash field.
  Route slow;
  slow.delay = 1;
  Route form;
  form.body = "user_hash\" value=\"0123456789012345678901234567890123456789\"";
  FakeSite site(dir.path(), {{"/index.php", slow}, {"/addnews.html", form}, {"/index.php?do=addnews", Route()}});
  FakeFtp ftp(dir.path(), "uploader", "secret");
  Use(site);
  SiteConfig& c = desktop.app.site().config();
  c.ftp = ftp.host();
  c.ftpUser = "uploader";
  c.ftpPassword = "secret";

  // The ticker counts event-loop turns; more than five ticks at 50 ms show the loop was never
  // blocked while the site answered.
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(50);
  Action("N19")->trigger();
  EXPECT_TRUE(Busy());
  EXPECT_FALSE(desktop.main->isEnabled());
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
  // Up to 15 s for the exchange; afterwards there must be three requests with the post last, and
  // two files in the FTP home.
  QTRY_VERIFY_WITH_TIMEOUT(!Busy(), 15000);
  EXPECT_GT(ticks, 5) << "the event loop ran while the site answered";
  EXPECT_TRUE(desktop.main->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_THAT(boxes.texts, IsEmpty());
  ASSERT_EQ(site.Requests().size(), 3u);
  EXPECT_EQ(site.Requests()[2].path, "/index.php?do=addnews");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ftp.home()), {}), 2);

  c.site = "http://127.0.0.1:" + std::to_string(UnusedPort());
  Action("N19")->trigger();
  QTRY_VERIFY_WITH_TIMEOUT(!Busy() && !boxes.texts.empty(), 15000);
  EXPECT_THAT(boxes.texts, ElementsAre(HasSubstr("127.0.0.1")));
  EXPECT_TRUE(desktop.main->isEnabled());
  for (const auto& entry : std::filesystem::directory_iterator(dir / "user-temp"))
    EXPECT_EQ(entry.path().extension(), ".jpg") << "the recipe file is gone, the pictures stay";
}

TEST_F(SiteWindowsTest, TheNewsArrivesAfterTheStartAndAClickOpensItsAddress) {
  Route version, news, address;
  version.body = "182";
  news.body = "Новый рецепт недели";
  address.body = "https://zymarta.ru/news/7.html";
  FakeSite site(dir.path(), {{"/ver.html", version}, {"/adv.html", news}, {"/urladv.html", address}});
  Use(site);
  // The start-up checks leave the window enabled and set no cursor; a reply of 182 puts the
  // new-version notice in a title showing 1.81.
  desktop.app.Run([&] { desktop.app.site().TimerAdvTimer(); });
  EXPECT_TRUE(desktop.main->isEnabled()) << "nobody waits for the start-up checks";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  auto* box = desktop.main->findChild<QPlainTextEdit*>("RichAdv");
  QTRY_VERIFY_WITH_TIMEOUT(!Busy(), 10000);
  EXPECT_EQ(box->toPlainText(), "Новый рецепт недели");
  EXPECT_THAT(desktop.main->windowTitle().toStdString(),
              HasSubstr("v.1.81 + Kettlenet.   Доступна новая версия программы! Скачайте на сайте zymarta.ru"));
  // A click in the news box opens, through the shell, the address served by /urladv.html.
  QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_THAT(shell.opened, ElementsAre("https://zymarta.ru/news/7.html"));
}

TEST_F(SiteWindowsTest, CheckingTheVersionFromTheSettingsWindow) {
  Route version;
  version.body = "181";
  version.delay = 1;
  FakeSite site(dir.path(), {{"/ver.html", version}});
  Use(site);
  Action("N39")->trigger();  // "Ввести логин / пароль"
  ASSERT_TRUE(desktop.settings->isVisible());
  // Button2 disables the settings window while the delayed version request runs; a reply of 181
  // gives the up-to-date message.
  QTest::mouseClick(desktop.settings->findChild<QPushButton*>("Button2"), Qt::LeftButton);
  EXPECT_FALSE(desktop.settings->isEnabled());
  QTRY_VERIFY_WITH_TIMEOUT(!Busy() && !boxes.texts.empty(), 15000);
  EXPECT_THAT(boxes.texts, ElementsAre("Вы используете актуальную версию программы."));
  EXPECT_TRUE(desktop.settings->isEnabled());
}

TEST_F(SiteWindowsTest, TheAccountMenuFollowsTheLogin) {
  // Before a login, N38 opens the registration page and N42 is hidden; a login saved with Button1
  // shows N42 and N43 and hides N38.
  Action("N38")->trigger();
  EXPECT_THAT(shell.opened, ElementsAre(desktop.app.site().config().site + "/index.php?do=register"));
  EXPECT_FALSE(Action("N42")->isVisible());
  desktop.app.settingsForm().login.text = "brewer";
  QTest::mouseClick(desktop.settings->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  EXPECT_TRUE(Action("N42")->isVisible());
  EXPECT_TRUE(Action("N43")->isVisible());
  EXPECT_FALSE(Action("N38")->isVisible());
  Action("N42")->trigger();
  ASSERT_TRUE(desktop.browser && desktop.browser->isVisible());
  // N42 opens the browser window at the news page built from the login.
  EXPECT_EQ(desktop.browser->browser().CurrentAddress(), desktop.app.site().config().site + "/user/brewer/news/");
}

TEST_F(SiteWindowsTest, TheRecipeWindowSearchesOpensPagesAndKeepsFavourites) {
  Action("N25")->trigger();
  ui::BrowserWindow* w = desktop.browser.get();
  ASSERT_TRUE(w && w->isVisible());
  // Without the engine there is no WebBrowser1 child, yet the window still tracks its address.
  EXPECT_EQ(w->findChild<QWidget*>("WebBrowser1"), nullptr) << "no engine in the widget tests";
  EXPECT_EQ(w->windowTitle(), "Рецепты с сайта zymarta.ru. Идет загрузка...");
  EXPECT_EQ(w->browser().CurrentAddress(), desktop.app.site().config().site + "/index.php?action=mobile");

  // The search on tab 2 finds this one cached record; its srm of 6 is above the minimum typed
  // below.
  WriteFile(
      desktop.app.site().browser().CachePath(),
      "{\"name\":\"Эль\",\"style\":\"Mild\",\"litr\":\"20\",\"srm\":\"6\",\"ibu\":\"25\",\"np\":\"12\","
      "\"kp\":\"3\",\"al\":\"4.9\",\"views\":\"10\",\"brew\":\"1\",\"url\":\"https://zymarta.ru/recipes/1.html\"}\n");
  auto* tabs = w->findChild<QTabWidget*>("PageControl1");
  tabs->setCurrentIndex(2);
  auto* srmMin = w->findChild<QLineEdit*>("Edit1srmmin");
  srmMin->setFocus();
  srmMin->selectAll();
  // The comma becomes a decimal point, and the second point and the x are refused, so "5,5.5x"
  // leaves "5.55".
  for (char key : std::string("5,5.5x")) QTest::keyClick(srmMin, key);
  EXPECT_EQ(srmMin->text(), "5.55");
  QTest::mouseClick(w->findChild<QPushButton*>("Button3"), Qt::LeftButton);
  EXPECT_EQ(w->results()->model()->rowCount(), 2) << "the match and one empty row";
  // Clicking the first result switches to tab 0 and opens the record's url there.
  QTest::mouseClick(w->results()->viewport(), Qt::LeftButton, {},
                    w->results()->visualRect(w->results()->model()->index(0, 0)).center());
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(w->browser().CurrentAddress(), "https://zymarta.ru/recipes/1.html");

  tabs->setCurrentIndex(1);
  // A click in column 2 of the first favourite removes it, and the favourites file keeps no fav>
  // element.
  QTest::mouseClick(w->favourites()->viewport(), Qt::LeftButton, {},
                    w->favourites()->visualRect(w->favourites()->model()->index(0, 2)).center());
  EXPECT_EQ(w->favourites()->model()->rowCount(), 0);
  EXPECT_THAT(ReadFile(dir / "ZyFavourites.xml"), ::testing::Not(HasSubstr("fav>")));

  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  // Escape reaches the window only once it is active; it hides the window and resets the address
  // to about:blank.
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->browser().CurrentAddress(), "about:blank");
  EXPECT_THAT(boxes.texts, IsEmpty());
}

}  // namespace
}  // namespace zy::test
