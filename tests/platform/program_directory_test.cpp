/*
 * Checks how the program picks its data folder. The order is a non-empty data-dir choice, then
 * ZYMARTA_HOME, then the executable's folder when it is writable and the program is not installed,
 * and otherwise zymarta-rus under XDG_DATA_HOME or HOME's .local/share. A relative choice becomes
 * absolute against the working directory, and EnsureProgramDirectory must create the folder with a
 * temp subfolder.
 */
#include "platform/program_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/user_error.h"
#include "support/test_support.h"

namespace zy {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one test and puts it back after.
class ScopedEnv {
 public:
  // The old value, or its absence, is saved before changing, and a null value unsets the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // Destructors run in reverse order of declaration, so nested ScopedEnv objects for one name
  // unwind to the first value.
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Points at the caller's text, which must outlive this object.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ProgramDirectory, ChosenInOrder) {
  test::TempDir dir;
  const fs::path exe = dir / "bin" / "zymarta";
  fs::create_directories(dir / "bin");
  const fs::path missingExe = dir / "gone" / "zymarta";  // its folder cannot be written
  // XDG_DATA_HOME stays set for the whole test, so the per-user fallback lands inside the
  // temporary folder.
  ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
  {
    ScopedEnv home("ZYMARTA_HOME", (dir / "home").c_str());
    EXPECT_EQ(ResolveProgramDirectory(dir / "data", exe), dir / "data");
    EXPECT_EQ(ResolveProgramDirectory(std::nullopt, exe), dir / "home");
    EXPECT_EQ(ResolveProgramDirectory(fs::path(), exe), dir / "home") << "an empty --data-dir is no choice";
  }
  // From here on ZYMARTA_HOME is unset, so the executable's folder is tried next.
  ScopedEnv noHome("ZYMARTA_HOME", nullptr);
  EXPECT_EQ(ResolveProgramDirectory(std::nullopt, exe), dir / "bin");
  // The gone folder does not exist, so the per-user folder under XDG_DATA_HOME is chosen.
  EXPECT_EQ(ResolveProgramDirectory(std::nullopt, missingExe), dir / "xdg" / "zymarta-rus");
  {
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    ScopedEnv user("HOME", dir.path().c_str());
    // With XDG_DATA_HOME unset, the per-user folder falls back to HOME/.local/share.
    EXPECT_EQ(ResolveProgramDirectory(std::nullopt, missingExe), dir / ".local" / "share" / "zymarta-rus");
  }
  // Installed, the program keeps the brewer's files in the per-user directory even where it could write.
  fs::create_directories(dir / "share" / "applications");
  // This desktop file sits under the folder above bin, which marks exe as installed.
  test::WriteFile(dir / kInstalledDesktopFile, "");
  EXPECT_TRUE(IsInstalledProgram(exe));
  EXPECT_EQ(ResolveProgramDirectory(std::nullopt, exe), dir / "xdg" / "zymarta-rus");
  EXPECT_EQ(ResolveProgramDirectory(dir / "data", exe), dir / "data") << "--data-dir still chooses";
}

TEST(ProgramDirectory, RelativeDataDirBecomesAbsolute) {
  // The relative choice is resolved against the current directory, and the executable's path plays
  // no part.
  const fs::path chosen = ResolveProgramDirectory(fs::path("some/dir"), "/usr/bin/zymarta");
  EXPECT_TRUE(chosen.is_absolute());
  EXPECT_EQ(chosen, fs::current_path() / "some/dir");
}

TEST(ProgramDirectory, EnsureCreatesTheFolderAndTemp) {
  test::TempDir dir;
  EnsureProgramDirectory(dir / "a" / "b");
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "temp"));
  // The second call must not throw, while a regular file in the way must throw FileError.
  EnsureProgramDirectory(dir / "a" / "b");  // already there: nothing to do
  test::WriteFile(dir / "file", "x");
  EXPECT_THROW(EnsureProgramDirectory(dir / "file"), FileError);
}

}  // namespace
}  // namespace zy
