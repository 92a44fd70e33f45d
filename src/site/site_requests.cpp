/*
 * Builds every HTTP request and FTP upload the program sends to the project site, and reads back
 * what the site answers. Every request starts from `Plain`, which copies the site's timeouts and
 * sets a body limit. The logged-in sharing steps (login, story form, story post) go through
 * `Session`, which adds browser headers, the caller's cookie jar and redirect following, and
 * `Post`, which turns fields into a form body. The helpers after the requests pull the form token
 * out of a fetched page, decode an answer to UTF-8 text and check whether an address is a web
 * link.
 */
#include "site/site_requests.h"

#include <algorithm>
#include <cctype>

#include "platform/text_file.h"
#include "platform/utf8.h"

namespace zy {

namespace {

// The read timeout and the total timeout are both `site.request`, so a slow but steady answer is
// cut off at the same limit as a stalled one.
HttpRequest Plain(const SiteConfig& site, std::string url, size_t cap) {
  HttpRequest r;
  r.url = std::move(url);
  r.connectTimeout = site.connect;
  r.readTimeout = site.request;
  r.totalTimeout = site.request;
  r.bodyCap = cap;
  return r;
}

// The headers of a desktop browser, which the site's forms expect.
HttpRequest Session(const SiteConfig& site, std::string_view path, CookieJar& cookies) {
  // The path is joined to the site root, and the body is capped at page size, whatever the later
  // POST sends.
  HttpRequest r = Plain(site, site.site + std::string(path), kPageCap);
  r.followRedirects = true;
  r.cookies = &cookies;
  r.headers = {
      {"User-Agent",
       "Mozilla/5.0 (Windows NT 6.1) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/55.0.2883.95 "
       "YaBrowser/17.1.0.2034 Safari/537.36"},
      {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,*/*;q=0.8"},
      {"Accept-Language", "ru-RU,ru;q=0.9,en;q=0.8"},
      {"Accept-Charset", "windows-1251,utf-8;q=0.7,*;q=0.7"},
      {"Connection", "keep-alive"},
      {"Referer", site.site + "/"},
  };
  return r;
}

// Takes the request by value and returns it changed. The Content-Type header is appended after any
// headers `Session` already set.
HttpRequest Post(HttpRequest r, const HttpFields& fields) {
  r.method = HttpRequest::Method::Post;
  r.body = EncodeHtmlForm(fields);
  r.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  return r;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Checks byte structure only. The lead byte gives the sequence length, for example 0xD0 >> 5 == 6
// gives 2 bytes, and each following byte must have its top two bits equal to 10. A sequence cut
// short by the end of the text fails.
bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

}  // namespace

HttpRequest VersionRequest(const SiteConfig& site, HttpRequest::Method method) {
  HttpRequest r = Plain(site, site.site + std::string(kVersionPath), kSmallAnswerCap);
  r.method = method;
  return r;
}

HttpRequest NewsRequest(const SiteConfig& site) {
  return Plain(site, site.site + std::string(kNewsPath), kSmallAnswerCap);
}

HttpRequest NewsAddressRequest(const SiteConfig& site) {
  return Plain(site, site.site + std::string(kNewsAddressPath), kSmallAnswerCap);
}

FtpUpload RecipeUpload(const SiteConfig& site, const std::string& stamp, std::string recipe, std::string picture) {
  FtpUpload u;
  u.host = site.ftp;
  u.user = site.ftpUser;
  u.password = site.ftpPassword;
  // Both files share one stamp and go in this order: the recipe XML, then its picture.
  u.files = {{"r" + stamp + ".xml", std::move(recipe)}, {"j" + stamp + ".jpg", std::move(picture)}};
  u.connectTimeout = site.connect;
  u.totalTimeout = site.request;
  return u;
}

HttpRequest LoginRequest(const SiteConfig& site, const std::string& login, const std::string& password,
                         CookieJar& cookies) {
  return Post(Session(site, kLoginPath, cookies),
              {{"login_name", login}, {"login_password", password}, {"login", "submit"}});
}

HttpRequest StoryFormRequest(const SiteConfig& site, CookieJar& cookies) {
  return Session(site, kStoryFormPath, cookies);
}

HttpRequest StoryRequest(const SiteConfig& site, const HttpFields& story, CookieJar& cookies) {
  return Post(Session(site, kStoryPath, cookies), story);
}

HttpRequest DatabaseRequest(const SiteConfig& site) {
  return Plain(site, site.site + std::string(kDatabasePath), kDatabaseCap);
}

// The address is used whole, not joined to the site root, with the page-size limit.
HttpRequest PageRequest(const SiteConfig& site, const std::string& address) { return Plain(site, address, kPageCap); }

HttpRequest RecipeFileRequest(const SiteConfig& site, const std::string& address) {
  return Plain(site, address, kPageCap);
}

std::string SitePage(const SiteConfig& site, std::string_view path) { return site.site + std::string(path); }

std::string UserRecipesPage(const SiteConfig& site, std::string_view login) {
  return site.site + "/user/" + PercentEncode(login) + "/news/";
}

// Only the first marker counts. For example, if 30 characters follow it, there is nothing to
// return, because 40 are needed.
std::optional<std::string> FormToken(std::string_view page) {
  size_t at = page.find(kTokenMarker);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = page.substr(at + kTokenMarker.size());
  if (rest.size() < kTokenLength) return std::nullopt;
  return std::string(rest.substr(0, kTokenLength));
}

// Header names are matched case-insensitively. A Content-Type that names windows-1251 or cp1251
// decides at once. Any other Content-Type, even one that says utf-8, falls through to the byte
// check below.
std::string BodyText(const HttpResponse& response) {
  for (const auto& [name, value] : response.headers) {
    if (Lower(name) != "content-type") continue;
    std::string type = Lower(value);
    if (type.find("windows-1251") != std::string::npos || type.find("cp1251") != std::string::npos)
      return Cp1251ToUtf8(response.body);
  }
  // Bytes that are not valid UTF-8 are taken as windows-1251. For example, a Cyrillic body with no
  // charset header and bytes above 0x7F that fail the check is converted.
  return IsUtf8(response.body) ? response.body : Cp1251ToUtf8(response.body);
}

bool IsWebLink(std::string_view address) {
  std::string lower = Lower(address.substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

}  // namespace zy
