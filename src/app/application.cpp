/*
 * Builds the screenless application, wires its documents and window models to each other in the
 * constructor, and carries the start-up, close and main-window command handlers. Every command
 * goes through Run, which wraps the handler in a HandlerScope so the undo history records before
 * and after the outermost handler, shows any error in a box, and then repaints the reference
 * editor. StartUp removes stale temporaries, builds the main window from the settings and
 * reference files, loads the settings window and the site, and only then restarts the history so
 * the fresh recipe counts as saved. Commands that replace the recipe call ConfirmLeavingRecipe
 * first.
 */
#include "app/application.h"

#include <system_error>

#include "controllers/controller_recipe.h"
#include "documents/recipe_document.h"
#include "platform/number_text.h"
#include "platform/site_address.h"
#include "platform/text_file.h"
#include "platform/user_error.h"

namespace zy {

// Members are built in the header's declaration order, not this list's: settings_, reference_ and
// mashForm_ come before directory_, so they still read programDirectory before it is moved; site_
// comes after http_ and directory_, so the references it takes are already built.
Application::Application(std::filesystem::path programDirectory, UserDialogs& dialogs, CredentialStore& credentials)
    : settings_(programDirectory / SettingsDocument::kFileName),
      reference_(programDirectory / ReferenceData::kFileName),
      mashForm_(mash_, programDirectory, dialogs),
      worksheet_(reference_, worksheetSettings_, mash_),
      directory_(std::move(programDirectory)),
      dialogs_(dialogs),
      credentials_(credentials),
      site_({worksheet_, settings_, settingsForm_, dialogs_, credentials_, http_, directory_,
             [this]() -> std::optional<std::string> {
               // The site asks for the recipe's controller line when it needs one; a line that
               // IsMashtronRefusal flags reaches the site as no line at all.
               std::string line = MashtronLine(ControllerRecipeOf(worksheet_));
               if (IsMashtronRefusal(line)) return std::nullopt;
               return line;
             }}) {
  // The menu starts as the guest's: "Мои рецепты" and "Избранное" stay hidden until ApplyLogin
  // gets a non-empty login.
  account_.greeting.text = "Привет, Гость!";
  account_.registration.text = "Регистрация на сайте " + std::string(kSiteDomain);
  account_.enterLogin.text = "Ввести логин / пароль";
  account_.myRecipes.text = "Мои рецепты";
  account_.myRecipes.visible = false;
  account_.favourites.text = "Избранное";
  account_.favourites.visible = false;
  account_.share.text = "Поделиться рецептом на сайте";
  settingsForm_.LinkWorkingVolume(&worksheet_.workingVolume);
  // A recipe opened from the site replaces this one as opening a file does: unsaved changes are asked about.
  site_.browser().mayReplaceRecipe = [this] { return ConfirmLeavingRecipe(); };
  // The editor gets the pickers, the yeast and the five figure fields; Run calls its
  // WorksheetRecalculated after every handler.
  referenceEditor_.Link({&worksheet_.grainPicker,
                         &worksheet_.hopPicker,
                         &worksheet_.miscPicker,
                         &worksheet_.yeast,
                         {&worksheet_.originalGravity, &worksheet_.finalGravity, &worksheet_.bitterness,
                          &worksheet_.colour, &worksheet_.alcohol}});
}

// True only when the handler returned normally. UserError and other std::exception types both end
// in an error box with their text; any other thrown type leaves Run, and the scope's destructor
// still records the history.
bool Application::Run(const std::function<void()>& handler) {
  HandlerScope scope(*this);  // the undo history records around the outermost handler
  bool ok = false;
  try {
    handler();
    ok = true;
  } catch (const UserError& e) {
    dialogs_.Error(e.what());
  } catch (const std::exception& e) {
    dialogs_.Error(e.what());
  }
  // Runs after a failed handler too, since it may have written some values before it threw.
  referenceEditor_.WorksheetRecalculated();
  return ok;
}

void Application::StartUp() {
  // Saves killed half-way in an earlier run left their temporary files.
  RemoveStaleTemporaries(directory_);
  // Both the program directory and its temp folder are swept.
  RemoveStaleTemporaries(directory_ / "temp");
  // The settings window loads its fields only after CreateMainWindow has read the settings file
  // into settings_.
  CreateMainWindow();
  // Each step runs on its own, so a failing settings window still lets the site start.
  Run([&] { settingsForm_.LoadFields(settings_, credentials_); });
  Run([&] { site_.StartUp(); });
  // The recipe of a fresh start has nothing to undo and nothing unsaved.
  history_.Restart();
  recent_.Load();
}

void Application::CreateMainWindow() {
  RecipeWorksheet& w = worksheet_;
  w.swatch.text = "FFF4D4";
  for (Control* c : {&w.workingVolume, &w.efficiency, &w.attenuation, &w.boilTime, &w.fermentationDays, &w.hydromodule})
    c->background = kFieldBackground;

  // A settings or reference file that cannot be read is reported; the run goes
  // on with the defaults (settings) or an empty library (reference), and the
  // unreadable file is kept.
  Run([&] { settings_.EnsureFile(); });
  Run([&] { settings_.Load(); });
  Run([&] { reference_.EnsureReferenceFile(); });
  Run([&] { reference_.LoadReferenceData(); });

  Run([&] {
    using namespace settings_key;
    w.recipeName.text = settings_.Get(kRecipeName);
    w.batchSize.text = settings_.Get(kBatchSize);
    w.efficiency.text = settings_.Get(kEfficiency);
    w.boilTime.text = settings_.Get(kBoilTime);
    w.attenuation.text = settings_.Get(kAttenuation);
    w.hydromodule.text = settings_.Get(kHydromodule);
    // The dead volume is set before CommitBatchSize runs.
    w.deadVolume = ParseNumber(settings_.GetOrDefault(kDeadVolume));
    w.CommitBatchSize();

    w.colourUnit = ColourUnitFromSetting(settings_.GetOrDefault(kColourUnit));
    w.colourCaption.text = ColourCaption(w.colourUnit);
    // The reference editor shows colours in the same unit as the worksheet.
    referenceEditor_.colourUnit = w.colourUnit;

    // Only the value "Гранулы" switches the hop form to item 1; any other value leaves the control
    // as it was.
    if (settings_.GetOrDefault(kHopForm) == "Гранулы") {
      w.hopForm.text = "Гранулы";
      w.hopForm.itemIndex = 1;
    }
    std::string login = settings_.GetOrDefault(kLogin);
    // An empty login keeps the guest menu the constructor set.
    if (!login.empty()) ApplyLogin(login);

    // Headers and pickers are filled last, once the colour unit and the hop form are known.
    w.SetTableHeaders();
    w.FillPickers();
  });
}

void Application::Close() {
  // The site search cache lives for one run only.
  std::error_code ec;
  // The error_code form keeps a failing creation from throwing; the write below then fails with
  // FileError, which is caught.
  std::filesystem::create_directories(directory_ / "temp", ec);
  try {
    // Writing empty content empties the cache.
    WriteFileAtomically(directory_ / "temp" / std::string(kSearchCacheName), "");
  } catch (const FileError&) {
    // The program is closing: a cache that cannot be emptied is simply left.
  }
}

void Application::ApplyLogin(const std::string& login) {
  bool known = !login.empty();
  // E.g. the login "brewer" gives "Привет, brewer!"; the share item is left as it is.
  account_.greeting.text = known ? "Привет, " + login + "!" : "Привет, Гость!";
  account_.registration.visible = !known;
  account_.enterLogin.visible = !known;
  account_.myRecipes.visible = known;
  account_.favourites.visible = known;
}

void Application::N11Click() {
  // Отмена or a failed save leaves the current recipe untouched.
  if (!ConfirmLeavingRecipe()) return;
  Run([&] { worksheet_.N11Click(); });
}

void Application::N12Click() {
  // The question comes before the file dialog, so a recipe saved here stays saved even if the
  // dialog is then cancelled.
  if (!ConfirmLeavingRecipe()) return;
  auto path = dialogs_.OpenFile(std::string(kRecipeOpenFilter));
  if (!path) return;
  // RunOpening adds the file to the recent list only when the reading reset the worksheet.
  RunOpening(*path, [&] { LoadRecipeDocument(*path, worksheet_.deadVolume, worksheet_); });
}

void Application::Button2Click() {
  // Sharing is offered only after a successful save; a cancelled dialog or a failed write skips
  // it.
  if (SaveRecipeFile()) Run([&] { site_.OfferSharing(); });
}

void Application::Image1Click() { dialogs_.Message(std::string(kFixedCalculationInfo)); }

// Only sets the flag that settingsShown reports.
void Application::N5Click() { settingsShown_ = true; }

void Application::Button1Click() {
  Run([&] { mashForm_.Open(); });
}

void Application::Form2setButton1Click() {
  // Starts true so a handler that throws before StoreFields does not bring up the message about
  // the password store.
  bool passwordKept = true;
  bool saved = Run([&] {
    SettingsForm& f = settingsForm_;
    RecipeWorksheet& w = worksheet_;
    passwordKept = f.StoreFields(settings_, credentials_);
    w.hopForm.text = f.hopForm.text;
    w.hopForm.itemIndex = f.hopForm.itemIndex;
    ApplyLogin(f.login.text);
    w.deadVolume = ParseNumber(f.deadVolume.text);
    // An open recipe with alcohol keeps its batch size; an empty one takes the new default.
    if (w.alcohol.text != "0") {
      // E.g. a batch size of 20 and a dead volume of 2 give a working volume of 22.
      w.workingVolume.text = FormatNumber(ParseNumber(w.batchSize.text) + ParseNumber(f.deadVolume.text));
    } else {
      w.batchSize.text = f.batchSize.text;
      w.workingVolume.text = FormatNumber(ParseNumber(f.batchSize.text) + ParseNumber(f.deadVolume.text));
    }
    // The recalculation follows the new working volume and dead volume.
    w.Recalculate();
    f.StoreColourUnit(settings_);
    settings_.Save();
    // Reached only when every step above succeeded; after an error the window stays shown.
    settingsShown_ = false;
  });
  // The message needs all three: the save succeeded, the store did not keep the password, and a
  // password was typed.
  if (saved && !passwordKept && !settingsForm_.password.text.empty())
    dialogs_.Message("Хранилище паролей недоступно: пароль будет сохранён только до закрытия программы.");
}

// --- Controller export ------------------------------------------------------

void Application::Mashtron1Click() {
  Run([&] { controllerForm_.Open(); });
}

}  // namespace zy
