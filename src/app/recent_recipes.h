#pragma once
// "Недавние рецепты": the files last opened, imported or saved, most recent
// first, kept in the section RECENT of "zyproject.ini" beside the window position.

#include <filesystem>
#include <string_view>
#include <vector>

namespace zy {

inline constexpr std::string_view kProjectIniFile = "zyproject.ini";

class RecentRecipes {
 public:
  static constexpr size_t kMaxFiles = 8;

  explicit RecentRecipes(std::filesystem::path iniFile) : iniFile_(std::move(iniFile)) {}

  // Reads the list from the file (a missing file gives an empty list).
  void Load();
  const std::vector<std::filesystem::path>& files() const { return files_; }

  // Puts the file first (once), keeps eight, and writes the list back.
  void Add(const std::filesystem::path& file);
  // Takes the file out of the list and writes it back.
  void Remove(const std::filesystem::path& file);

 private:
  void Save() const;

  std::filesystem::path iniFile_;
  std::vector<std::filesystem::path> files_;
};

}  // namespace zy
