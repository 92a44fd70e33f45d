#pragma once
// The application without a screen: it owns the documents and every window's
// model, runs the start-up and close sequences and the handlers that wire the
// windows to each other. The desktop program and zymarta-cli both drive it.

#include <filesystem>
#include <functional>
#include <string>

#include "controllers/form2duino.h"
#include "core/recipe_worksheet.h"
#include "mash/mash_form.h"
#include "mash/mash_schedule.h"
#include "platform/control.h"
#include "platform/curl_http_client.h"
#include "platform/seams.h"
#include "reference/reference_data.h"
#include "reference/reference_editor.h"
#include "settings/settings_document.h"
#include "settings/settings_form.h"
#include "site/site.h"

namespace zy {

// The main window's account menu: the greeting and the items that follow the stored login.
struct AccountMenu {
  Control greeting;      // N37
  Control registration;  // N38 "Регистрация на сайте ..."
  Control enterLogin;    // N39 "Ввести логин / пароль"
  Control myRecipes;     // N42 "Мои рецепты"
  Control favourites;    // N43 "Избранное"
  Control share;         // N19 "Поделиться рецептом на сайте"
};

inline constexpr std::string_view kApplicationTitle = "Zymarta Rus";
inline constexpr std::string_view kMainWindowCaption = "Zymarta Rus v.1.81 + Kettlenet";
inline constexpr std::string_view kRecipeSaveFilter = "Рецепт Zymarta Rus|*.xml";
inline constexpr std::string_view kRecipeOpenFilter = "Файл рецепта (.xml)|*.xml";

class Application {
 public:
  Application(std::filesystem::path programDirectory, UserDialogs& dialogs, CredentialStore& credentials);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  const std::filesystem::path& programDirectory() const { return directory_; }
  UserDialogs& dialogs() { return dialogs_; }

  // The documents and the windows' models; every window reaches them here.
  SettingsDocument& settings() { return settings_; }
  ReferenceData& reference() { return reference_; }
  MashSchedule& mash() { return mash_; }
  MashForm& mashForm() { return mashForm_; }                       // Form2zatir
  SettingsForm& settingsForm() { return settingsForm_; }           // Form2set
  RecipeWorksheet& worksheet() { return worksheet_; }              // Form1's recipe
  ReferenceEditor& referenceEditor() { return referenceEditor_; }  // Form2styles
  const AccountMenu& account() const { return account_; }
  bool settingsShown() const { return settingsShown_; }  // Form2set is showing

  // The start-up of both programs: the main window's creation (its steps 2 to
  // 13; step 1, the position, is the desktop window's), then the settings
  // window loading its fields. Errors are shown as the program always showed
  // them and the start goes on.
  void StartUp();
  // Closing the main window: the site search cache temp/sea.rch is emptied.
  void Close();

  // Runs a handler as the window's event loop does: an error stops it and is
  // shown in an error box; returns false when it stopped on an error. An open
  // style finder is repainted afterwards, as the recipe's values may have changed.
  bool Run(const std::function<void()>& handler);

  // Main window commands.
  void N11Click();      // "Создать"
  void N12Click();      // "Открыть"
  void Button2Click();  // "Сохранить", "Сохранить как"
  void Image1Click();   // the fixed-calculation information icon
  void N5Click();       // "Параметры": shows the settings window
  void Button1Click();  // "Схема затирания": opens the mash window

  // The settings window's "Сохранить и выйти".
  void Form2setButton1Click();

  // --- Controller export (Form2duino) -------------------------------------
  Form2duino& controllerForm() { return controllerForm_; }
  // "Рецепт Kettlenet и Mashtron": fills the export window; it shows unless that failed.
  void Mashtron1Click();

  // The greeting and account items for a login (empty: the guest).
  void ApplyLogin(const std::string& login);

  // --- Project web site (Form2webr, sharing, version check, news) ---------
  Site& site() { return site_; }

 private:
  void CreateMainWindow();

  SettingsDocument settings_;
  ReferenceData reference_;
  MashSchedule mash_;
  MashForm mashForm_;
  SettingsForm settingsForm_;
  RecipeWorksheet worksheet_;
  ReferenceEditor referenceEditor_{reference_};
  AccountMenu account_;
  bool settingsShown_ = false;
  std::filesystem::path directory_;
  UserDialogs& dialogs_;
  CredentialStore& credentials_;

  // --- Controller export --------------------------------------------------
  CurlHttpClient http_;
  Form2duino controllerForm_{worksheet_, settings_, dialogs_, http_};

  // --- Project web site ---------------------------------------------------
  Site site_;
};

}  // namespace zy
