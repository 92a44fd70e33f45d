#pragma once
// The settings window "Параметры программы" (Form2set) as a model: its fields
// hold texts, loaded once at start and kept, saved or not, for the whole run.

#include <string>

#include "platform/control.h"
#include "platform/seams.h"
#include "settings/settings_document.h"
#include "settings/worksheet_settings.h"

namespace zy {

class SettingsForm {
 public:
  SettingsForm();

  // Fields of the group "Параметры оборудования по умолчанию".
  Control recipeName;    // Edit1
  Control batchSize;     // Edit2part
  Control hydromodule;   // Edit5
  Control efficiency;    // Edit2
  Control boilTime;      // Edit3
  Control attenuation;   // Edit4
  Control boilOff;       // Edit6, read live by the bitterness calculation
  Control boilOffShare;  // Label12
  Control deadVolume;    // Edit7bruh
  // "Прочие настройки".
  Control unitSrm;       // RBsrm
  Control unitEbc;       // RBebc
  Control hopForm;       // CB5hoptype
  Control checkVersion;  // CheckBoxVer
  Control offerSharing;  // CheckBoxSite
  // "Авторизация на сайте".
  Control login;         // Editlogin
  Control password;      // Editpass
  Control showPassword;  // CBpass
  // Kettlenet.
  Control controllerAddress;  // Edit2ip

  const ControlTable& controls() const { return controls_; }

  // The main window's working volume (Edit2part), which the boil-off share is taken of.
  void LinkWorkingVolume(const Control* mainWorkingVolume) { mainWorkingVolume_ = mainWorkingVolume; }

  // Loads the fields from the open settings document, in the window's order.
  // A boolean that is not one, or a share that cannot be computed, stops the
  // loading there (throws); the fields set before keep their texts.
  // An older file's scrambled password moves to `store` here.
  void LoadFields(SettingsDocument& settings, CredentialStore& store);

  // Label12: the boil-off as a share of the main window's working volume.
  void RefreshBoilOffShare();

  // Key filters: every number field takes NumericKeyFilter; Enter acts only in
  // Edit6. `kept` is the field's text without its selection, which the key replaces.
  char32_t NumberFieldKeyPress(const Control& field, std::string_view kept, char32_t key);

  // Spinners UpDown1..UpDown7 with their steps and clamps.
  void UpDown1Click(bool up);
  void UpDown5Click(bool up);
  void UpDown2Click(bool up);
  void UpDown3Click(bool up);
  void UpDown4Click(bool up);
  void UpDown6Click(bool up);
  void UpDown7Click(bool up);

  // "Сохранить и выйти", step 1: the fields into the document; the password
  // goes to `store` and the file's `pass` stays empty. Returns false when the
  // store keeps the password for this run only.
  bool StoreFields(SettingsDocument& settings, CredentialStore& store);
  // Step 7: the colour unit, applied at the next start.
  void StoreColourUnit(SettingsDocument& settings);

 private:
  ControlTable controls_;
  const Control* mainWorkingVolume_ = nullptr;
};

// The worksheet's settings: the settings window's fields and the document behind them.
class SettingsWindowDefaults final : public WorksheetSettings {
 public:
  SettingsWindowDefaults(SettingsDocument& settings, const SettingsForm& form) : settings_(settings), form_(form) {}

  RecipeDefaults NewRecipeDefaults() const override;
  std::string SavedBatchSize() override;
  const std::string& BoilOffRate() const override { return form_.boilOff.text; }

 private:
  SettingsDocument& settings_;
  const SettingsForm& form_;
};

}  // namespace zy
