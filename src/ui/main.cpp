// zymarta: the desktop program.
//   zymarta [--data-dir DIR] [--smoke] [--startup-report] [FILE]
//   FILE              a recipe file to open, or a BeerXML file to import (told apart by its root element)
//   --smoke           start, show the main window, let it paint, close it as a user would, exit 0; boxes
//                     print to stderr and take their default answer, and a start-up error exits 1
//   --startup-report  print, when the main window has first painted, the wall-clock time (ns) and the memory in use

#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>

#include "platform/console_dialogs.h"
#include "platform/program_directory.h"
#include "platform/user_error.h"
#include "ui/desktop.h"

namespace {

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// Watches for the main window's first paint.
class FirstPaint : public QObject {
 public:
  FirstPaint(QWidget* window, bool smoke, bool report) : window_(window), smoke_(smoke), report_(report) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      if (report_) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::printf("painted_ns %lld\nrss_kb %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                    ResidentKilobytes());
        std::fflush(stdout);
      }
      if (smoke_) QTimer::singleShot(0, window_, [w = window_] { w->close(); });
    }
    return false;
  }

 private:
  QWidget* window_;
  bool smoke_, report_;
  bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::filesystem::path> dataDir;
  bool smoke = false, report = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--data-dir" && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (a == "--smoke") {
      smoke = true;
    } else if (a == "--startup-report") {
      report = true;
    }
  }

  // The site recipe window's browser engine, loaded when that window is first
  // shown: as root it cannot use its sandbox.
  if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("Zymarta Rus");
  zy::ui::ApplyProgramLook();

  // A smoke run has nobody to answer a box: boxes go to stderr, questions are answered No.
  zy::ui::QtDialogs qtDialogs;
  zy::ConsoleDialogs consoleDialogs;
  zy::UserDialogs& dialogs = smoke ? static_cast<zy::UserDialogs&>(consoleDialogs) : qtDialogs;

  std::filesystem::path dir = zy::ResolveProgramDirectory(dataDir, zy::ExecutablePath());
  try {
    zy::EnsureProgramDirectory(dir);
  } catch (const zy::UserError& e) {
    dialogs.Error(e.what());
    return 1;
  }

  // Desktop integration: the launcher's entry and icon when the program is installed, and
  // the one argument that is not an option (Qt has taken its own out) as a file to open.
  QGuiApplication::setDesktopFileName("zymarta-rus");
  QApplication::setWindowIcon(QIcon::fromTheme("zymarta-rus"));
  std::optional<std::filesystem::path> file;
  QStringList args = QApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == "--data-dir")
      ++i;
    else if (!args[i].startsWith("-") && !file)
      file = std::filesystem::absolute(QFile::encodeName(args[i]).toStdString());
  }

  zy::ui::QtShell shell(dialogs);
  zy::ui::KeychainCredentialStore credentials;
  zy::ui::Desktop desktop(dir, dialogs, credentials, shell);
  FirstPaint firstPaint(desktop.main.get(), smoke, report);
  QObject::connect(&qapp, &QApplication::lastWindowClosed, &qapp, &QApplication::quit);
  desktop.Show();
  desktop.StartNewsTimer();
  // A file given on the command line opens once the window is up.
  if (file) QTimer::singleShot(0, &qapp, [&] { desktop.session->Open(*file); });

  if (!smoke) {
    // The password comes from the secret store once the window is up.
    QTimer::singleShot(200, &qapp, [&] {
      credentials.StartReading([&] {
        zy::SettingsForm& form = desktop.app.settingsForm();
        if (form.password.text.empty()) {
          form.password.text = credentials.Read().value_or("");
          desktop.settings->Refresh();
        }
      });
    });
  }
  int status = qapp.exec();
  return smoke && consoleDialogs.errors > 0 ? 1 : status;
}
