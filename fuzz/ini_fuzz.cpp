// Seeds: none (a few lines of text are found quickly)
// The window position file: whatever it holds, the position is read as a
// whole number or the fallback, and a position written reads back with the
// rest of the file kept.

#include "platform/ini_file.h"
#include "platform/number_text.h"
#include "platform/user_error.h"
#include "support/fuzz_support.h"
#include "support/test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zy;
  std::string_view input = fuzz::Bytes(data, size);
  const std::filesystem::path file = fuzz::FreshProgramDirectory() / "zyproject.ini";
  test::WriteFile(file, input);

  IniFile ini(file);
  const int fallback = -123456789;
  int left = ini.ReadInteger("FORM1", "Form1Left", fallback);
  int top = ini.ReadInteger("FORM1", "Form1Top", fallback);
  for (int value : {left, top}) {
    if (value == fallback) continue;
    fuzz::Check(FormatNumber(value) == std::to_string(value), "a position that is no whole number", input);
  }

  ini.WriteInteger("FORM1", "Form1Top", 300);
  try {
    ini.Save();
  } catch (const UserError& e) {
    fuzz::Broken(std::string("the position file could not be saved: ") + e.what(), input);
  }
  IniFile again(file);
  fuzz::Check(again.ReadInteger("FORM1", "Form1Top", fallback) == 300, "the written position does not read back",
              input);
  fuzz::Check(again.ReadInteger("FORM1", "Form1Left", fallback) == left, "the other position was lost", input);
  return 0;
}
