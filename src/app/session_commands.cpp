// The main window's commands around the recipe as a whole: undo and redo, the
// question about unsaved changes, opening from outside and the recent
// recipes, and the BeerXML export.

#include "app/application.h"
#include "documents/beerxml_export.h"
#include "documents/open_document.h"
#include "documents/recipe_document.h"

namespace zy {

namespace {
constexpr std::string_view kBeerXmlSaveFilter = "Рецепт BeerXML|*.xml";
}

// Only a scope made while no handler runs records; nested Runs, and handlers started from a box a
// handler shows, count as part of the outer one.
Application::HandlerScope::HandlerScope(Application& a) : app(a), outermost(a.runDepth_ == 0) {
  if (outermost) app.history_.RecordBefore();
  ++app.runDepth_;
}

// The depth drops before RecordAfter, so by then the outermost scope has left depth zero as it
// found it.
Application::HandlerScope::~HandlerScope() {
  --app.runDepth_;
  if (outermost) app.history_.RecordAfter();
}

void Application::Undo() {
  Run([&] { history_.Undo(); });
}

void Application::Redo() {
  Run([&] { history_.Redo(); });
}

void Application::EndTyping() {
  // Focus changes during a handler, e.g. while a box is open, leave the typing step alone.
  if (runDepth_ == 0) history_.EndTyping();
}

std::string Application::MainWindowTitle() const {
  // E.g. a modified recipe with an empty name gives "Без названия*", then the dash, the caption
  // and any news notice.
  std::string name = worksheet_.recipeName.text.empty() ? "Без названия" : worksheet_.recipeName.text;
  return name + (RecipeModified() ? "*" : "") + " — " + std::string(kMainWindowCaption) + site_.news().titleNotice;
}

bool Application::ConfirmLeavingRecipe() {
  if (!RecipeModified()) return true;
  // Да saves through SaveRecipeFile, which does not offer sharing.
  switch (dialogs_.YesNoCancel("Сохранить изменения в рецепте «" + worksheet_.recipeName.text + "»?")) {
    case UserDialogs::Answer::Yes: return SaveRecipeFile();
    case UserDialogs::Answer::No: return true;
    case UserDialogs::Answer::Cancel: break;
  }
  return false;
}

bool Application::SaveRecipeFile() {
  auto path = dialogs_.SaveFile(std::string(kRecipeSaveFilter), "xml", worksheet_.recipeName.text);
  // Run returns false when the write threw; the history then stays unsaved and the recent list
  // untouched.
  if (!path || !Run([&] { WriteRecipeDocument(*path, worksheet_); })) return false;
  RecipeSaved(*path);
  return true;
}

void Application::RecipeSaved(const std::filesystem::path& file) {
  history_.MarkSaved();
  recent_.Add(file);
}

bool Application::RunOpening(const std::filesystem::path& file, const std::function<void()>& open) {
  // A reading that stopped before it reset the worksheet left the old recipe in place.
  unsigned resets = worksheet_.resets;
  Run(open);
  if (worksheet_.resets == resets) return false;
  recent_.Add(file);
  return true;
}

bool Application::OpenFromOutside(const std::filesystem::path& file) {
  if (!ConfirmLeavingRecipe()) return false;
  return RunOpening(file, [&] { OpenRecipeOrBeerXml(file, worksheet_.deadVolume, worksheet_); });
}

void Application::OpenRecent(size_t index) {
  // An index past the list does nothing.
  if (index >= recent_.files().size()) return;
  std::filesystem::path file = recent_.files()[index];
  std::error_code ec;
  // An error while checking counts as missing, so such a file is removed too.
  if (!std::filesystem::exists(file, ec)) {
    recent_.Remove(file);
    dialogs_.Message("Файл «" + file.string() + "» не найден. Он убран из списка недавних рецептов.");
    return;
  }
  // Goes through the unsaved-changes question like any outside opening.
  OpenFromOutside(file);
}

void Application::BeerXmlExportClick() {
  auto path = dialogs_.SaveFile(std::string(kBeerXmlSaveFilter), "xml", worksheet_.recipeName.text);
  if (!path) return;
  Run([&] { ExportBeerXml(*path, worksheet_, settingsForm_.boilOff.text); });
}

}  // namespace zy
