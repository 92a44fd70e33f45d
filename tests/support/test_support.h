#pragma once
// Shared test helpers: a temporary program directory, dialogs that record what
// the program shows, and typing keys into fields.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/seams.h"

namespace zy::test {

// A fresh directory under the system's temporary directory, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Records every box; answers questions, prompts and file choices from queues.
// An unexpected question or file choice fails the test instead of hanging.
class FakeDialogs : public UserDialogs {
 public:
  void Message(const std::string& text) override { messages.push_back(text); }
  void Error(const std::string& text) override { errors.push_back(text); }
  bool Question(const std::string& text) override;
  Answer YesNoCancel(const std::string& text) override;
  std::optional<std::string> Prompt(const std::string& title, const std::string& label,
                                    const std::string& initial) override;
  std::optional<std::filesystem::path> OpenFile(const std::string& filter) override;
  std::optional<std::filesystem::path> SaveFile(const std::string& filter, const std::string& defaultExtension,
                                                const std::string& proposedName) override;

  std::vector<std::string> messages, errors, questions, filters, proposedNames;
  std::deque<bool> answers;
  std::deque<Answer> choices;  // for YesNoCancel; its texts go to `questions` too
  std::deque<std::optional<std::string>> prompts;
  std::deque<std::optional<std::filesystem::path>> files;
};

// Types `text` into a field or cell held in `target` as a user would: each
// character through `filter` (which returns the key to enter, or 0), then the
// key release. Backspace is "\b".
template <typename Filter, typename KeyUp>
void Type(std::string& target, std::string_view text, Filter filter, KeyUp keyUp);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// Compares `actual` with the golden file tests/fixtures/`name`. Run the tests with
// ZY_UPDATE_GOLDEN=1 to write the golden files anew from what the program now gives
// (then read the diff before committing it).
void ExpectGolden(std::string_view actual, const std::string& name);

}  // namespace zy::test

#include "support/test_support_inl.h"
