#include "app/application.h"

#include <system_error>

#include "documents/recipe_document.h"
#include "platform/number_text.h"
#include "platform/site_address.h"
#include "platform/text_file.h"
#include "platform/user_error.h"

namespace zy {

Application::Application(std::filesystem::path programDirectory, UserDialogs& dialogs, CredentialStore& credentials)
    : settings(programDirectory / SettingsDocument::kFileName),
      reference(programDirectory / ReferenceData::kFileName),
      mashForm(mash, programDirectory, dialogs),
      worksheet(reference, settings, settingsForm, mash),
      directory_(std::move(programDirectory)),
      dialogs_(dialogs),
      credentials_(credentials) {
  account.greeting.text = "Привет, Гость!";
  account.registration.text = "Регистрация на сайте " + std::string(kSiteDomain);
  account.enterLogin.text = "Ввести логин / пароль";
  account.myRecipes.text = "Мои рецепты";
  account.myRecipes.visible = false;
  account.favourites.text = "Избранное";
  account.favourites.visible = false;
  account.share.text = "Поделиться рецептом на сайте";
  settingsForm.LinkWorkingVolume(&worksheet.workingVolume);
  referenceEditor.Link({&worksheet.grainPicker,
                        &worksheet.hopPicker,
                        &worksheet.miscPicker,
                        &worksheet.yeast,
                        {&worksheet.originalGravity, &worksheet.finalGravity, &worksheet.bitterness, &worksheet.colour,
                         &worksheet.alcohol}});
}

bool Application::Run(const std::function<void()>& handler) {
  bool ok = false;
  try {
    handler();
    ok = true;
  } catch (const UserError& e) {
    dialogs_.Error(e.what());
  } catch (const std::exception& e) {
    dialogs_.Error(e.what());
  }
  referenceEditor.WorksheetRecalculated();
  return ok;
}

void Application::StartUp() {
  CreateMainWindow();
  Run([&] { settingsForm.LoadFields(settings, credentials_); });
}

void Application::CreateMainWindow() {
  RecipeWorksheet& w = worksheet;
  w.swatch.text = "FFF4D4";
  for (Control* c : {&w.workingVolume, &w.efficiency, &w.attenuation, &w.boilTime, &w.fermentationDays, &w.hydromodule})
    c->background = kFieldBackground;

  // A settings or reference file that cannot be read is reported; the run goes
  // on with the defaults (settings) or an empty library (reference), and the
  // unreadable file is kept.
  Run([&] { settings.EnsureFile(); });
  Run([&] { settings.Load(); });
  Run([&] { reference.EnsureReferenceFile(); });
  Run([&] { reference.LoadReferenceData(); });

  Run([&] {
    w.recipeName.text = settings.Get("namerecipe");
    w.batchSize.text = settings.Get("batchSize");
    w.efficiency.text = settings.Get("efficiency");
    w.boilTime.text = settings.Get("timeboil");
    w.attenuation.text = settings.Get("aa");
    w.hydromodule.text = settings.Get("hydromodule");
    w.deadVolume = settings.Has("bruh") ? ParseNumber(settings.Get("bruh")) : 0;
    w.CommitBatchSize();

    w.colourUnit = ColourUnitFromSetting(settings.Has("srmebc") ? settings.Get("srmebc") : std::string());
    w.colourCaption.text = w.colourUnit == ColourUnit::Ebc ? "Цвет, EBC" : "Цвет, SRM";
    referenceEditor.colourUnit = w.colourUnit;

    if (settings.Has("hoptype") && settings.Get("hoptype") == "Гранулы") {
      w.hopForm.text = "Гранулы";
      w.hopForm.itemIndex = 1;
    }
    if (settings.Has("login") && !settings.Get("login").empty()) ApplyLogin(settings.Get("login"));

    w.SetTableHeaders();
    w.FillPickers();
  });
}

void Application::Close() {
  // The site search cache lives for one run only.
  std::error_code ec;
  std::filesystem::create_directories(directory_ / "temp", ec);
  try {
    WriteFileAtomically(directory_ / "temp" / "sea.rch", "");
  } catch (const FileError&) {
    // The program is closing: a cache that cannot be emptied is simply left.
  }
}

void Application::ApplyLogin(const std::string& login) {
  bool known = !login.empty();
  account.greeting.text = known ? "Привет, " + login + "!" : "Привет, Гость!";
  account.registration.visible = !known;
  account.enterLogin.visible = !known;
  account.myRecipes.visible = known;
  account.favourites.visible = known;
}

void Application::N11Click() {
  Run([&] { worksheet.N11Click(); });
}

void Application::N12Click() {
  auto path = dialogs_.OpenFile(std::string(kRecipeOpenFilter));
  if (!path) return;
  Run([&] { LoadRecipeDocument(*path, worksheet.deadVolume, worksheet); });
}

void Application::Button2Click() {
  auto path = dialogs_.SaveFile(std::string(kRecipeSaveFilter), "xml", worksheet.recipeName.text);
  if (!path) return;
  Run([&] { WriteRecipeDocument(*path, worksheet); });
}

void Application::Image1Click() { dialogs_.Message(std::string(kFixedCalculationInfo)); }

void Application::N5Click() { settingsShown = true; }

void Application::Button1Click() {
  Run([&] { mashForm.Open(); });
}

void Application::Form2setButton1Click() {
  bool passwordKept = true;
  bool saved = Run([&] {
    SettingsForm& f = settingsForm;
    RecipeWorksheet& w = worksheet;
    passwordKept = f.StoreFields(settings, credentials_);
    w.hopForm.text = f.hopForm.text;
    w.hopForm.itemIndex = f.hopForm.itemIndex;
    ApplyLogin(f.login.text);
    w.deadVolume = ParseNumber(f.deadVolume.text);
    // An open recipe with alcohol keeps its batch size; an empty one takes the new default.
    if (w.alcohol.text != "0") {
      w.workingVolume.text = FormatNumber(ParseNumber(w.batchSize.text) + ParseNumber(f.deadVolume.text));
    } else {
      w.batchSize.text = f.batchSize.text;
      w.workingVolume.text = FormatNumber(ParseNumber(f.batchSize.text) + ParseNumber(f.deadVolume.text));
    }
    w.Recalculate();
    f.StoreColourUnit(settings);
    settings.Save();
    settingsShown = false;
  });
  if (saved && !passwordKept && !settingsForm.password.text.empty())
    dialogs_.Message("Хранилище паролей недоступно: пароль будет сохранён только до закрытия программы.");
}

}  // namespace zy
