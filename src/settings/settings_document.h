#pragma once
// The settings file "ZySettings.xml": program defaults, equipment constants and
// the user's stored data, one child of the root per key.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_file.h"
#include "platform/user_error.h"
#include "settings/settings_keys.h"

namespace zy {

// A text that must be a boolean and is not.
class BooleanFormatError : public UserError {
 public:
  explicit BooleanFormatError(const std::string& text) : UserError("«" + text + "» не является логическим значением") {}
};

// "true"/"false" in any letter case, or a number (0 is false).
bool ParseBoolean(std::string_view text);

// Every UTF-16 code unit XOR 7, as older settings files kept the site password.
std::string ScramblePassword(std::string_view text);

class SettingsDocument {
 public:
  static constexpr std::string_view kFileName = "ZySettings.xml";

  explicit SettingsDocument(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& file() const { return file_.file(); }

  // Writes the default three lines when the file does not exist. Throws FileError.
  void EnsureFile() const;

  // Parses the file. On failure the run goes on with the default settings in
  // memory, the unreadable file stays untouched until the first save keeps it
  // aside as "ZySettings.xml.bad"; the parser's message is thrown.
  void Load();

  bool Has(std::string_view key) const;
  // The key's text; a missing key is added empty, as the program always read it.
  std::string Get(std::string_view key);
  // Sets the key's text, adding the key at the end when missing.
  void Set(std::string_view key, std::string_view value);

  bool Has(const SettingsKey& key) const { return Has(key.name); }
  std::string Get(const SettingsKey& key) { return Get(key.name); }
  void Set(const SettingsKey& key, std::string_view value) { Set(key.name, value); }
  // A key read with its own existence test: its text, or its default when the file lacks it.
  std::string GetOrDefault(const SettingsKey& key) { return Has(key) ? Get(key) : std::string(key.defaultText); }

  // Writes the whole document back, keeping its declaration and comment. Throws FileError.
  void Save();

 private:
  ProgramFile file_;
};

// The created file's three lines (UTF-8; written as windows-1251 with CR LF):
// the root with its comment, the recipe defaults, the other keys.
std::vector<std::string> DefaultSettingsLines();

}  // namespace zy
