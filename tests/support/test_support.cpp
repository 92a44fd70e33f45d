/*
 * Holds the shared helpers. TempDir makes a unique directory and removes it with everything
 * inside. FakeDialogs records each text it is shown and answers from per-kind queues. A call that
 * finds its queue empty fails the test and returns a refusal. File helpers read and write bytes
 * unchanged, and ExpectGolden compares output with a stored fixture or rewrites it.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zy::test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zymarta-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the buffer itself, which is why a writable string is passed.
  char* made = ::mkdtemp(tmpl.data());
  // If creation fails, the path stays empty.
  path_ = made ? std::filesystem::path(made) : std::filesystem::path();
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ec);
}

bool FakeDialogs::Question(const std::string& text) {
  questions.push_back(text);
  // An empty queue records a failure and refuses, so the program takes its "no" path instead of
  // waiting for a click.
  if (answers.empty()) {
    ADD_FAILURE() << "unexpected question: " << text;
    return false;
  }
  bool a = answers.front();
  answers.pop_front();
  return a;
}

UserDialogs::Answer FakeDialogs::YesNoCancel(const std::string& text) {
  questions.push_back(text);
  if (choices.empty()) {
    ADD_FAILURE() << "unexpected question: " << text;
    return Answer::Cancel;
  }
  Answer a = choices.front();
  choices.pop_front();
  return a;
}

std::optional<std::string> FakeDialogs::Prompt(const std::string& title, const std::string&, const std::string&) {
  if (prompts.empty()) {
    ADD_FAILURE() << "unexpected prompt: " << title;
    return {};
  }
  auto p = prompts.front();
  prompts.pop_front();
  return p;
}

std::optional<std::filesystem::path> FakeDialogs::OpenFile(const std::string& filter) {
  filters.push_back(filter);
  if (files.empty()) {
    ADD_FAILURE() << "unexpected open dialog";
    return {};
  }
  auto f = files.front();
  files.pop_front();
  return f;
}

std::optional<std::filesystem::path> FakeDialogs::SaveFile(const std::string& filter, const std::string&,
                                                           const std::string& proposedName) {
  // The filter and proposed name are recorded even when no file is queued, so a test can still
  // check what was offered.
  filters.push_back(filter);
  proposedNames.push_back(proposedName);
  if (files.empty()) {
    ADD_FAILURE() << "unexpected save dialog";
    return {};
  }
  auto f = files.front();
  files.pop_front();
  return f;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  // The whole file is copied in one step; a file that cannot be opened gives an empty string.
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ExpectGolden(std::string_view actual, const std::string& name) {
  std::filesystem::path golden = std::filesystem::path(ZY_FIXTURES) / name;
  // Any value of the variable rewrites the golden file and skips the comparison, so the test
  // passes.
  if (std::getenv("ZY_UPDATE_GOLDEN")) {
    WriteFile(golden, actual);
    return;
  }
  // ASSERT only returns from this helper; the calling test goes on.
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " is missing: run with ZY_UPDATE_GOLDEN=1";
  EXPECT_EQ(actual, ReadFile(golden)) << "differs from " << golden;
}

}  // namespace zy::test
