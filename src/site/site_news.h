#pragma once
// The version check and the news line: shortly after start the site is asked
// for its latest version, a news text and the address the news opens; the
// settings window's "Проверить версию" asks on demand.

#include <optional>
#include <string>
#include <string_view>

#include "platform/control.h"
#include "platform/http_client.h"
#include "platform/seams.h"
#include "site/request_runner.h"
#include "site/site_config.h"

namespace zy {

inline constexpr std::string_view kNewVersionText = "Доступна новая версия программы! Скачайте на сайте ";
inline constexpr std::string_view kCurrentVersionText = "Вы используете актуальную версию программы.";

// A version answer as a whole number: blanks and line breaks around are
// allowed (a text file on a server ends with one); nothing else.
std::optional<int> ParseVersion(std::string_view body);

class SiteNews {
 public:
  SiteNews(const SiteConfig& config, HttpClient& http, RequestRunner& runner, UserDialogs& dialogs)
      : config_(config), http_(http), runner_(runner), dialogs_(dialogs) {}

  Control news;                   // RichAdv: one line per news text, empty at start
  std::string newsAddress = "0";  // opened by a click on the news; "0" for none
  std::string titleNotice;        // appended to the main window's caption when a newer version exists

  // TimerAdvTimer: the three requests, each on its own; failures are silent.
  // `checkVersion` follows the setting "ver".
  void TimerAdvTimer(bool checkVersion);
  // "Проверить версию": HEAD, then GET of the version; the answer in a message box.
  void CheckVersionNow(const std::string& asker);
  // RichAdvClick: the news address, or nothing for "0".
  std::optional<std::string> NewsLink() const;

 private:
  // GETs `request` in the background; `apply` gets the body on success only.
  void Quietly(HttpRequest request, std::function<void(const std::string&)> apply);

  const SiteConfig& config_;
  HttpClient& http_;
  RequestRunner& runner_;
  UserDialogs& dialogs_;
};

}  // namespace zy
