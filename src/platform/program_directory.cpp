/*
 * Chooses and prepares the directory where the program keeps its files, finding the running
 * executable through /proc/self/exe. ResolveProgramDirectory tries its sources in a fixed order
 * and calls IsInstalledProgram to keep an installed executable's shared directory out.
 * EnsureProgramDirectory then creates the chosen directory with its temp/.
 */
#include "platform/program_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/user_error.h"

namespace zy {

std::filesystem::path ResolveProgramDirectory(const std::optional<std::filesystem::path>& dataDir,
                                              const std::filesystem::path& executable) {
  if (dataDir && !dataDir->empty()) return std::filesystem::absolute(*dataDir);
  if (const char* home = std::getenv("ZYMARTA_HOME"); home && *home) return std::filesystem::absolute(home);
  std::filesystem::path exeDir = executable.parent_path();
  // The executable's own directory is taken only when this process may write there and no desktop
  // entry sits two levels above the executable.
  if (!exeDir.empty() && ::access(exeDir.c_str(), W_OK) == 0 && !IsInstalledProgram(executable)) return exeDir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "zymarta-rus";
  const char* userHome = std::getenv("HOME");
  return std::filesystem::path(userHome && *userHome ? userHome : ".") / ".local" / "share" / "zymarta-rus";
}

bool IsInstalledProgram(const std::filesystem::path& executable) {
  std::error_code ec;
  // A failed check counts as not installed, since exists gives false with ec set.
  return std::filesystem::exists(executable.parent_path().parent_path() / kInstalledDesktopFile, ec);
}

void EnsureProgramDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir / "temp", ec);
  if (ec) throw FileError("Не удалось создать папку программы «" + dir.string() + "»: " + SystemErrorText(ec));
}

std::filesystem::path ExecutablePath() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : p;
}

}  // namespace zy
