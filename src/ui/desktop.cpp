#include "ui/desktop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "platform/ini_file.h"
#include "platform/user_error.h"
#include "ui/tool_window.h"

namespace zy::ui {

void ApplyProgramLook() {
  QApplication::setStyle("Fusion");
  QFont font("Liberation Sans");
  font.setPointSizeF(9);
  QApplication::setFont(font);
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
  help = std::make_unique<HelpWindow>(shell, main.get());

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
  app.site().SetChartPicture(&chartPicture);
  main->showBrowser = [this](const std::function<void()>& open) {
    // The window (not yet its engine) first: the opener loads pages into it.
    BuildBrowser();
    if (app.Run(open)) ShowBrowser();
  };

  reference->onChanged = [this] { main->Refresh(); };
  settings->onSaved = [this] { main->Refresh(); };
  main->onClose = [this] {
    SavePosition();
    app.Close();
    settings->hide();
    help->hide();
    reference->hide();
    mash->hide();
    if (controller) controller->close();
    if (browser) browser->hide();
  };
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
}

void Desktop::Show() { main->show(); }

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
