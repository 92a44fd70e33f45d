#pragma once
// The desktop program assembled: the application's models, every window in the
// program's order, the window position file. Used by main() and by the
// screenshot and widget tests.

#include <QObject>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "chartpaint/chart_painter.h"
#include "platform/system_clock.h"
#include "ui/browser_window.h"
#include "ui/calculator_window.h"
#include "ui/controller_window.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/mash_window.h"
#include "ui/preview_window.h"
#include "ui/qt_seams.h"
#include "ui/recipe_session.h"
#include "ui/reference_window.h"
#include "ui/report_printer.h"
#include "ui/settings_window.h"
#include "ui/site_runner.h"

namespace zy::ui {

// The program's look and language: the Fusion style, a compact font with
// Cyrillic, and Qt's own Russian texts for standard buttons and dialogs.
void ApplyProgramLook();

// Where a window of `window`'s size and saved position goes so that it can be
// seen: moved inside the screen area that holds most of it (the first of
// `areas` when none does); its top-left corner stays visible when it is larger.
QPoint KeptOnScreen(const QRect& window, const QList<QRect>& areas);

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
  std::unique_ptr<PreviewWindow> preview;        // Form2exp
  // Undo, recent recipes, files from outside, unsaved changes and the title.
  std::unique_ptr<RecipeSession> session;

  // Shows the main window at the position it had when it was last closed.
  void Show();
  void RefreshAll();

  // The brewing calculators, built when first shown (start-up stays as quick as a bare window).
  // Opens window `name` (Form2wtr, Form2karb, ...) as the main window's items do.
  void ShowCalculator(std::string_view name);
  // The calculator window of that name once it was shown, else nullptr.
  CalculatorWindow* calculator(std::string_view name) const;
  // --- Project web site ---------------------------------------------------
  std::unique_ptr<BrowserWindow> browser;  // Form2webr, built when first shown
  // Builds the site recipe window (not yet its browser engine) once.
  void BuildBrowser();
  // Shows the site recipe window, building it the first time.
  void ShowBrowser();
  // TimerAdv: the version check and the news line, 4.5 s after the start.
  void StartNewsTimer();
  PaintedChartPicture& chartPicture() { return chartPicture_; }

 private:
  void RestorePosition();
  void SavePosition();

  struct Calculator {
    std::string_view name;
    std::unique_ptr<CalculatorWindow> window;
  };
  std::vector<Calculator> calculators_;
  // What printing and the HTML export need.
  QtReportPrinter printer_;
  PaintedChartPicture chartPicture_;
  SystemClock clock_;
  Shell& shell_;

 public:
  std::unique_ptr<QtRequestRunner> runner;  // declared last: it stops first
};

}  // namespace zy::ui
