/*
 * Holds the shared fuzz helpers. Broken prints the broken invariant with at most the first 2000
 * bytes of input, then aborts. FreshProgramDirectory empties and recreates one program folder,
 * with its "temp" subfolder, inside a temporary directory kept for the whole run.
 * ThroughStartUpAndSave writes the input as a program file, starts the program, and runs `save`.
 * It then checks that an unreadable input survived, that the saved file parses and serializes back
 * byte for byte, and that a second start-up agrees with the first.
 */
#include "support/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/text_file.h"
#include "platform/user_error.h"
#include "platform/xml_document.h"
#include "support/test_support.h"

namespace zy::fuzz {

void Broken(const std::string& what, std::string_view input) {
  // The precision caps the input echo at 2000 bytes, so a large input does not flood stderr.
  std::fprintf(stderr, "broken invariant: %s\ninput (%zu bytes): %.*s\n", what.c_str(), input.size(),
               static_cast<int>(std::min<size_t>(input.size(), 2000)), input.data());
  std::abort();
}

std::filesystem::path FreshProgramDirectory() {
  // Static, so every call returns the same path; the remove_all below clears whatever the previous
  // input left there.
  static test::TempDir run;
  std::filesystem::path dir = run / "program";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir / "temp");
  return dir;
}

namespace {

// Judged on the raw bytes before the start-up runs, because the start-up or the save may leave the
// file renamed or replaced.
bool Readable(const std::filesystem::path& file) {
  try {
    XmlDocument::Load(file);
    return true;
  } catch (const UserError&) {
    return false;
  }
}

}  // namespace

void ThroughStartUpAndSave(std::string_view fileName, std::string_view input,
                           const std::function<bool(Application&)>& save,
                           const std::function<bool(Application& running, Application& restarted)>& same) {
  const std::filesystem::path dir = FreshProgramDirectory();
  const std::filesystem::path file = dir / fileName;
  test::WriteFile(file, input);
  const bool readable = Readable(file);

  QuietDialogs dialogs;
  MemoryCredentialStore credentials;
  Application app(dir, dialogs, credentials);
  app.StartUp();
  // The start-up alone must never rewrite the brewer's file, whether it could read it or not.
  Check(test::ReadFile(file) == input, "the start-up changed the file", input);
  bool saved = save(app);

  // Nothing the brewer had is lost: an unreadable file is where it was, or kept aside whole.
  if (!readable) {
    // Once something was saved, an unreadable original may have been moved here instead of staying
    // under its own name.
    const std::filesystem::path bad = file.string() + ".bad";
    Check(test::ReadFile(file) == input || (std::filesystem::exists(bad) && test::ReadFile(bad) == input),
          "an unreadable file was not kept byte for byte", input);
  }
  // When `save` reports failure, the round-trip and restart checks are skipped.
  if (!saved) return;

  // What the program saved reads back, and is saved again the same.
  const std::string written = test::ReadFile(file);
  try {
    XmlDocument again = XmlDocument::Parse(written, "saved");
    Check(again.Serialize() == written, "the saved file is saved differently when read back", input);
  } catch (const UserError& e) {
    Broken(std::string("the saved file does not read back: ") + e.what(), input);
  }
  // The restart gets new dialogs but the same credential store, so anything stored in the first
  // run is still there.
  QuietDialogs restartDialogs;
  Application restarted(dir, restartDialogs, credentials);
  restarted.StartUp();
  Check(same(app, restarted), "a fresh start over the saved file holds other values", input);
}

}  // namespace zy::fuzz
