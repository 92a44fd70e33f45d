#pragma once
// Dialogs for runs without a window (zymarta-cli, tools, benchmarks): boxes
// are written to stderr, questions are answered No, prompts and file choices
// are cancelled.

#include <iostream>

#include "platform/seams.h"

namespace zy {

class ConsoleDialogs : public UserDialogs {
 public:
  void Message(const std::string& text) override { std::cerr << text << '\n'; }
  void Error(const std::string& text) override {
    std::cerr << text << '\n';
    ++errors;
  }
  bool Question(const std::string&) override { return false; }
  Answer YesNoCancel(const std::string&) override { return Answer::No; }
  std::optional<std::string> Prompt(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::optional<std::filesystem::path> OpenFile(const std::string&) override { return {}; }
  std::optional<std::filesystem::path> SaveFile(const std::string&, const std::string&, const std::string&) override {
    return {};
  }

  int errors = 0;  // error boxes shown so far
};

}  // namespace zy
