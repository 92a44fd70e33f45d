// zymarta-cli chart, end to end: the program started on a fresh directory,
// a recipe file read, the chart printed as one JSON object a line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "support/test_support.h"

namespace zy {
namespace {

struct CliRun {
  int status = -1;
  std::vector<std::string> out;
  std::string err;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string Fixture(const std::string& name) { return std::string(ZY_FIXTURES) + "/" + name; }

CliRun Chart(const test::TempDir& dir, const std::string& recipe) {
  std::string command = Quote(ZY_CLI) + " chart --data-dir " + Quote((dir / "home").string()) + " " + Quote(recipe) +
                        " 2>" + Quote((dir / "stderr").string());
  CliRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string out;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = Lines(out);
  run.err = test::ReadFile(dir / "stderr");
  return run;
}

// The expected lines are the hand-worked golden file the mash tests also use.
TEST(CliChart, PrintsTheChartOfARecipe) {
  test::TempDir dir;
  CliRun run = Chart(dir, Fixture("recipe_mash_single_infusion.xml"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, Lines(test::ReadFile(Fixture("mash_chart_single_infusion.jsonl"))));
}

TEST(CliChart, RecipeWithoutRestsGivesAxesAndZeroTotal) {
  test::TempDir dir;
  CliRun run = Chart(dir, Fixture("recipe_empty_as_saved.xml"));
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.out.size(), 5u);
  EXPECT_EQ(run.out.back(), R"({"text": " Общее время затирания 0 мин. ", "x": 100, "y": 283, "size": 8})");
}

// The second rest's temperature "7 2" is not a whole number: the axes, the
// captions and the first rest's ramp and hold, then the error.
TEST(CliChart, StopsOnARestThatIsNotAWholeNumber) {
  test::TempDir dir;
  CliRun run = Chart(dir, Fixture("recipe_mash_bad_temperature.xml"));
  EXPECT_EQ(run.status, 1);
  std::vector<std::string> golden = Lines(test::ReadFile(Fixture("mash_chart_single_infusion.jsonl")));
  EXPECT_EQ(run.out, std::vector<std::string>(golden.begin(), golden.begin() + 6));
  EXPECT_EQ(run.err, "«7 2» не является целым числом\n");
}

// The reader's recalculation stops on the grain amount "много" before it can
// report the chart's own error: both are reported, the chart as far as it got.
TEST(CliChart, ChartErrorIsReportedEvenWhenTheRecalculationStopsToo) {
  test::TempDir dir;
  CliRun run = Chart(dir, Fixture("recipe_mash_bad_time_and_grain.xml"));
  EXPECT_EQ(run.status, 1);
  std::vector<std::string> golden = Lines(test::ReadFile(Fixture("mash_chart_single_infusion.jsonl")));
  EXPECT_EQ(run.out, std::vector<std::string>(golden.begin(), golden.begin() + 4));
  EXPECT_EQ(run.err, "«много» не является числом\n«» не является целым числом\n");
}

TEST(CliChart, UnreadableRecipeIsAnErrorWithoutOutput) {
  test::TempDir dir;
  test::WriteFile(dir / "broken.xml", "<recipe><zatirs>");
  CliRun broken = Chart(dir, (dir / "broken.xml").string());
  EXPECT_EQ(broken.status, 2);
  EXPECT_TRUE(broken.out.empty());
  EXPECT_THAT(broken.err, testing::HasSubstr("broken.xml"));

  CliRun missing = Chart(dir, (dir / "missing.xml").string());
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(missing.out.empty());
}

}  // namespace
}  // namespace zy
