#pragma once
// A small INI file of integer values (the window position file).

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zy {

class IniFile {
 public:
  // Reads the file when it exists; a missing or unreadable file reads as empty.
  explicit IniFile(std::filesystem::path path);

  // The key's value, or `fallback` when the key is missing or not a whole number.
  int ReadInteger(const std::string& section, const std::string& key, int fallback) const;
  void WriteInteger(const std::string& section, const std::string& key, int value);

  // Writes the file atomically. Throws FileError.
  void Save() const;

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;
  };
  std::filesystem::path path_;
  std::vector<Section> sections_;
};

}  // namespace zy
