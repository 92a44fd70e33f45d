// The desktop program's --smoke run as a script starts it: no one is there to
// answer a box.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/test_support.h"

// Passed to posix_spawn so the child inherits this test's environment.
extern char** environ;

namespace zy {
namespace {

struct SmokeRun {
  // Stays -1 if the spawn fails or the run is killed at the deadline.
  int status = -1;  // -1: still waiting when killed
  std::string err;
};

// Starts ZY_DESKTOP with --smoke and --data-dir set to data/home, sends its stderr to
// data/stderr.txt, and polls for exit for up to 60 seconds before killing it.
SmokeRun RunSmoke(const test::TempDir& data) {
  const std::string errPath = (data / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // O_TRUNC empties the file at each run, so err holds only this run's output.
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::string exe = ZY_DESKTOP, dataDir = (data / "home").string();
  std::vector<char*> argv = {exe.data(), const_cast<char*>("--smoke"), const_cast<char*>("--data-dir"), dataDir.data(),
                             nullptr};
  pid_t pid = 0;
  SmokeRun run;
  int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // WNOHANG polling every 50 ms lets a hung run be killed rather than block the test.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      run.err = test::ReadFile(errPath);
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // A run ended by a signal maps to 128 plus its number, so SIGSEGV (11) gives 139, distinct from
  // exit codes 0 and 1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.err = test::ReadFile(errPath);
  return run;
}

TEST(SmokeRun, AStartUpErrorIsPrintedAndTheRunExits1InsteadOfWaiting) {
  // A truncated settings file once left the run waiting for ever on its error box.
  test::TempDir good, truncated;
  std::filesystem::create_directories(truncated / "home");
  // The XML stops mid-element, so parsing the settings must fail.
  test::WriteFile(truncated / "home" / "ZySettings.xml",
                  "<?xml version=\"1.0\" encoding=\"windows-1251\"?><settings><ver>tr");

  SmokeRun clean = RunSmoke(good);
  EXPECT_EQ(clean.status, 0) << clean.err;

  SmokeRun failed = RunSmoke(truncated);
  EXPECT_EQ(failed.status, 1) << failed.err;
  // The error text must name the settings file's full path.
  EXPECT_NE(failed.err.find("Ошибка XML в «" + (truncated / "home" / "ZySettings.xml").string()), std::string::npos)
      << failed.err;
}

}  // namespace
}  // namespace zy
