/*
 * Handles the site's version number and news line. Quietly sends one GET through the runner with
 * an empty asker, and applies the body on the windows' thread only when the exchange succeeded.
 * TimerAdvTimer starts up to three such requests, which fill titleNotice, news and newsAddress.
 * CheckVersionNow sends HEAD and then GET in one transfer, and answers in a message box.
 */
#include "site/site_news.h"

#include <memory>

#include "platform/number_text.h"
#include "platform/site_address.h"
#include "site/site_requests.h"

namespace zy {

namespace {

std::string_view TrimLines(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<int> ParseVersion(std::string_view body) {
  try {
    // " 42\r\n" gives 42. "4.2" or an empty body gives nothing.
    return ParseWhole(TrimLines(body));
  } catch (const NumberFormatError&) {
    return std::nullopt;
  }
}

void SiteNews::Quietly(HttpRequest request, std::function<void(const std::string&)> apply) {
  // The body is shared because the transfer writes it and the finish reads it, possibly on another
  // thread.
  auto body = std::make_shared<std::string>();
  runner_.Start({"",
                 [this, request = std::move(request), body](std::stop_token stop) mutable {
                   request.cancel = stop;
                   *body = BodyText(http_.Send(request));
                 },
                 [body, apply = std::move(apply)](std::exception_ptr failure) {
                   if (!failure) apply(*body);
                 }});
}

void SiteNews::TimerAdvTimer(bool checkVersion) {
  if (checkVersion)
    Quietly(VersionRequest(config_, HttpRequest::Method::Get), [this](const std::string& body) {
      std::optional<int> latest = ParseVersion(body);
      // Only a strictly newer version sets the notice; an equal or older one leaves it as it was.
      if (latest && *latest > kOwnVersion)
        titleNotice = ".   " + std::string(kNewVersionText) + std::string(kSiteDomain);
    });
  Quietly(NewsRequest(config_), [this](const std::string& body) {
    // A body of exactly "0" means no news.
    if (body == "0") return;
    // A text file ends with a line break; the box adds its own.
    std::string_view line = body;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // Each news text adds a line after the existing ones.
    news.text += (news.text.empty() ? "" : "\n") + std::string(line);
  });
  Quietly(NewsAddressRequest(config_), [this](const std::string& body) { newsAddress = std::string(TrimLines(body)); });
}

void SiteNews::CheckVersionNow(const std::string& asker) {
  auto body = std::make_shared<std::string>();
  SiteConfig config = config_;
  runner_.Start({asker,
                 [this, config, body](std::stop_token stop) {
                   HttpRequest head = VersionRequest(config, HttpRequest::Method::Head);
                   head.cancel = stop;
                   // The HEAD reply is not read. Only a failure matters, since it skips the GET.
                   http_.Send(head);
                   HttpRequest get = VersionRequest(config, HttpRequest::Method::Get);
                   get.cancel = stop;
                   *body = BodyText(http_.Send(get));
                 },
                 [this, body](std::exception_ptr failure) {
                   if (failure) return;
                   std::optional<int> latest = ParseVersion(*body);
                   // An unreadable version shows no message. An older version on the site also
                   // shows none.
                   if (!latest) return;
                   if (*latest > kOwnVersion) dialogs_.Message(std::string(kNewVersionText) + std::string(kSiteDomain));
                   if (*latest == kOwnVersion) dialogs_.Message(std::string(kCurrentVersionText));
                 }});
}

std::optional<std::string> SiteNews::NewsLink() const {
  // Only a web address: the site's word must not open files or run programs.
  if (newsAddress == "0" || !IsWebLink(newsAddress)) return std::nullopt;
  return newsAddress;
}

}  // namespace zy
