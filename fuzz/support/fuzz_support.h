#pragma once
// What the fuzz targets share: a quiet start of the program in a directory of
// its own, and invariants that stop the run with the input kept.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "platform/console_dialogs.h"
#include "platform/seams.h"
#include "platform/user_error.h"

namespace zy::fuzz {

// An invariant that does not hold: says which, and aborts, so that libFuzzer
// keeps the input that broke it.
[[noreturn]] void Broken(const std::string& what, std::string_view input);
inline void Check(bool holds, const std::string& what, std::string_view input) {
  if (!holds) Broken(what, input);
}

inline std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Dialogs nobody watches: boxes are kept, not printed; questions are answered
// No, prompts take their initial text, file choices are cancelled.
class QuietDialogs : public ConsoleDialogs {
 public:
  void Message(const std::string& text) override { messages.push_back(text); }
  void Error(const std::string& text) override {
    shown.push_back(text);
    ++errors;
  }
  std::optional<std::string> Prompt(const std::string&, const std::string&, const std::string& initial) override {
    return initial;
  }
  std::vector<std::string> messages, shown;
};

// A fresh, empty program directory for one input (the same path every time).
std::filesystem::path FreshProgramDirectory();

// The program started quietly in a fresh directory, for the targets that read
// recipes into its worksheet.
struct StartedProgram {
  QuietDialogs dialogs;
  MemoryCredentialStore credentials;
  Application app{FreshProgramDirectory(), dialogs, credentials};
  StartedProgram() { app.StartUp(); }
};

// Runs `read`, which fills the worksheet: a recalculation that stops leaves
// the values read, which the target checks.
template <typename Read>
void Quietly(Read read) {
  try {
    read();
  } catch (const UserError&) {
  }
}

// One of the program's own files (settings, library, schemes) holding
// `input`, through the start-up and `save` (true when it wrote the file
// without an error): a file that could not be read is
// kept byte for byte (NAME, or NAME.bad once something was saved); what the
// program saved reads back and saves again the same. `same` compares what the
// running program holds with a fresh start over the saved file.
void ThroughStartUpAndSave(std::string_view fileName, std::string_view input,
                           const std::function<bool(Application&)>& save,
                           const std::function<bool(Application& running, Application& restarted)>& same);

}  // namespace zy::fuzz
