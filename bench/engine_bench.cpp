// Benchmarks of the recipe engine: the recalculation behind every keystroke
// and opening a recipe file.
//   zymarta-bench --benchmark_filter=Recalculate

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_support.h"
#include "documents/recipe_document.h"

namespace zy {
namespace {

// Fills the worksheet once outside the timed loop, so only Recalculate is measured. Each pass
// works over the same unchanged rows.
void BM_Recalculate(benchmark::State& state, int grains, int hops, int dryHops, int miscs) {
  Engine engine;
  RecipeWorksheet& w = engine.app->worksheet();
  FillRecipe(w, grains, hops, dryHops, miscs);
  for (auto _ : state) {
    w.Recalculate();
    benchmark::DoNotOptimize(w.originalGravity.text.data());
  }
}
// Row counts are grains, boil hops, dry hops and miscs: 10, 6, 2 and 3 here; 255 in each table
// below.
BENCHMARK_CAPTURE(BM_Recalculate, typical, 10, 6, 2, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Recalculate, full, 255, 255, 255, 255)->Unit(benchmark::kMicrosecond);

void BM_LoadRecipeDocument(benchmark::State& state) {
  Engine engine;
  RecipeWorksheet& w = engine.app->worksheet();
  FillRecipe(w, 255, 255, 255, 255);
  // Five rests at 50, 55, 60, 65 and 70, each "20", so the mash part of the file is not empty.
  for (int i = 0; i < 5; ++i) w.mash().AppendRest(std::to_string(50 + i * 5), "20");
  // The empty middle line tests that a blank comment line survives the round trip.
  w.mash().comment = {"Первая строка", "", "Третья строка"};
  w.Recalculate();
  std::filesystem::path file = engine.dir / "full.xml";
  WriteRecipeDocument(file, w);
  for (auto _ : state) {
    // The worksheet's own deadVolume is passed in, so each load sees the same value as the one
    // before.
    LoadRecipeDocument(file, w.deadVolume, w);
    benchmark::DoNotOptimize(w.originalGravity.text.data());
  }
}
BENCHMARK(BM_LoadRecipeDocument)->Name("BM_LoadRecipeDocument/full")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zy

BENCHMARK_MAIN();
