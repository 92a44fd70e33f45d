#pragma once
// Every key of the settings file "ZySettings.xml" with its default: the text
// the created file holds, and the one a key read with its own existence test
// falls back to when an older file lacks it.

#include <array>
#include <string_view>

namespace zy {

struct SettingsKey {
  std::string_view name;
  std::string_view defaultText;
  int fileLine;  // the line of the created file that holds the key; 0: only the settings window writes it
};

namespace settings_key {
inline constexpr SettingsKey kHydromodule{"hydromodule", "4", 2};
inline constexpr SettingsKey kRecipeName{"namerecipe", "Zymarta Rus рус", 2};
inline constexpr SettingsKey kBatchSize{"batchSize", "20", 2};
inline constexpr SettingsKey kEfficiency{"efficiency", "75", 2};
inline constexpr SettingsKey kBoilTime{"timeboil", "60", 2};
inline constexpr SettingsKey kAttenuation{"aa", "75", 2};
inline constexpr SettingsKey kBoilOff{"procboil", "10", 2};  // litres per hour
inline constexpr SettingsKey kCheckVersion{"ver", "true", 3};
inline constexpr SettingsKey kOfferSharing{"recipesite", "true", 3};
inline constexpr SettingsKey kLogin{"login", "", 3};
inline constexpr SettingsKey kPassword{"pass", "", 3};  // kept empty: the password lives in the secret store
inline constexpr SettingsKey kControllerAddress{"ipkettlenet", "192.168.1.10", 3};
inline constexpr SettingsKey kDeadVolume{"bruh", "0", 3};
inline constexpr SettingsKey kColourUnit{"srmebc", "srm", 3};
inline constexpr SettingsKey kHopForm{"hoptype", "Шишки", 0};
}  // namespace settings_key

// All keys in the order of the created file.
inline constexpr std::array<SettingsKey, 15> kSettingsKeys = {
    settings_key::kHydromodule,  settings_key::kRecipeName,  settings_key::kBatchSize, settings_key::kEfficiency,
    settings_key::kBoilTime,     settings_key::kAttenuation, settings_key::kBoilOff,   settings_key::kCheckVersion,
    settings_key::kOfferSharing, settings_key::kLogin,       settings_key::kPassword,  settings_key::kControllerAddress,
    settings_key::kDeadVolume,   settings_key::kColourUnit,  settings_key::kHopForm,
};

}  // namespace zy
