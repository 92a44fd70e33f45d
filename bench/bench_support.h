#pragma once
// What the benchmarks share: the application started in a temporary directory
// and a recipe of a chosen size.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/application.h"
#include "platform/console_dialogs.h"
#include "platform/number_text.h"

namespace zy {

// The application started in a fresh temporary directory, with the default files.
struct Engine {
  Engine() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zymarta-bench-XXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
    app = std::make_unique<Application>(dir, dialogs, credentials);
    app->StartUp();
    app->worksheet().style.itemIndex = 0;  // the default style: the panel marks are part of the work
  }
  ~Engine() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  ConsoleDialogs dialogs;
  MemoryCredentialStore credentials;
  std::unique_ptr<Application> app;
};

// A recipe with the given number of rows in each table, amounts varied by row.
inline void FillRecipe(RecipeWorksheet& w, int grains, int hops, int dryHops, int miscs) {
  for (int i = 0; i < grains; ++i)
    w.AppendRow(WorksheetTable::Grains, {"", "Pale Ale  -  Базовый солод", FormatNumber(2 + i % 30), "80",
                                         FormatNumber(0.25 + i % 7 * 0.5), "0", "X"});
  for (int i = 0; i < hops; ++i)
    w.AppendRow(WorksheetTable::BoilHops, {"гор", "Magnum", FormatNumber(4 + i % 9), FormatNumber(10 + i % 25),
                                           FormatNumber(i % 61), "0", "0", i % 2 ? "Гранулы" : "Шишки", "X"});
  for (int i = 0; i < dryHops; ++i)
    w.AppendRow(WorksheetTable::DryHops, {"аро", "Cascade", "5.5", FormatNumber(20 + i % 10), "3", "0", "X"});
  for (int i = 0; i < miscs; ++i)
    w.AppendRow(WorksheetTable::Miscs, {"", "Ирландский мох", "Растение", "Кипячение", "5", "15", "X"});
}

}  // namespace zy
