#include "ui/desktop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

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
  reference->onChanged = [this] { main->Refresh(); };
  settings->onSaved = [this] { main->Refresh(); };
  main->onClose = [this] {
    SavePosition();
    app.Close();
    settings->hide();
    help->hide();
    reference->hide();
    mash->hide();
    preview->hide();
  };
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
