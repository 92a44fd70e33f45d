#include "ui/desktop.h"

#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include "app/window_registry.h"
#include "platform/ini_file.h"
#include "platform/user_error.h"
#include "ui/alcohol_window.h"
#include "ui/carbonation_window.h"
#include "ui/dilution_window.h"
#include "ui/hydrometer_window.h"
#include "ui/label_window.h"
#include "ui/tool_window.h"
#include "ui/water_window.h"

namespace zy::ui {

namespace {

template <typename Window>
std::unique_ptr<CalculatorWindow> Build(Application& app, QWidget* main) {
  return std::make_unique<Window>(app, main);
}

using BuildCalculator = std::unique_ptr<CalculatorWindow> (*)(Application&, QWidget*);
constexpr std::pair<std::string_view, BuildCalculator> kCalculatorWindows[] = {
    {"Form2wtr", Build<WaterWindow>},     {"Form2karb", Build<CarbonationWindow>},
    {"Form2razb", Build<DilutionWindow>}, {"Form1Calibr", Build<HydrometerWindow>},
    {"Form2alc", Build<AlcoholWindow>},   {"Form2printlabel", Build<LabelWindow>},
};

}  // namespace

void ApplyProgramLook() {
  QApplication::setStyle("Fusion");
  QFont font("Liberation Sans");
  font.setPointSizeF(9);
  QApplication::setFont(font);
}

Desktop::Desktop(const std::filesystem::path& programDirectory, UserDialogs& dialogs, CredentialStore& credentials,
                 Shell& shell)
    : app(programDirectory, dialogs, credentials) {
  // Form1 first, so that start-up errors have a window to stand over; then the
  // start-up that zymarta-cli runs too, then the tool windows over the loaded models.
  main = std::make_unique<MainWindow>(app, shell);
  if (auto* qtDialogs = dynamic_cast<QtDialogs*>(&dialogs)) qtDialogs->setParent(main.get());
  app.StartUp();
  RestorePosition();
  reference = std::make_unique<ReferenceWindow>(app, main.get());
  mash = std::make_unique<MashWindow>(app, main.get());
  settings = std::make_unique<SettingsWindow>(app, shell, main.get());
  help = std::make_unique<HelpWindow>(shell, main.get());

  // Recipe documents: the report into the preview, printed or saved as PDF; the HTML export.
  app.UseDocumentSeams(shell, clock_, chartPicture_, printer_);
  preview = std::make_unique<PreviewWindow>(app, main.get());
  main->printRecipe = [this] {
    app.btn2saveClick();
    preview->Refresh();
    if (!app.previewForm().shown) return;
    if (preview->isVisible()) {
      preview->raise();
      preview->activateWindow();
    } else {
      ShowCentred(preview.get(), main.get());
    }
  };

  main->showSettings = [this] {
    app.N5Click();
    settings->Refresh();
    ShowCentred(settings.get(), main.get());
  };
  main->showHelp = [this] { ShowCentred(help.get(), main.get()); };
  main->showReference = [this] { reference->Refresh(); };
  main->showMash = [this] {
    app.Button1Click();
    if (!app.mashForm().shown) return;
    mash->Refresh();
    ShowCentred(mash.get(), main.get());
  };
  // A new or opened recipe redraws the chart: an open mash window shows it.
  main->onRefreshed = [this] {
    if (mash && mash->isVisible()) mash->Refresh();
  };
  main->showController = [this, &shell] {
    app.Mashtron1Click();
    if (!app.controllerForm().shown) return;
    if (!controller) controller = std::make_unique<ControllerWindow>(app, shell, main.get());
    controller->Refresh();
    ShowCentred(controller.get(), main.get());
  };
  reference->onChanged = [this] { main->Refresh(); };
  settings->onSaved = [this] { main->Refresh(); };
  main->showCalculator = [this](std::string_view name) { ShowCalculator(name); };
  app.labelForm().shortDate = [] {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
  };
  main->onClose = [this] {
    SavePosition();
    app.Close();
    settings->hide();
    help->hide();
    reference->hide();
    mash->hide();
    if (controller) controller->close();
    for (Calculator& c : calculators_)
      if (c.window) c.window->hide();
    preview->hide();
  };
  session = std::make_unique<RecipeSession>(app, *main, std::vector<QWidget*>{mash.get()});
  RefreshAll();
}

Desktop::~Desktop() = default;

void Desktop::RefreshAll() {
  main->Refresh();
  settings->Refresh();
  reference->Refresh();
  mash->Refresh();
}

void Desktop::Show() { main->show(); }

CalculatorWindow* Desktop::calculator(std::string_view name) const {
  for (const Calculator& c : calculators_)
    if (c.name == name) return c.window.get();
  return nullptr;
}

void Desktop::ShowCalculator(std::string_view name) {
  const WindowEntry* entry = FindWindow(name);
  if (!entry) return;
  std::shared_ptr<WindowModel> model = entry->face(app);
  // The opening reads the recipe; when it stops on a text that is not a number the window stays closed.
  bool opened = app.Run([&] { model->Call("Open"); });
  CalculatorWindow* window = calculator(name);
  if (window) window->Refresh();
  if (!opened) return;
  if (!window) {
    for (const auto& [windowName, build] : kCalculatorWindows) {
      if (windowName != name) continue;
      calculators_.push_back({windowName, build(app, main.get())});
      window = calculators_.back().window.get();
      // Closing the water window hands its hydromodule back to the main window.
      window->onClosed = [this] { main->Refresh(); };
    }
    if (!window) return;
  }
  ShowCentred(window, main.get());
}

void Desktop::RestorePosition() {
  // By default the window opens in the middle of the screen.
  QPoint position(0, 0);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    position = area.center() - QPoint(main->width() / 2, main->height() / 2);
  }
  IniFile ini(app.programDirectory() / "zyproject.ini");
  int top = ini.ReadInteger("FORM1", "Form1Top", position.y());
  int left = ini.ReadInteger("FORM1", "Form1Left", position.x());
  main->move(left, top);
}

void Desktop::SavePosition() {
  IniFile ini(app.programDirectory() / "zyproject.ini");
  ini.WriteInteger("FORM1", "Form1Top", main->pos().y());
  ini.WriteInteger("FORM1", "Form1Left", main->pos().x());
  try {
    ini.Save();
  } catch (const FileError&) {
    // The position is a convenience: the program still closes.
  }
}

}  // namespace zy::ui
