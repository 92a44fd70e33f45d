#include "app/recent_recipes.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/ini_file.h"
#include "platform/user_error.h"

namespace zy {

namespace {

constexpr char kSection[] = "RECENT";

std::string Key(size_t i) { return "File" + std::to_string(i + 1); }

std::filesystem::path Absolute(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(file, ec);
  return (ec ? file : full).lexically_normal();
}

}  // namespace

void RecentRecipes::Load() {
  files_.clear();
  IniFile ini(iniFile_);
  for (size_t i = 0; i < kMaxFiles; ++i) {
    std::string file = ini.ReadString(kSection, Key(i), "");
    if (!file.empty()) files_.emplace_back(file);
  }
}

void RecentRecipes::Add(const std::filesystem::path& file) {
  std::filesystem::path full = Absolute(file);
  // A name with a line break cannot stand on one line of the file.
  if (full.string().find_first_of("\r\n") != std::string::npos) return;
  std::erase(files_, full);
  files_.insert(files_.begin(), full);
  if (files_.size() > kMaxFiles) files_.resize(kMaxFiles);
  Save();
}

void RecentRecipes::Remove(const std::filesystem::path& file) {
  std::erase(files_, Absolute(file));
  Save();
}

void RecentRecipes::Save() const {
  // The file is read again first: the window position beside the list stays as it is.
  IniFile ini(iniFile_);
  ini.EraseSection(kSection);
  // Paths stay in UTF-8, byte for byte: windows-1251 cannot hold every file name.
  for (size_t i = 0; i < files_.size(); ++i) ini.WriteString(kSection, Key(i), files_[i].string());
  try {
    ini.Save();
  } catch (const FileError&) {
    // The list is a convenience, like the window position: the recipe itself is safe.
  }
}

}  // namespace zy
