#include "support/test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zy::test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zymarta-test-XXXXXX").string();
  char* made = ::mkdtemp(tmpl.data());
  path_ = made ? std::filesystem::path(made) : std::filesystem::path();
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

bool FakeDialogs::Question(const std::string& text) {
  questions.push_back(text);
  if (answers.empty()) {
    ADD_FAILURE() << "unexpected question: " << text;
    return false;
  }
  bool a = answers.front();
  answers.pop_front();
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

AppFixture::AppFixture(bool start) : app(dir.path(), dialogs, credentials) {
  if (start) app.StartUp();
}

std::vector<std::string> WorksheetSnapshot(const RecipeWorksheet& w) {
  std::vector<std::string> s;
  for (const auto& [name, c] : w.controls().entries())
    s.push_back(std::string(name) + "=" + c->text + " #" + std::to_string(c->itemIndex) + " " +
                std::to_string(c->fontColour) + " " + (c->checked ? "on" : "off") + " " + std::to_string(c->minimum) +
                ".." + std::to_string(c->maximum) + "@" + std::to_string(c->position) + (c->enabled ? " e" : " d") +
                (c->visible ? "v" : "h"));
  for (WorksheetTable t : kWorksheetTables) {
    const TextGrid& g = w.Table(t);
    s.push_back(std::string(g.visible ? "shown" : "hidden") + (g.enabled ? " enabled" : " disabled"));
    for (int r = 0; r < g.RowCount(); ++r)
      for (int c = 0; c < g.ColCount(); ++c)
        s.push_back("table" + std::to_string(static_cast<int>(t)) + "[" + std::to_string(c) + "," + std::to_string(r) +
                    "]=" + g.Cell(c, r));
  }
  const MashSchedule& mash = w.mash();
  for (int r = 0; r < mash.rests.RowCount(); ++r)
    for (int c = 0; c < mash.rests.ColCount(); ++c) s.push_back("rest=" + mash.rests.Cell(c, r));
  for (const std::string& line : mash.comment) s.push_back("comment=" + line);
  return s;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace zy::test
