#pragma once
// The program directory: the settings, reference, scheme and favourites files,
// the window position and temp/ live there.

#include <filesystem>
#include <optional>
#include <string_view>

namespace zy {

// The directory given by --data-dir, else $ZYMARTA_HOME, else the executable's
// directory when writable and the program is not installed, else
// $XDG_DATA_HOME/zymarta-rus (~/.local/share/zymarta-rus).
std::filesystem::path ResolveProgramDirectory(const std::optional<std::filesystem::path>& dataDir,
                                              const std::filesystem::path& executable);

// Where `cmake --install` puts the launcher entry, relative to the installation prefix.
inline constexpr std::string_view kInstalledDesktopFile = "share/applications/zymarta-rus.desktop";

// Whether the executable runs from an installation (PREFIX/bin beside
// PREFIX/share/applications/zymarta-rus.desktop): its directory is then the
// system's, shared by every user, and never holds a user's files.
bool IsInstalledProgram(const std::filesystem::path& executable);

// Creates the directory and its temp/ when missing. Throws FileError.
void EnsureProgramDirectory(const std::filesystem::path& dir);

// The running executable's path (from /proc/self/exe).
std::filesystem::path ExecutablePath();

}  // namespace zy
