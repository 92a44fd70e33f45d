#include "ui/desktop.h"

#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <algorithm>

#include "app/window_registry.h"
#include "platform/ini_file.h"
#include "platform/user_error.h"
#include "ui/alcohol_window.h"
#include "ui/carbonation_window.h"
#include "ui/dilution_window.h"
#include "ui/hydrometer_window.h"
#include "ui/label_window.h"
#include "ui/model_door.h"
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
  // Qt's own texts (standard buttons, the file dialog and its questions) in Russian.
  static QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Russian, QLocale::Russia), "qtbase", "_",
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);
}

QPoint KeptOnScreen(const QRect& window, const QList<QRect>& areas) {
  if (areas.isEmpty()) return window.topLeft();
  // The area that holds most of the window, else the first (the primary screen's).
  QRect area = areas.front();
  long long most = 0;
  for (const QRect& a : areas) {
    QRect common = a.intersected(window);
    long long size = static_cast<long long>(common.width()) * common.height();
    if (!common.isEmpty() && size > most) {
      most = size;
      area = a;
    }
  }
  // Inside it, and with its top-left corner (the title and the menu) visible when it is the larger.
  int left = std::max(area.left(), std::min(window.left(), area.right() + 1 - window.width()));
  int top = std::max(area.top(), std::min(window.top(), area.bottom() + 1 - window.height()));
  return {left, top};
}

Desktop::Desktop(const std::filesystem::path& programDirectory, UserDialogs& dialogs, CredentialStore& credentials,
                 Shell& shell)
    : app(programDirectory, dialogs, credentials), shell_(shell) {
  // Form1 first, so that start-up errors have a window to stand over; then the
  // start-up that zymarta-cli runs too, then the tool windows over the loaded models.
  main = std::make_unique<MainWindow>(app, shell);
  if (auto* qtDialogs = dynamic_cast<QtDialogs*>(&dialogs)) qtDialogs->setParent(main.get());
  app.StartUp();
  RestorePosition();
  reference = std::make_unique<ReferenceWindow>(app, main.get());
  mash = std::make_unique<MashWindow>(app, main.get());
  settings = std::make_unique<SettingsWindow>(app, shell, main.get());
  help = std::make_unique<HelpWindow>(shell, app.site().config().site, main.get());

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
    CallModel(
        app, main.get(), [&] { app.N5Click(); },
        [this] {
          settings->Refresh();
          ShowCentred(settings.get(), main.get());
        });
  };
  main->showHelp = [this] { ShowCentred(help.get(), main.get()); };
  main->showReference = [this] { reference->Refresh(); };
  main->showMash = [this] {
    CallModel(
        app, main.get(), [&] { app.Button1Click(); },
        [this] {
          if (!app.mashForm().shown) return;
          mash->Refresh();
          ShowCentred(mash.get(), main.get());
        });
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
  // --- Project web site -----------------------------------------------------
  runner = std::make_unique<QtRequestRunner>(app);
  runner->SetWindow("Form1", main.get());
  runner->SetWindow("Form2set", settings.get());
  runner->afterFinish = [this] {
    RefreshAll();
    if (!browser) return;
    if (app.site().browser().shown)
      browser->Refresh();
    else
      browser->hide();
  };
  app.site().SetRunner(runner.get());
  main->showBrowser = [this](const std::function<void()>& open) {
    // The window (not yet its engine) first: the opener loads pages into it.
    BuildBrowser();
    if (CallModel(app, main.get(), open)) ShowBrowser();
  };

  reference->onChanged = [this] { main->Refresh(); };
  settings->onSaved = [this] { main->Refresh(); };
  main->showCalculator = [this](std::string_view name) { ShowCalculator(name); };
  app.labelForm().shortDate = [] {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
  };
  main->onClose = [this] {
    SavePosition();
    CallModel(app, main.get(), [&] { app.Close(); });
    settings->hide();
    help->hide();
    reference->hide();
    mash->hide();
    if (controller) controller->close();
    for (Calculator& c : calculators_)
      if (c.window) c.window->hide();
    preview->hide();
    if (browser) browser->hide();
  };
  session = std::make_unique<RecipeSession>(app, *main, std::vector<QWidget*>{mash.get()});
  RefreshAll();
}

Desktop::~Desktop() {
  // Nothing may reach the windows or the runner while they go.
  app.site().SetRunner(nullptr);
  app.site().browser().SetWebView(nullptr);
}

void Desktop::BuildBrowser() {
  if (browser) return;
  browser = std::make_unique<BrowserWindow>(app, shell_, main.get());
  runner->SetWindow("Form2webr", browser.get());
}

void Desktop::ShowBrowser() {
  BuildBrowser();
  browser->Refresh();
  ShowCentred(browser.get(), main.get());
}

void Desktop::StartNewsTimer() {
  QTimer::singleShot(4500, main.get(), [this] {
    app.Run([&] { app.site().TimerAdvTimer(); });
    main->Refresh();
  });
}

void Desktop::RefreshAll() {
  main->Refresh();
  settings->Refresh();
  reference->Refresh();
  mash->Refresh();
  if (controller) controller->Refresh();
  for (Calculator& c : calculators_)
    if (c.window) c.window->Refresh();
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
  bool opened = CallModel(app, main.get(), [&] { model->Call("Open"); });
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
  QList<QRect> areas;
  if (QScreen* primary = QGuiApplication::primaryScreen()) {
    QRect area = primary->availableGeometry();
    position = area.center() - QPoint(main->width() / 2, main->height() / 2);
    areas << area;
  }
  for (QScreen* screen : QGuiApplication::screens())
    if (screen != QGuiApplication::primaryScreen()) areas << screen->availableGeometry();
  IniFile ini(app.programDirectory() / "zyproject.ini");
  int top = ini.ReadInteger("FORM1", "Form1Top", position.y());
  int left = ini.ReadInteger("FORM1", "Form1Left", position.x());
  // A position saved on a monitor that is gone, or typed by hand, comes back where it can be seen.
  main->move(KeptOnScreen(QRect(QPoint(left, top), main->frameGeometry().size()), areas));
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
