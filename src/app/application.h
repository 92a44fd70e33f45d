#pragma once
// The application without a screen: it owns the documents and every window's
// model, runs the start-up and close sequences and the handlers that wire the
// windows to each other. The desktop program and zymarta-cli both drive it.

#include <filesystem>
#include <functional>
#include <string>

#include "app/recent_recipes.h"
#include "app/recipe_history.h"
#include "calculators/alcohol_form.h"
#include "calculators/carbonation_form.h"
#include "calculators/dilution_form.h"
#include "calculators/hydrometer_form.h"
#include "calculators/label_form.h"
#include "calculators/water_form.h"
#include "controllers/form2duino.h"
#include "core/recipe_worksheet.h"
#include "documents/preview_form.h"
#include "mash/chart_picture.h"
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

  // The brewing calculators.
  WaterForm& waterForm() { return waterForm_; }                    // Form2wtr
  CarbonationForm& carbonationForm() { return carbonationForm_; }  // Form2karb
  DilutionForm& dilutionForm() { return dilutionForm_; }           // Form2razb
  HydrometerForm& hydrometerForm() { return hydrometerForm_; }     // Form1Calibr
  AlcoholForm& alcoholForm() { return alcoholForm_; }              // Form2alc
  LabelForm& labelForm() { return labelForm_; }                    // Form2printlabel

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

  // --- Recipe documents: BeerXML import, the printable report, the HTML export ---
  PreviewForm& previewForm() { return previewForm_; }  // Form2exp
  // What these commands need beyond the dialogs: the browser for the exported
  // page, the clock for its stamp, the painter of its chart picture and the
  // printer of the report (the chart painter serves the site's share too). Until
  // they are given, the commands say they cannot run.
  void UseDocumentSeams(Shell& shell, Clock& clock, ChartPicture& chartPicture, ReportPrinter& printer);
  void Zymarta1261Click();  // "Импорт англ. Zymarta 1.26"
  void btn2saveClick();     // "Печать", "Печать рецепта": the report appended to the preview
  void N15Click();          // "Экспорт в html"
  // --- Project web site (Form2webr, sharing, version check, news) ---------
  Site& site() { return site_; }

  // --- Undo, unsaved changes, recent recipes, BeerXML export ------------------
  RecipeHistory& history() { return history_; }
  RecentRecipes& recent() { return recent_; }
  void Undo();  // "Правка" → "Отменить"
  void Redo();  // "Правка" → "Повторить"
  // The brewer left a field or a cell: typing there again is another step.
  // Called from focus changes, so it does nothing while a handler runs.
  void EndTyping();
  // The worksheet differs from the recipe last saved or opened.
  bool RecipeModified() const { return history_.Modified(); }
  // The recipe's name, "*" while it has unsaved changes, the program's caption
  // and, when the site has a newer version, its notice.
  std::string MainWindowTitle() const;
  // Before the recipe is closed or replaced: with unsaved changes asks
  // "Сохранить изменения в рецепте «…»?". Да saves it as "Сохранить" does
  // (without the offer to share); true when the brewer may go on: saved, Нет,
  // or nothing to save. Отмена, a cancelled save dialog or a failed save give false.
  bool ConfirmLeavingRecipe();
  // Opens a recipe file or imports a BeerXML file, told apart by the root
  // element, after the question above: `zymarta FILE`, a file dropped on the
  // main window. Returns true when the recipe was replaced.
  bool OpenFromOutside(const std::filesystem::path& file);
  // "Недавние рецепты": entry `index`; a file that is gone is taken out of the list with a message.
  void OpenRecent(size_t index);
  void BeerXmlExportClick();  // "Экспорт в BeerXML…"

 private:
  void CreateMainWindow();

  SettingsDocument settings_;
  ReferenceData reference_;
  MashSchedule mash_;
  MashForm mashForm_;
  SettingsForm settingsForm_;
  SettingsWindowDefaults worksheetSettings_{settings_, settingsForm_};  // all the worksheet sees of the settings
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
  // The brewing calculators read the recipe and the settings window's boil-off
  // rate; the water window hands its hydromodule back to the recipe on closing.
  WaterForm waterForm_{worksheet_, settingsForm_.boilOff,
                       [this](const std::string& hydromodule) { worksheet_.hydromodule.text = hydromodule; }};
  CarbonationForm carbonationForm_{worksheet_};
  DilutionForm dilutionForm_{worksheet_, settingsForm_.boilOff};
  HydrometerForm hydrometerForm_{dialogs_};
  AlcoholForm alcoholForm_;
  LabelForm labelForm_{worksheet_};
  // Recipe documents.
  PreviewForm previewForm_{dialogs_};
  Shell* shell_ = nullptr;
  Clock* clock_ = nullptr;
  ChartPicture* chartPicture_ = nullptr;

  // --- Project web site ---------------------------------------------------
  Site site_;
  // --- Undo, unsaved changes, recent recipes ----------------------------------
  // Runs a reading of a recipe; one that replaced the recipe is remembered among
  // the recent ones. True when it replaced the recipe.
  bool RunOpening(const std::filesystem::path& file, const std::function<void()>& open);
  bool SaveRecipeFile();  // the save dialog and the file, without the offer to share
  void RecipeSaved(const std::filesystem::path& file);
  RecipeHistory history_{worksheet_};
  RecentRecipes recent_{directory_ / kProjectIniFile};
  int runDepth_ = 0;  // handlers running, one inside another
  // The history looks at the worksheet before and after the outermost handler
  // only: one started from within another (or from a box it shows) is part of it.
  struct HandlerScope {
    Application& app;
    bool outermost;
    explicit HandlerScope(Application& a);
    ~HandlerScope();
  };
};

}  // namespace zy
