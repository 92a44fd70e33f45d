#pragma once
// The program's seams to the outside world: real implementations live in
// platform/ or ui/, fakes in the tests.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace zy {

// Boxes and prompts a window shows to the brewer.
class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // An information box with OK.
  virtual void Message(const std::string& text) = 0;
  // An error box with OK.
  virtual void Error(const std::string& text) = 0;
  // A Yes/No question without an icon; true for Yes.
  virtual bool Question(const std::string& text) = 0;
  // A question with Да, Нет and Отмена; closing the box is Отмена.
  enum class Answer { Yes, No, Cancel };
  virtual Answer YesNoCancel(const std::string& text) = 0;
  // A one-line text prompt; nothing when cancelled.
  virtual std::optional<std::string> Prompt(const std::string& title, const std::string& label,
                                            const std::string& initial) = 0;
  // File choices. `filter` reads "Description|*.ext"; nothing when cancelled.
  virtual std::optional<std::filesystem::path> OpenFile(const std::string& filter) = 0;
  virtual std::optional<std::filesystem::path> SaveFile(const std::string& filter, const std::string& defaultExtension,
                                                        const std::string& proposedName) = 0;
};

// Opens addresses in the system's web browser and files with their default program.
class Shell {
 public:
  virtual ~Shell() = default;
  virtual void Open(const std::string& addressOrPath) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::system_clock::time_point Now() const = 0;
};

// Where the site password is kept: never in the settings file.
class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  // The stored password, or nothing when none is stored.
  virtual std::optional<std::string> Read() = 0;
  // Stores the password; false when the store cannot keep it beyond this run.
  virtual bool Write(const std::string& password) = 0;
};

// A store that keeps the password for this run only.
class MemoryCredentialStore : public CredentialStore {
 public:
  std::optional<std::string> Read() override { return password_; }
  bool Write(const std::string& password) override {
    password_ = password;
    return false;
  }

 private:
  std::optional<std::string> password_;
};

}  // namespace zy
