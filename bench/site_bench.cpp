// Benchmarks of the site recipe database: turning a downloaded "/json.html"
// into the search cache, and the search over the cache, at 100 000 records.
//   zymarta-bench --benchmark_filter=Database

#include <benchmark/benchmark.h>

#include <string>

#include "site/recipe_database.h"

namespace zy {
namespace {

constexpr int kRecords = 100000;

const char* const kStyles[] = {"American Amber Ale", "Saison", "Dry Stout", "German Pilsner", "Witbier", "no"};

// Records as the site serves them, figures varied by record.
std::string Database() {
  std::string text;
  text.reserve(static_cast<size_t>(kRecords) * 260);
  for (int i = 0; i < kRecords; ++i) {
    text += "{\"name\": \"Рецепт номер " + std::to_string(i) + "\", \"style\": \"" + kStyles[i % 6] +
            "\", \"litr\": " + std::to_string(10 + i % 50) + ", \"srm\": " + std::to_string(i % 40) + "." +
            std::to_string(i % 10) + ", \"ibu\": \"" + std::to_string(i % 90) +
            "\", \"np\": " + std::to_string(8 + i % 15) + ".5, \"kp\": " + std::to_string(1 + i % 5) +
            ".25, \"al\": " + std::to_string(3 + i % 8) + ".1, \"views\": " + std::to_string(i * 7 % 5000) +
            ", \"brew\": " + std::to_string(i % 30) + ", \"url\": \"https://zymarta.ru/recipes/" + std::to_string(i) +
            "-recept.html\"}\n";
  }
  return text;
}

void BM_DatabaseCache(benchmark::State& state) {
  std::string database = Database();
  for (auto _ : state) benchmark::DoNotOptimize(DatabaseCache(database));
}
BENCHMARK(BM_DatabaseCache)->Unit(benchmark::kMillisecond);

// A search as a brewer makes it: colour and bitterness ranges and a style.
void BM_DatabaseSearch(benchmark::State& state) {
  std::string cache = DatabaseCache(Database());
  SearchQuery q;
  for (size_t i = 0; i < q.minimum.size(); ++i) {
    q.minimum[i] = "0";
    q.maximum[i] = "10000";
  }
  q.minimum[0] = "5";
  q.maximum[0] = "20";
  q.minimum[1] = "10";
  q.maximum[1] = "60";
  q.style = "Saison";
  for (auto _ : state) {
    size_t matches = 0;
    SearchDatabase(cache, q, [&](const RecipeRecord&) { ++matches; });
    benchmark::DoNotOptimize(matches);
  }
}
BENCHMARK(BM_DatabaseSearch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zy
