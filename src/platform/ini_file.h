#pragma once
// A small INI file (the window position and the recent recipes).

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
  // The key's text as written (blanks around it trimmed), or `fallback` when the key is missing.
  std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback) const;
  // A value holds one line: a line break in `value` is not written.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  // Removes the section with its keys.
  void EraseSection(const std::string& section);

  // Writes the file atomically. Throws FileError.
  void Save() const;

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;
  };
  const std::string* Find(const std::string& section, const std::string& key) const;

  std::filesystem::path path_;
  std::vector<Section> sections_;
};

}  // namespace zy
