// zymarta-cli site-search, end to end: a search cache searched by ranges and
// style, the matches printed as the recipe window lists them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "support/test_support.h"

namespace zy {
namespace {

// Status stays -1 when popen fails or the child does not exit normally.
struct SearchRun {
  int status = -1;
  std::string out, err;
};

// The command goes through the shell, so args is spliced in unquoted and quotes in it (as in 'Dry
// Stout') are taken apart by the shell. Stderr is sent to a file in dir and read only after
// pclose, once the child has finished writing it.
SearchRun SiteSearch(const test::TempDir& dir, const std::string& args) {
  std::string command = std::string(ZY_CLI) + " site-search " + args + " 2>" + (dir / "stderr").string();
  SearchRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buf[4096];
  // The loop reads until fread returns 0, which covers both end of output and a read error.
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) run.out.append(buf, n);
  int raw = ::pclose(pipe);
  // WEXITSTATUS is read only for a normal exit; a child killed by a signal is reported as -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.err = test::ReadFile(dir / "stderr");
  return run;
}

// Two cache records, one JSON object per line. The expected outputs below are whole lines cut from
// this text, so the command must print matching records exactly as stored.
constexpr std::string_view kCache =
    "{\"name\":\"Светлое\",\"style\":\"Mild\",\"litr\":\"20\",\"srm\":\"4\",\"ibu\":\"20\",\"np\":\"11\",\"kp\":\"3\","
    "\"al\":\"4.2\",\"views\":\"10\",\"brew\":\"1\",\"url\":\"https://zymarta.ru/recipes/1.html\"}\n"
    "{\"name\":\"Тёмное\",\"style\":\"Dry Stout\",\"litr\":\"40\",\"srm\":\"35\",\"ibu\":\"40\",\"np\":\"12\","
    "\"kp\":\"3\",\"al\":\"4.5\",\"views\":\"99\",\"brew\":\"7\",\"url\":\"https://zymarta.ru/recipes/2.html\"}\n";

// No arguments match both records, and bounds are inclusive (brew=7..7 matches 7). Style must
// match exactly, so "mild" finds nothing yet still exits 0 with empty output.
TEST(CliSiteSearch, PrintsTheMatchesOfTheRangesAndStyle) {
  test::TempDir dir;
  // The cache is written as home/temp/sea.rch so that site-search finds it through --data-dir
  // alone, without --cache.
  std::filesystem::create_directories(dir / "home" / "temp");
  test::WriteFile(dir / "home" / "temp" / "sea.rch", kCache);
  std::string home = " --data-dir " + (dir / "home").string();
  struct Case {
    std::string args;
    std::vector<std::string> names;
  } cases[] = {
      {"", {"Светлое", "Тёмное"}},
      {"srm=30..40", {"Тёмное"}},
      {"srm=0..40 litr=0..20", {"Светлое"}},
      {"style=Mild", {"Светлое"}},
      {"style='Dry Stout' brew=7..7", {"Тёмное"}},
      {"style=mild", {}},
  };
  for (const Case& c : cases) {
    SearchRun run = SiteSearch(dir, home + " " + c.args);
    EXPECT_EQ(run.status, 0) << c.args << run.err;
    std::string expected;
    for (const std::string& name : c.names) {
      // For "Тёмное", the quoted name is found, rfind goes back to the '{' that opens the second
      // record, and find reaches its '\n', which is kept. The matches therefore concatenate in
      // cache order.
      size_t at = kCache.find("\"" + name + "\"");
      size_t start = kCache.rfind('{', at), end = kCache.find('\n', at);
      expected += std::string(kCache.substr(start, end - start + 1));
    }
    EXPECT_EQ(run.out, expected) << c.args;
  }
}

// Exit 64 with usage text for an unknown field or a range without "..". Exit 2 naming the file
// when the cache is missing, and 1 with a message quoting the text when a bound is not a number.
TEST(CliSiteSearch, ExitStatuses) {
  test::TempDir dir;
  test::WriteFile(dir / "cache", kCache);
  struct Case {
    std::string args;
    int status;
    std::string err;
  } cases[] = {
      {"--cache " + (dir / "cache").string() + " colour=1..2", 64, "Использование"},
      {"--cache " + (dir / "cache").string() + " srm=1", 64, "Использование"},
      {"--cache " + (dir / "missing").string(), 2, "missing"},
      {"--cache " + (dir / "cache").string() + " ibu=x..40", 1, "«x» не является числом"},
  };
  for (const Case& c : cases) {
    SearchRun run = SiteSearch(dir, c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_THAT(run.err, ::testing::HasSubstr(c.err)) << c.args;
  }
}

}  // namespace
}  // namespace zy
