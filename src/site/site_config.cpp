/*
 * Reads where the site, the file host and the FTP server are, and which accounts to use.
 * kSiteSettingKeys pairs each setting key with a SiteConfig member and its default.
 * DefaultSiteConfig applies every default. ReadSiteConfig starts from those defaults and overrides
 * each key the settings hold, after checking that it is an address.
 */
#include "site/site_config.h"

#include "platform/http_client.h"
#include "settings/settings_document.h"

namespace zy {

// The accounts are the site's own public ones, the same in every copy of the
// program; they stay out of the code paths so that they can be changed.
const std::array<SiteSettingKey, 7> kSiteSettingKeys = {{
    {"siteurl", &SiteConfig::site, "https://zymarta.ru"},
    {"sitefiles", &SiteConfig::files, "https://zymarta.ru"},
    {"siteftp", &SiteConfig::ftp, "zymarta.ru"},
    {"siteftplogin", &SiteConfig::ftpUser, "recipes.zymarta"},
    {"siteftppass", &SiteConfig::ftpPassword, "solodhme"},
    {"siteguestlogin", &SiteConfig::guestLogin, "gostbrewer"},
    {"siteguestpass", &SiteConfig::guestPassword, "hmelisolod"},
}};

namespace {

bool IsWebAddress(std::string_view text) {
  for (std::string_view scheme : {"https://", "http://"})
    if (text.starts_with(scheme)) return IsHostAndPort(text.substr(scheme.size()));
  return false;
}

}  // namespace

SiteConfig DefaultSiteConfig() {
  SiteConfig config;
  for (const SiteSettingKey& k : kSiteSettingKeys) config.*k.member = std::string(k.fallback);
  return config;
}

SiteConfig ReadSiteConfig(SettingsDocument& settings, std::string& refused) {
  SiteConfig config = DefaultSiteConfig();
  for (const SiteSettingKey& k : kSiteSettingKeys) {
    if (!settings.Has(k.key)) continue;
    std::string value = settings.Get(k.key);
    // Only site, files and ftp are checked. The account keys are taken as they stand, even when
    // empty.
    bool address = k.member == &SiteConfig::site || k.member == &SiteConfig::files;
    bool host = k.member == &SiteConfig::ftp;
    if ((address && !IsWebAddress(value)) || (host && !IsHostAndPort(value))) {
      // Only the first refused key is reported, though every refused key keeps its default.
      if (refused.empty())
        refused = "Адрес «" + value + "» в настройке " + std::string(k.key) + " не подходит: используется " +
                  std::string(k.fallback);
      continue;
    }
    config.*k.member = value;
  }
  return config;
}

}  // namespace zy
