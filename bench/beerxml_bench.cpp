// Importing BeerXML: the first recipe of the largest file real programs wrote
// (a program's whole library, 132 recipes in 1.7 MB) comes in within 50 ms,
// reading, parsing the whole file, filling and recalculating included.
//   zymarta-bench --benchmark_filter=ImportBeerXml

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/application.h"
#include "documents/beerxml_import.h"
#include "platform/console_dialogs.h"

namespace zy {
namespace {

void BM_ImportBeerXml(benchmark::State& state) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zymarta-bench-XXXXXX").string();
  std::filesystem::path dir = ::mkdtemp(tmpl.data());
  ConsoleDialogs dialogs;
  MemoryCredentialStore credentials;
  {
    Application app(dir, dialogs, credentials);
    app.StartUp();
    const std::filesystem::path file =
        std::filesystem::path(ZY_BEERXML_CORPUS) / "brewbuddy-dutch-132-recipes-large.xml";
    for (auto _ : state) {
      ImportBeerXml(file, 0, app.worksheet());
      benchmark::DoNotOptimize(app.worksheet().originalGravity.text.data());
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ImportBeerXml)->Name("BM_ImportBeerXml/first_of_132")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zy
