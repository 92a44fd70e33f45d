#pragma once
// The desktop program assembled: the application's models, every window in the
// program's order, the window position file. Used by main() and by the
// screenshot and widget tests.

#include <QObject>
#include <filesystem>
#include <memory>

#include "app/application.h"
#include "chartpaint/chart_painter.h"
#include "ui/browser_window.h"
#include "ui/controller_window.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/mash_window.h"
#include "ui/qt_seams.h"
#include "ui/reference_window.h"
#include "ui/settings_window.h"
#include "ui/site_runner.h"

namespace zy::ui {

// The program's look: the Fusion style and a compact font with Cyrillic, so
// that the tables' column widths hold their captions.
void ApplyProgramLook();

class Desktop {
 public:
  // Creates the windows (hidden) in the program's order; `dialogs` and
  // `credentials` may be fakes in tests.
  Desktop(const std::filesystem::path& programDirectory, UserDialogs& dialogs, CredentialStore& credentials,
          Shell& shell);
  ~Desktop();

  Application app;
  std::unique_ptr<MainWindow> main;
  std::unique_ptr<ReferenceWindow> reference;
  std::unique_ptr<MashWindow> mash;
  std::unique_ptr<SettingsWindow> settings;
  std::unique_ptr<HelpWindow> help;
  std::unique_ptr<ControllerWindow> controller;  // built when first shown

  // Shows the main window at the position it had when it was last closed.
  void Show();
  void RefreshAll();

  // --- Project web site ---------------------------------------------------
  std::unique_ptr<BrowserWindow> browser;  // Form2webr, built when first shown
  // Builds the site recipe window (not yet its browser engine) once.
  void BuildBrowser();
  // Shows the site recipe window, building it the first time.
  void ShowBrowser();
  // TimerAdv: the version check and the news line, 4.5 s after the start.
  void StartNewsTimer();
  PaintedChartPicture chartPicture;
  std::unique_ptr<QtRequestRunner> runner;  // declared last: it stops first

 private:
  void RestorePosition();
  void SavePosition();
  Shell& shell_;
};

}  // namespace zy::ui
