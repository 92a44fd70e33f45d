// Seeds: tests/fixtures/zysettings_*.xml
// The settings file through the start-up and "Сохранить и выйти".

#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zy;
  fuzz::ThroughStartUpAndSave(
      SettingsDocument::kFileName, fuzz::Bytes(data, size),
      [](Application& app) {
        auto& dialogs = static_cast<fuzz::QuietDialogs&>(app.dialogs());
        size_t errors = dialogs.shown.size();
        app.Form2setButton1Click();
        return dialogs.shown.size() == errors;
      },
      [](Application& running, Application& restarted) {
        // Every key the settings window stores, as the running program holds it.
        for (const char* key : {"hydromodule", "namerecipe", "batchSize", "efficiency", "timeboil", "aa", "procboil",
                                "ver", "recipesite", "login", "pass", "ipkettlenet", "bruh", "srmebc", "hoptype"})
          if (running.settings().Get(key) != restarted.settings().Get(key)) return false;
        return true;
      });
  return 0;
}
