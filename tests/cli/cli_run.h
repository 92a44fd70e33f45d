/*
 * Starts the built command-line program with the given arguments, its standard output and errors
 * redirected to files in a temporary directory. It waits for the program and returns the exit
 * code, or 128 plus the signal number when a signal ended it. A failed start is recorded as a test
 * failure, and the status is left at -1.
 */
#pragma once
// Runs the built zymarta-cli with arguments, its output and errors captured.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "support/test_support.h"

// Passed to posix_spawn, so the program runs with the test's own environment.
extern char** environ;

namespace zy::test {

struct CliResult {
  int status = -1;
  std::string out, err;
};

inline CliResult RunZymartaCli(const std::vector<std::string>& args) {
  TempDir capture;
  std::string outPath = (capture / "out").string(), errPath = (capture / "err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> all = {ZY_CLI};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The argv pointers point into `all`, which has to outlive the posix_spawn call.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  CliResult run;
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, ZY_CLI, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << ZY_CLI;
    return run;
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  return run;
}

}  // namespace zy::test
