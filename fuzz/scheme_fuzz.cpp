// Seeds: tests/fixtures/zyscheme_*.xml
// The mash scheme file through the mash window's opening and "Запомнить".

#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zy;
  fuzz::ThroughStartUpAndSave(
      SchemeDocument::kFileName, fuzz::Bytes(data, size),
      [](Application& app) {
        app.Button1Click();
        if (!app.mashForm().shown) return false;
        // Scheme 1 loaded (its chart may stop on a rest, the rests stay), then
        // stored as scheme 2 under the name its button shows.
        app.Run([&] { app.mashForm().FormActivate(); });
        app.Run([&] { app.mashForm().Button1Click(); });
        return app.Run([&] { app.mashForm().StoreScheme(2); });
      },
      [](Application& running, Application& restarted) {
        restarted.Button1Click();
        if (!restarted.mashForm().shown) return false;
        for (int slot = 1; slot <= kSchemeSlots; ++slot)
          if (running.mashForm().schemes.Scheme(slot) != restarted.mashForm().schemes.Scheme(slot)) return false;
        return true;
      });
  return 0;
}
