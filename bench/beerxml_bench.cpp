// Importing BeerXML: the first recipe of the largest file real programs wrote
// (a program's whole library, 132 recipes in 1.7 MB) comes in within 50 ms,
// reading, parsing the whole file, filling and recalculating included.
//   zymarta-bench --benchmark_filter=ImportBeerXml

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_support.h"
#include "documents/beerxml_import.h"

namespace zy {
namespace {

void BM_ImportBeerXml(benchmark::State& state) {
  Engine engine;
  const std::filesystem::path file = std::filesystem::path(ZY_BEERXML_CORPUS) / "brewbuddy-dutch-132-recipes-large.xml";
  for (auto _ : state) {
    ImportBeerXml(file, 0, engine.app->worksheet());
    benchmark::DoNotOptimize(engine.app->worksheet().originalGravity.text.data());
  }
}
BENCHMARK(BM_ImportBeerXml)->Name("BM_ImportBeerXml/first_of_132")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zy
