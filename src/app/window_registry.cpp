/*
 * Lists the windows the application exposes by name, each with a function that builds its
 * WindowModel from the Application and, for some, the tables it shows. Most entries use ModelOf on
 * an Application accessor; the mash, settings and reference windows are wrapped in a local Face
 * that holds the model's control table, a list of named handlers and an optional key filter,
 * filled in by MashFace, SettingsFace and ReferenceFace. FindWindow looks an entry up in the
 * static list by its name.
 */
#include "app/window_registry.h"

#include <functional>
#include <string>

namespace zy {

namespace {

// The face of a model written before the window face existed: its own
// controls, its handlers by name, and its key filter.
class Face : public WindowModel {
 public:
  using KeyFilter = std::function<char32_t(Control& field, std::string_view kept, char32_t key)>;

  // The name is held as a view and the controls by reference, so both must outlive the face; here
  // they are literals and members of the Application.
  Face(std::string_view name, const ControlTable& controls) : name_(name), controls_(controls) {}

  std::string_view WindowName() const override { return name_; }
  const ControlTable& controls() const override { return controls_; }
  // Linear search in registration order: the first handler with the name runs; false tells the
  // caller the name is unknown.
  bool Call(std::string_view handler) override {
    for (auto& [name, fn] : handlers_) {
      if (name == handler) {
        fn();
        return true;
      }
    }
    return false;
  }
  // Names come out in registration order; a view into the face's own strings, valid while the face
  // lives.
  std::vector<std::string_view> HandlerNames() const override {
    std::vector<std::string_view> names;
    for (const auto& entry : handlers_) names.push_back(entry.first);
    return names;
  }

  char32_t KeyPress(std::string_view control, std::string_view kept, char32_t key) override {
    Control* field = controls_.Find(control);
    // An unknown control, or a face without a filter, lets the key through unchanged.
    return field && filter_ ? filter_(*field, kept, key) : key;
  }

  void Handler(std::string name, std::function<void()> fn) { handlers_.emplace_back(std::move(name), std::move(fn)); }
  // The two arrows of a spinner: name + "Click" steps up, name + "ClickDown" down.
  void Spinner(std::string_view name, std::function<void(bool up)> click) {
    // E.g. "UpDown1" registers "UpDown1Click", which calls click(true), and "UpDown1ClickDown",
    // which calls click(false).
    Handler(std::string(name) + "Click", [click] { click(true); });
    Handler(std::string(name) + "ClickDown", [click] { click(false); });
  }
  void Filter(KeyFilter filter) { filter_ = std::move(filter); }

