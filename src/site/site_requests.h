#pragma once
// Every exchange with the project web site, its recipe file host and its FTP
// server, defined once: what is sent where, with which limits. The windows'
// models build their requests here and nowhere else.

#include <optional>
#include <string>
#include <string_view>

#include "platform/ftp_client.h"
#include "platform/http_client.h"
#include "site/site_config.h"

namespace zy {

// The program's own version on the site's scale ("v.1.81").
inline constexpr int kOwnVersion = 181;

// Paths on the site.
inline constexpr std::string_view kVersionPath = "/ver.html";
inline constexpr std::string_view kNewsPath = "/adv.html";
inline constexpr std::string_view kNewsAddressPath = "/urladv.html";
inline constexpr std::string_view kLoginPath = "/index.php";
inline constexpr std::string_view kStoryFormPath = "/addnews.html";
inline constexpr std::string_view kStoryPath = "/index.php?do=addnews";
inline constexpr std::string_view kDatabasePath = "/json.html";
inline constexpr std::string_view kMobilePath = "/index.php?action=mobile";
inline constexpr std::string_view kRegisterPath = "/index.php?do=register";
inline constexpr std::string_view kSearchPath = "/index.php?do=search&subaction=search&story=";
inline constexpr std::string_view kRecipesPath = "/recipes/";
inline constexpr std::string_view kDefaultFavouritePath = "recipes/83-zhigulevskoe.html";

// The story form page holds its token right after this text.
inline constexpr std::string_view kTokenMarker = "user_hash\" value=\"";
inline constexpr size_t kTokenLength = 40;

// Answer limits: small texts, pages and recipe files, the whole database.
inline constexpr size_t kSmallAnswerCap = 64 * 1024;
inline constexpr size_t kPageCap = 4 * 1024 * 1024;
inline constexpr size_t kDatabaseCap = 128 * 1024 * 1024;

// GET (or HEAD) "/ver.html", "/adv.html", "/urladv.html": plain requests.
HttpRequest VersionRequest(const SiteConfig& site, HttpRequest::Method method);
HttpRequest NewsRequest(const SiteConfig& site);
HttpRequest NewsAddressRequest(const SiteConfig& site);

// The sharing's upload: "r" + stamp + ".xml", then "j" + stamp + ".jpg".
FtpUpload RecipeUpload(const SiteConfig& site, const std::string& stamp, std::string recipe, std::string picture);

// The sharing's session: every request sends the browser's headers and the
// session's cookies, and follows redirects.
HttpRequest LoginRequest(const SiteConfig& site, const std::string& login, const std::string& password,
                         CookieJar& cookies);
HttpRequest StoryFormRequest(const SiteConfig& site, CookieJar& cookies);
HttpRequest StoryRequest(const SiteConfig& site, const HttpFields& story, CookieJar& cookies);

// GET "/json.html": the recipe database.
HttpRequest DatabaseRequest(const SiteConfig& site);
// GET of a page the embedded browser completed, and of a published recipe file.
HttpRequest PageRequest(const SiteConfig& site, const std::string& address);
HttpRequest RecipeFileRequest(const SiteConfig& site, const std::string& address);

// Pages opened in the embedded browser or the system's browser.
std::string SitePage(const SiteConfig& site, std::string_view path);
// "/user/" + login + "/news/", the login percent-encoded so that it stays one path segment.
std::string UserRecipesPage(const SiteConfig& site, std::string_view login);

// The 40 characters after the token marker, or nothing when the page has no
// marker or too few characters after it.
std::optional<std::string> FormToken(std::string_view page);

// An answer's body as UTF-8 text: windows-1251 when the answer says so, or
// when the bytes are not UTF-8.
std::string BodyText(const HttpResponse& response);

// True for an "http://" or "https://" address: the only ones the program
// opens or fetches on a page's or a database's word.
bool IsWebLink(std::string_view address);

}  // namespace zy
