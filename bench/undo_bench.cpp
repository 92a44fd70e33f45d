// Undo over snapshots of the worksheet's texts, with 255 rows in every table:
// one step back takes well under a millisecond, and the history of a hundred
// steps holds little more than one copy of the recipe, as unchanged rows are shared.
//   zymarta-bench --benchmark_filter=Undo
//   snapshot_bytes: the memory of every snapshot the history keeps after 100 steps
//   one_copy_bytes: the same for a history without steps (the recipe and its saved state)

#include <benchmark/benchmark.h>

#include "bench_support.h"

namespace zy {
namespace {

constexpr int kRows = 255;
constexpr int kSteps = 100;

// A full recipe, recalculated, whose history holds 100 steps: one amount changed in each of 100 rows.
struct FullHistory {
  Engine engine;
  Application& app = *engine.app;
  RecipeWorksheet& w = app.worksheet();
  size_t oneCopy = 0;
  FullHistory() {
    app.Run([&] {
      FillRecipe(w, kRows, kRows, kRows, kRows);
      w.Recalculate();
      w.RefreshDryHopTotals();
    });
    app.history().Restart();
    oneCopy = app.history().MemoryBytes();
    for (int step = 0; step < kSteps; ++step) {
      WorksheetTable t = kWorksheetTables[static_cast<size_t>(step % 4)];
      int row = 1 + step * 2 % kRows;
      app.Run([&] {
        TextGrid& g = w.Table(t);
        int amount = t == WorksheetTable::Grains  ? grain_col::kKg
                     : t == WorksheetTable::Miscs ? misc_col::kGrams
                                                  : hop_col::kGrams;
        g.SetCell(amount, row, FormatNumber(1 + step));
        w.Recalculate();
        w.RefreshDryHopTotals();
      });
    }
  }
};

void BM_UndoStep(benchmark::State& state) {
  FullHistory h;
  if (h.app.history().UndoSteps() != kSteps) state.SkipWithError("the history does not hold 100 steps");
  for (auto _ : state) {
    h.app.Undo();
    state.PauseTiming();
    h.app.Redo();
    state.ResumeTiming();
  }
  state.counters["snapshot_bytes"] = static_cast<double>(h.app.history().MemoryBytes());
  state.counters["one_copy_bytes"] = static_cast<double>(h.oneCopy);
}
BENCHMARK(BM_UndoStep)->Name("BM_UndoStep/255_rows")->Unit(benchmark::kMicrosecond);

// What every handler pays for the history when it changed nothing: two looks at the worksheet.
void BM_UndoRecordUnchanged(benchmark::State& state) {
  FullHistory h;
  for (auto _ : state) h.app.Run([] {});
}
BENCHMARK(BM_UndoRecordUnchanged)->Name("BM_UndoRecordUnchanged/255_rows")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zy
