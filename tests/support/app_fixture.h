#pragma once
// Test helpers above the application: the program started without a window in a
// temporary directory, and the whole state of the worksheet as text.

#include <string>
#include <vector>

#include "app/application.h"
#include "support/test_support.h"

namespace zy::test {

// The application started in a temporary program directory.
struct AppFixture {
  explicit AppFixture(bool start = true);
  TempDir dir;
  FakeDialogs dialogs;
  MemoryCredentialStore credentials;
  Application app;
};

// Everything the main window and the mash window show, to compare whole states.
std::vector<std::string> WorksheetSnapshot(const RecipeWorksheet& w);

}  // namespace zy::test
