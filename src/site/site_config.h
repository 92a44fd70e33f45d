#pragma once
// Where the program finds the project web site, its recipe file host and its
// FTP server, and the two built-in accounts. Each is a setting that may be
// given in the settings file; a key that is absent takes its default.

#include <array>
#include <chrono>
#include <string>
#include <string_view>

namespace zy {

class SettingsDocument;

struct SiteConfig {
  std::string site;           // "https://host[:port]": pages, log-in, story, database, version, news
  std::string files;          // "https://host[:port]": the recipe file host serving /recipes/
  std::string ftp;            // "host[:port]": the FTP server taking the uploads
  std::string ftpUser;        // the FTP account
  std::string ftpPassword;    //
  std::string guestLogin;     // the site's built-in guest account, used when no login is stored
  std::string guestPassword;  //
  // Every request: a connection within `connect`, the whole exchange within `request`.
  std::chrono::milliseconds connect{5000};
  std::chrono::milliseconds request{30000};
};

// A settings key of the site with its default.
struct SiteSettingKey {
  std::string_view key;
  std::string SiteConfig::*member;
  std::string_view fallback;
};

// The keys in the settings file and their defaults.
extern const std::array<SiteSettingKey, 7> kSiteSettingKeys;

// The configuration with every key at its default.
SiteConfig DefaultSiteConfig();

// The configuration from the settings document: keys that are present override
// their defaults; absent keys are not added. An address that is not
// "http(s)://host[:port]" (or "host[:port]" for the FTP server) keeps its
// default, and `problem` says so for the first such key.
SiteConfig ReadSiteConfig(SettingsDocument& settings, std::string& problem);

}  // namespace zy
