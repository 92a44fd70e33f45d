/*
 * Fills the settings window's fields from the settings document, keeps the boil-off share label
 * current, filters and steps the number fields, and writes the fields back. The constructor sets
 * the texts shown before LoadFields runs and registers each control under its window name.
 * StoreFields and StoreColourUnit only set keys in the document; they do not save it.
 * SettingsWindowDefaults gives the worksheet the form's live texts, except the batch size, which
 * it reads from the document.
 */
#include "settings/settings_form.h"

#include "platform/number_text.h"
#include "platform/site_address.h"
#include "platform/spinner.h"

namespace zy {

SettingsForm::SettingsForm() {
  hopForm.items = {"Шишки", "Гранулы"};
  hopForm.text = std::string(settings_key::kHopForm.defaultText);
  // Item 0 matches the default text; LoadFields moves to item 1 only for "Гранулы".
  hopForm.itemIndex = 0;
  unitSrm.text = "SRM";
  unitSrm.checked = true;
  unitEbc.text = "EBC";
  checkVersion.text = "Проверять версию при запуске Zymarta Rus";
  checkVersion.checked = true;
  offerSharing.text = "Предлагать разместить рецепт на сайте " + std::string(kSiteDomain);
  offerSharing.checked = true;
  showPassword.text = "Показать";
  controllerAddress.text = std::string(settings_key::kControllerAddress.defaultText);
  deadVolume.text = std::string(settings_key::kDeadVolume.defaultText);
  // Only the seven number fields get the field background.
  for (Control* c : {&batchSize, &hydromodule, &efficiency, &boilTime, &attenuation, &boilOff, &deadVolume})
    c->background = kFieldBackground;

  controls_.Add("Edit1", &recipeName);
  controls_.Add("Edit2part", &batchSize);
  controls_.Add("Edit5", &hydromodule);
  controls_.Add("Edit2", &efficiency);
  controls_.Add("Edit3", &boilTime);
  controls_.Add("Edit4", &attenuation);
  controls_.Add("Edit6", &boilOff);
  controls_.Add("Label12", &boilOffShare);
  controls_.Add("Edit7bruh", &deadVolume);
  controls_.Add("RBsrm", &unitSrm);
  controls_.Add("RBebc", &unitEbc);
  controls_.Add("CB5hoptype", &hopForm);
  controls_.Add("CheckBoxVer", &checkVersion);
  controls_.Add("CheckBoxSite", &offerSharing);
  controls_.Add("Editlogin", &login);
  controls_.Add("Editpass", &password);
  controls_.Add("CBpass", &showPassword);
  controls_.Add("Edit2ip", &controllerAddress);
}

void SettingsForm::LoadFields(SettingsDocument& settings, CredentialStore& store) {
  using namespace settings_key;
  hydromodule.text = settings.Get(kHydromodule);
  recipeName.text = settings.Get(kRecipeName);
  batchSize.text = settings.Get(kBatchSize);
  efficiency.text = settings.Get(kEfficiency);
  boilTime.text = settings.Get(kBoilTime);
  attenuation.text = settings.Get(kAttenuation);
  boilOff.text = settings.Get(kBoilOff);
  login.text = settings.Get(kLogin);
  // An older file kept the password scrambled in `pass`: it moves to the secret
  // store now and the key is blanked at the next save.
  std::string scrambled = settings.Get(kPassword);
  // With an empty key the store is read instead; a store without a password leaves the field
  // empty.
  if (!scrambled.empty()) {
    password.text = ScramblePassword(scrambled);
    store.Write(password.text);
  } else {
    password.text = store.Read().value_or("");
  }

  // GetOrDefault keeps an older file without these keys at true. A text that is not a boolean
  // throws here, and the fields below keep their constructor texts.
  checkVersion.checked = ParseBoolean(settings.GetOrDefault(kCheckVersion));
  offerSharing.checked = ParseBoolean(settings.GetOrDefault(kOfferSharing));

  controllerAddress.text = settings.GetOrDefault(kControllerAddress);
  deadVolume.text = settings.GetOrDefault(kDeadVolume);

  // Only the exact lower-case text "ebc" selects EBC; any other text, "EBC" included, leaves SRM
  // checked.
  bool ebc = settings.GetOrDefault(kColourUnit) == "ebc";
  unitEbc.checked = ebc;
  unitSrm.checked = !ebc;

  // Any other text leaves the constructor's first item and its text.
  if (settings.GetOrDefault(kHopForm) == "Гранулы") {
    hopForm.text = "Гранулы";
    hopForm.itemIndex = 1;
  }

  RefreshBoilOffShare();
}

void SettingsForm::RefreshBoilOffShare() {
  double rate = ParseNumber(boilOff.text);
  double volume = ParseNumber(mainWorkingVolume_ ? mainWorkingVolume_->text : std::string());
  // Example: a boil-off of 10 litres per hour against a working volume of 20 gives 10 / 20 * 100 =
  // 50, rounded to one place, shown as that number followed by "% от текущего объема".
  boilOffShare.text = FormatNumber(RoundTo(rate / volume * 100, 1)) + "% от текущего объема";
}

char32_t SettingsForm::NumberFieldKeyPress(const Control& field, std::string_view kept, char32_t key) {
  // Only Edit6 lets Enter through the filter. There Enter recomputes the share and is then
  // refused, so the field itself receives no key.
  bool enterActs = &field == &boilOff;
  char32_t result = NumericKeyFilter(kept, key, enterActs);
  if (result == kKeyEnter) {
    RefreshBoilOffShare();
    return kKeyRefused;
  }
  return result;
}

// The first value of each brace is the step: 1 for batch size, 0.5 for hydromodule and dead
// volume, 5 for boil time. The other two are optional bounds, given only for efficiency,
// attenuation, boil-off and dead volume.
void SettingsForm::UpDown1Click(bool up) { Spin(batchSize.text, up, {1, {}, {}}); }
void SettingsForm::UpDown5Click(bool up) { Spin(hydromodule.text, up, {0.5, {}, {}}); }
void SettingsForm::UpDown2Click(bool up) { Spin(efficiency.text, up, {1, 100.0, {}}); }
void SettingsForm::UpDown3Click(bool up) { Spin(boilTime.text, up, {5, {}, {}}); }
void SettingsForm::UpDown4Click(bool up) { Spin(attenuation.text, up, {1, 100.0, {}}); }
void SettingsForm::UpDown6Click(bool up) {
  Spin(boilOff.text, up, {1, 100.0, 0.0});
  // The share follows an arrow click at once, as Enter in Edit6 would.
  RefreshBoilOffShare();
}
void SettingsForm::UpDown7Click(bool up) { Spin(deadVolume.text, up, {0.5, {}, 0.0}); }

bool SettingsForm::StoreFields(SettingsDocument& settings, CredentialStore& store) {
  using namespace settings_key;
  settings.Set(kHydromodule, hydromodule.text);
  settings.Set(kRecipeName, recipeName.text);
  settings.Set(kBatchSize, batchSize.text);
  settings.Set(kEfficiency, efficiency.text);
  settings.Set(kBoilTime, boilTime.text);
  settings.Set(kAttenuation, attenuation.text);
  settings.Set(kBoilOff, boilOff.text);
  // Written as "true" or "false", texts that ParseBoolean reads back.
  settings.Set(kCheckVersion, checkVersion.checked ? "true" : "false");
  settings.Set(kOfferSharing, offerSharing.checked ? "true" : "false");
  settings.Set(kLogin, login.text);
  // The password is kept in the secret store, never in the file.
  bool kept = store.Write(password.text);
  settings.Set(kPassword, "");
  settings.Set(kControllerAddress, controllerAddress.text);
  settings.Set(kDeadVolume, deadVolume.text);
  settings.Set(kHopForm, hopForm.text);
  return kept;
}

void SettingsForm::StoreColourUnit(SettingsDocument& settings) {
  // Set now but read only at the next start; "srm" when its radio button is checked, otherwise
  // "ebc".
  settings.Set(settings_key::kColourUnit, unitSrm.checked ? "srm" : "ebc");
}

RecipeDefaults SettingsWindowDefaults::NewRecipeDefaults() const {
  return {form_.recipeName.text, form_.hydromodule.text, form_.batchSize.text,
          form_.efficiency.text, form_.boilTime.text,    form_.attenuation.text};
}

// Reads the document, not the form, so a batch size typed in the window but not yet saved is not
// returned here.
std::string SettingsWindowDefaults::SavedBatchSize() { return settings_.Get(settings_key::kBatchSize); }

}  // namespace zy
