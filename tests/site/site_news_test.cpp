// The version check and the news line against a fake site: at start-up and
// from the settings window's button.

#include "site/site_news.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "site/site_fixture.h"

namespace zy {
namespace {

using test::Route;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kNotice = ".   Доступна новая версия программы! Скачайте на сайте zymarta.ru";

struct NewsTest : ::testing::Test, test::SiteFixture {
  std::map<std::string, Route> Answers(const std::string& version, const std::string& news = "0",
                                       const std::string& address = "0") {
    Route v, n, a;
    v.body = version;
    n.body = news;
    a.body = address;
    return {{"/ver.html", v}, {"/adv.html", n}, {"/urladv.html", a}};
  }
};

TEST_F(NewsTest, TheVersionAtStartUpAndFromTheButton) {
  struct Case {
    std::string body;
    std::string notice;
    std::vector<std::string> messages;
  } cases[] = {
      {"181", "", {"Вы используете актуальную версию программы."}},
      {"182\r\n", kNotice, {"Доступна новая версия программы! Скачайте на сайте zymarta.ru"}},
      {"180", "", {}},
      {"v.1.82", "", {}},
      {"", "", {}},
  };
  for (const Case& c : cases) {
    test::FakeSite site(dir.path(), Answers(c.body));
    Use(&site, nullptr);
    SiteNews& news = app.site().news();
    news.titleNotice.clear();
    dialogs.messages.clear();
    app.site().TimerAdvTimer();
    EXPECT_EQ(news.titleNotice, c.notice) << c.body;
    news.CheckVersionNow("Form2set");
    EXPECT_EQ(dialogs.messages, c.messages) << c.body;
    std::vector<std::string> seen;
    for (const test::SiteRequest& r : site.Requests()) seen.push_back(r.method + " " + r.path);
    EXPECT_THAT(seen,
                ElementsAre("GET /ver.html", "GET /adv.html", "GET /urladv.html", "HEAD /ver.html", "GET /ver.html"));
  }
  EXPECT_THAT(dialogs.errors, IsEmpty());
}

TEST_F(NewsTest, TheNewsLineAndItsAddress) {
  test::FakeSite site(dir.path(), Answers("181", "Новый рецепт недели!\n", "https://zymarta.ru/news/1.html\n"));
  Use(&site, nullptr);
  SiteNews& news = app.site().news();
  EXPECT_EQ(news.NewsLink(), std::nullopt) << "\"0\" at start";
  app.site().TimerAdvTimer();
  app.site().TimerAdvTimer();
  EXPECT_EQ(news.news.text, "Новый рецепт недели!\nНовый рецепт недели!") << "each news is a new line";
  EXPECT_EQ(news.NewsLink(), "https://zymarta.ru/news/1.html");

  test::FakeSite quiet(dir.path(), Answers("181", "0", "0"));
  Use(&quiet, nullptr);
  app.site().TimerAdvTimer();
  EXPECT_EQ(news.news.text, "Новый рецепт недели!\nНовый рецепт недели!") << "\"0\" adds nothing";
  EXPECT_EQ(news.NewsLink(), std::nullopt);

  test::FakeSite local(dir.path(), Answers("181", "0", "file:///etc/passwd"));
  Use(&local, nullptr);
  app.site().TimerAdvTimer();
  EXPECT_EQ(news.NewsLink(), std::nullopt) << "only web addresses are opened";
}

TEST_F(NewsTest, WithTheCheckTurnedOffOnlyTheNewsIsAskedAndFailuresAreSilent) {
  test::FakeSite site(dir.path(), Answers("182", "Новость"));
  Use(&site, nullptr);
  app.settings().Set("ver", "false");
  app.site().TimerAdvTimer();
  std::vector<std::string> seen;
  for (const test::SiteRequest& r : site.Requests()) seen.push_back(r.method + " " + r.path);
  EXPECT_THAT(seen, ElementsAre("GET /adv.html", "GET /urladv.html"));
  EXPECT_EQ(app.site().news().titleNotice, "");

  Route broken;
  broken.status = 500;
  test::FakeSite failing(dir.path(), {{"/ver.html", broken}, {"/adv.html", broken}, {"/urladv.html", broken}});
  Use(&failing, nullptr);
  app.settings().Set("ver", "true");
  app.site().TimerAdvTimer();
  app.site().news().CheckVersionNow("Form2set");
  app.site().config().site = "http://127.0.0.1:" + std::to_string(test::UnusedPort());
  app.site().TimerAdvTimer();
  EXPECT_EQ(app.site().news().news.text, "Новость");
  EXPECT_THAT(dialogs.errors, IsEmpty());
  EXPECT_THAT(dialogs.messages, IsEmpty());
}

}  // namespace
}  // namespace zy
