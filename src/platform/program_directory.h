#pragma once
// The program directory: the settings, reference, scheme and favourites files,
// the window position and temp/ live there.

#include <filesystem>
#include <optional>

namespace zy {

// The directory given by --data-dir, else $ZYMARTA_HOME, else the executable's
// directory when writable, else $XDG_DATA_HOME/zymarta-rus (~/.local/share/zymarta-rus).
std::filesystem::path ResolveProgramDirectory(const std::optional<std::filesystem::path>& dataDir,
                                              const std::filesystem::path& executable);

// Creates the directory and its temp/ when missing. Throws FileError.
void EnsureProgramDirectory(const std::filesystem::path& dir);

// The running executable's path (from /proc/self/exe).
std::filesystem::path ExecutablePath();

}  // namespace zy
