/*
 * Implements the dialog, shell and credential seams on Qt. Each box stands over a window taken by
 * BoxOwner, which gets the focus back when the box returns. The shell shows the address in a
 * message when nothing opens it. The credential store keeps the password in memory and mirrors it
 * to the system keychain, reading in the background and writing with a wait of at most five
 * seconds.
 */
#include "ui/qt_seams.h"

#include <qt6keychain/keychain.h>

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "app/application.h"
#include "ui/qt_text.h"

namespace zy::ui {

namespace {
const QString kKeychainService = "Zymarta Rus";
const QString kKeychainKey = "site-password";
}  // namespace

QString QtFileFilter(const std::string& filter) {
  QString f = Q(filter);
  // Only the part after the first bar is rewritten: "Text|*.txt;*.log" becomes "Text (*.txt
  // *.log)", and a filter without a bar passes unchanged.
  int bar = f.indexOf('|');
  if (bar < 0) return f;
  return f.left(bar) + " (" + f.mid(bar + 1).replace(';', ' ') + ")";
}

namespace {

// The window a box stands over: the active one, else the main window. It has
// the focus back once the box closes, which a desktop without a window
// manager would otherwise leave nowhere.
class BoxOwner {
 public:
  // The active window is taken when the owner is built, before the box itself becomes active.
  explicit BoxOwner(QWidget* fallback)
      : window_(QApplication::activeWindow() ? QApplication::activeWindow() : fallback) {}
  ~BoxOwner() {
    // The QPointer turns null if the window was deleted while the box was open, so a deleted
    // window is never activated.
    if (window_ && window_->isVisible()) window_->activateWindow();
  }
  BoxOwner(const BoxOwner&) = delete;
  BoxOwner& operator=(const BoxOwner&) = delete;
  // The implicit conversion lets a BoxOwner be passed wherever Qt wants a parent widget.
  operator QWidget*() const { return window_; }

 private:
  QPointer<QWidget> window_;
};

}  // namespace

void QtDialogs::Message(const std::string& text) {
  BoxOwner owner(parent_);
  QMessageBox::information(owner, QString::fromUtf8(kApplicationTitle.data()), Q(text));
}

void QtDialogs::Error(const std::string& text) {
  BoxOwner owner(parent_);
  QMessageBox::critical(owner, QString::fromUtf8(kApplicationTitle.data()), Q(text));
}

bool QtDialogs::Question(const std::string& text) {
  BoxOwner owner(parent_);
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle.data()), Q(text), QMessageBox::NoButton,
                  owner);
  // Anything other than a click on Да returns false, including closing the box.
  QPushButton* yes = box.addButton("Да", QMessageBox::YesRole);
  box.addButton("Нет", QMessageBox::NoRole);
  box.exec();
  return box.clickedButton() == yes;
}

std::optional<std::string> QtDialogs::Prompt(const std::string& title, const std::string& label,
                                             const std::string& initial) {
  BoxOwner owner(parent_);
  bool ok = false;
  QString text = QInputDialog::getText(owner, Q(title), Q(label), QLineEdit::Normal, Q(initial), &ok);
  // Cancel gives no value, while an accepted empty text gives an empty string.
  if (!ok) return {};
  return text.toStdString();
}

std::optional<std::filesystem::path> QtDialogs::OpenFile(const std::string& filter) {
  BoxOwner owner(parent_);
  QString file = QFileDialog::getOpenFileName(owner, "Открыть", QString(), QtFileFilter(filter));
  // An empty name means the dialog was cancelled.
  if (file.isEmpty()) return {};
  return std::filesystem::path(file.toStdString());
}

std::optional<std::filesystem::path> QtDialogs::SaveFile(const std::string& filter, const std::string& defaultExtension,
                                                         const std::string& proposedName) {
  BoxOwner owner(parent_);
  QFileDialog dialog(owner, "Сохранить как", QString(), QtFileFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The suffix is added when the typed name has none.
  dialog.setDefaultSuffix(Q(defaultExtension));
  dialog.selectFile(Q(proposedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

// An empty opener falls back to QDesktopServices::openUrl.
QtShell::QtShell(UserDialogs& dialogs, Opener open)
    : dialogs_(dialogs), open_(open ? std::move(open) : Opener(&QDesktopServices::openUrl)) {}

void QtShell::Open(const std::string& addressOrPath) {
  QUrl url(Q(addressOrPath));
  // A string with no URL scheme is taken as a local path and turned into a file URL.
  bool file = url.scheme().isEmpty();
  if (file) url = QUrl::fromLocalFile(Q(addressOrPath));
  if (open_(url)) return;
  dialogs_.Message(file ? "Не удалось открыть файл: в системе нет программы для него.\n" + addressOrPath
                        : "Не удалось открыть браузер. Адрес страницы:\n" + addressOrPath);
}

KeychainCredentialStore::KeychainCredentialStore(QObject* parent) : QObject(parent) {}

void KeychainCredentialStore::StartReading(std::function<void()> done) {
  auto* job = new QKeychain::ReadPasswordJob(kKeychainService, this);
  // The job deletes itself after finished, so the lambda reads it only inside that handler.
  job->setAutoDelete(true);
  job->setKey(kKeychainKey);
  connect(job, &QKeychain::Job::finished, this, [this, job, done = std::move(done)] {
    if (job->error() == QKeychain::NoError) {
      // A password written before the read finished wins over the stored one.
      if (!password_) password_ = job->textData().toStdString();
    } else if (job->error() != QKeychain::EntryNotFound) {
      // Not-found only means nothing is stored yet. Any other error marks the store unusable, so
      // later writes keep the password in memory only.
      available_ = false;
    }
    if (done) done();
  });
  job->start();
}

bool KeychainCredentialStore::Write(const std::string& password) {
  // Kept in memory first, so Read returns it even when the store fails.
  password_ = password;
  if (!available_) return false;
  auto* job = new QKeychain::WritePasswordJob(kKeychainService);
  job->setAutoDelete(true);
  job->setKey(kKeychainKey);
  job->setTextData(Q(password));
  // Saving the settings waits for the store, but never for long.
  QEventLoop loop;
  bool ok = false;
  QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
    ok = job->error() == QKeychain::NoError;
    loop.quit();
  });
  // The loop quits when the job finishes or after five seconds, whichever comes first. On a
  // timeout ok stays false, and available_ then stays false for the rest of the run.
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  job->start();
  // Keys and clicks wait until the settings are saved: nothing may change them meanwhile.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  available_ = ok;
  return ok;
}

// --- The three-way question ---------------------------------------------------

UserDialogs::Answer QtDialogs::YesNoCancel(const std::string& text) {
  // Enter picks Да, and Escape or the close button picks Отмена; anything that is neither Да nor
  // Нет answers Cancel.
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(kApplicationTitle.data()), Q(text), QMessageBox::NoButton,
                  parent_);
  QPushButton* yes = box.addButton("Да", QMessageBox::YesRole);
  QPushButton* no = box.addButton("Нет", QMessageBox::NoRole);
  QPushButton* cancel = box.addButton("Отмена", QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == yes) return Answer::Yes;
  if (box.clickedButton() == no) return Answer::No;
  return Answer::Cancel;
}

}  // namespace zy::ui
