#pragma once
// The program's side of the project web site: where it is (settings), the
// account menu, sharing the recipe, the recipe window, the version check and
// the news line. Every exchange runs through one runner, one at a time.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "mash/chart_picture.h"
#include "platform/curl_ftp_client.h"
#include "platform/http_client.h"
#include "platform/seams.h"
#include "platform/system_clock.h"
#include "site/form2webr.h"
#include "site/request_runner.h"
#include "site/site_config.h"
#include "site/site_news.h"

namespace zy {

class RecipeWorksheet;
class SettingsDocument;
class SettingsForm;

inline constexpr std::string_view kShareQuestion = "Поделиться рецептом на сайте ";
inline constexpr std::string_view kGreedyAnswer = "Жадина!";

class Site {
 public:
  // What the site needs of the program: its recipe, settings, dialogs and
  // secret store, the HTTP client, and the controllers' text line of the
  // recipe (nothing when the controller cannot take it).
  struct Parts {
    RecipeWorksheet& worksheet;
    SettingsDocument& settings;
    SettingsForm& settingsForm;
    UserDialogs& dialogs;
    CredentialStore& credentials;
    HttpClient& http;
    std::filesystem::path programDirectory;
    std::function<std::optional<std::string>()> textLine;
  };
  explicit Site(Parts parts);
  Site(const Site&) = delete;
  Site& operator=(const Site&) = delete;

  const SiteConfig& config() const { return config_; }
  SiteConfig& config() { return config_; }
  Form2webr& browser() { return browser_; }
  SiteNews& news() { return news_; }
  const SiteNews& news() const { return news_; }

  // Start-up: the addresses and accounts from the settings (a bad address is
  // reported and its default kept), then the recipe window's favourites.
  void StartUp();
  // The version check and the news line, shortly after start.
  void TimerAdvTimer();

  // Seams the desktop replaces: how exchanges run, the clock,
  // the chart painter, the user's temporary directory.
  void SetRunner(RequestRunner* runner) { runner_.Set(runner); }
  void SetClock(const Clock* clock) { clock_ = clock ? clock : &systemClock_; }
  void SetChartPicture(ChartPicture* picture) { picture_ = picture; }
  void SetTemporaryDirectory(std::filesystem::path dir) { temporaryDirectory_ = std::move(dir); }
  std::filesystem::path TemporaryDirectory() const;

  // "Поделиться рецептом на сайте" (N19): publishes the recipe as a story;
  // `asker` is the window that waits for it.
  void N19Click(const std::string& asker = "Form1");
  // After a recipe was saved: the question, governed by the setting "recipesite".
  void OfferSharing();
  // "Регистрация на сайте …" (N38): the registration page for the system's
  // browser while no login is stored; nothing otherwise.
  std::optional<std::string> N38Address(const std::string& greeting) const;
  // "Мои рецепты" (N42), "Избранное" (N43), "Рецепты" (N25).
  void N42Click();
  void N43Click();
  void N25Click();

  // The login and password the sharing uses: the stored ones, or the guest
  // account when either is empty.
  std::pair<std::string, std::string> Credentials();

 private:
  Parts parts_;
  SiteConfig config_;
  RunnerSwitch runner_;
  CurlFtpClient curlFtp_;
  SystemClock systemClock_;
  const Clock* clock_ = &systemClock_;
  ChartPicture* picture_ = nullptr;
  std::optional<std::filesystem::path> temporaryDirectory_;
  SiteNews news_;
  Form2webr browser_;
};

}  // namespace zy