 private:
  std::string_view name_;
  const ControlTable& controls_;
  std::vector<std::pair<std::string, std::function<void()>>> handlers_;
  KeyFilter filter_;
};

std::shared_ptr<WindowModel> MashFace(Application& app) {
  MashForm& form = app.mashForm();
  auto face = std::make_shared<Face>("Form2zatir", form.controls());
  for (const auto& [name, fn] : MashForm::Handlers())
    face->Handler(std::string(name), [&form, fn = fn] { (form.*fn)(); });
  return face;
}

// The mash window's Grid1 shows the schedule's rests.
WindowTables MashTables(Application& app) { return {{"Grid1", &app.mash().rests}}; }

std::shared_ptr<WindowModel> SettingsFace(Application& app) {
  SettingsForm& form = app.settingsForm();
  auto face = std::make_shared<Face>("Form2set", form.controls());
  // Opening the window goes through the application, which records it as shown.
  face->Handler("Open", [&app] { app.N5Click(); });
  // The window's save button runs the application's handler, since saving also writes to the
  // worksheet, the account menu and the settings file.
  face->Handler("Button1Click", [&app] { app.Form2setButton1Click(); });
  for (auto [name, click] : std::initializer_list<std::pair<std::string_view, void (SettingsForm::*)(bool)>>{
           {"UpDown1", &SettingsForm::UpDown1Click},
           {"UpDown5", &SettingsForm::UpDown5Click},
           {"UpDown2", &SettingsForm::UpDown2Click},
           {"UpDown3", &SettingsForm::UpDown3Click},
           {"UpDown4", &SettingsForm::UpDown4Click},
           {"UpDown6", &SettingsForm::UpDown6Click},
           {"UpDown7", &SettingsForm::UpDown7Click},
       })
    face->Spinner(name, [&form, click = click](bool up) { (form.*click)(up); });
  // The number fields filter their keys; the name, login, password and address take every key.
  face->Filter([&form](Control& field, std::string_view kept, char32_t key) {
    // Found by address among the seven number fields; any other field gets the key untouched.
    for (const Control* c : {&form.batchSize, &form.hydromodule, &form.efficiency, &form.boilTime, &form.attenuation,
                             &form.boilOff, &form.deadVolume})
      if (c == &field) return form.NumberFieldKeyPress(field, kept, key);
    return key;
  });
  return face;
}

std::shared_ptr<WindowModel> ReferenceFace(Application& app) {
  ReferenceEditor& editor = app.referenceEditor();
  auto face = std::make_shared<Face>("Form2styles", editor.controls());
  // The window opens on its first listing, as "Справочники" → "Стили" shows it.
  face->Handler("Open", [&editor] { editor.N6Click(); });
  for (auto [name, fn] : std::initializer_list<std::pair<std::string_view, void (ReferenceEditor::*)()>>{
           {"N6Click", &ReferenceEditor::N6Click},
           {"N7Click", &ReferenceEditor::N7Click},
           {"N8Click", &ReferenceEditor::N8Click},
           {"N9Click", &ReferenceEditor::N9Click},
           {"N10Click", &ReferenceEditor::N10Click},
           {"N24Click", &ReferenceEditor::N24Click},
           {"Label18Click", &ReferenceEditor::Label18Click},
           {"Panel1AddClick", &ReferenceEditor::Panel1AddClick},
           {"Panel2AddClick", &ReferenceEditor::Panel2AddClick},
           {"Panel3AddClick", &ReferenceEditor::Panel3AddClick},
           {"Panel4AddClick", &ReferenceEditor::Panel4AddClick},
           {"FormClose", &ReferenceEditor::FormClose},
       })
    face->Handler(std::string(name), [&editor, fn = fn] { (editor.*fn)(); });
  // Each spinner name gives its up and down handlers.
  for (auto [name, click] : std::initializer_list<std::pair<std::string_view, void (ReferenceEditor::*)(bool)>>{
           {"Up12", &ReferenceEditor::Up12Click},
           {"Up13", &ReferenceEditor::Up13Click},
           {"UpDown3", &ReferenceEditor::UpDown3Click},
           {"UpDown1", &ReferenceEditor::UpDown1Click},
           {"UpDown2", &ReferenceEditor::UpDown2Click},
           {"UpDown4", &ReferenceEditor::UpDown4Click},
       })
    face->Spinner(name, [&editor, click = click](bool up) { (editor.*click)(up); });
  // Every field of the reference editor, known or not, goes through its own key filter.
  face->Filter([&editor](Control& field, std::string_view kept, char32_t key) {
    return editor.FieldKeyPress(field, kept, key);
  });
  return face;
}

// The editor's listing is shown as Grid1styles.
WindowTables ReferenceTables(Application& app) { return {{"Grid1styles", &app.referenceEditor().listing}}; }

// The export window's Grid1 shows the controller preview.
WindowTables ControllerTables(Application& app) { return {{"Grid1", &app.controllerForm().preview}}; }

}  // namespace

const std::vector<WindowEntry>& Windows() {
  // Built once, on the first call; a function-local static is initialised safely even when called
  // from several threads.
  static const std::vector<WindowEntry> windows = {
      {"Form2wtr", ModelOf<&Application::waterForm>},
      {"Form2karb", ModelOf<&Application::carbonationForm>},
      {"Form2razb", ModelOf<&Application::dilutionForm>},
      {"Form1Calibr", ModelOf<&Application::hydrometerForm>},
      {"Form2alc", ModelOf<&Application::alcoholForm>},
      {"Form2printlabel", ModelOf<&Application::labelForm>},
      {"Form2zatir", MashFace, MashTables},
      {"Form2set", SettingsFace},
      {"Form2styles", ReferenceFace, ReferenceTables},
      {"Form2duino", ModelOf<&Application::controllerForm>, ControllerTables},
  };
  return windows;
}

// Linear over the list; nullptr for a name that no entry has.
const WindowEntry* FindWindow(std::string_view name) {
  for (const WindowEntry& entry : Windows())
    if (entry.name == name) return &entry;
  return nullptr;
}

}  // namespace zy
