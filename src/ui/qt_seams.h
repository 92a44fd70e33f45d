#pragma once
// The seams' real implementations on Qt: message boxes, prompts, file dialogs,
// the system browser, and the system secret store.

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "platform/seams.h"

namespace zy::ui {

// "Description|*.ext" as Qt writes a file filter: "Description (*.ext)".
QString QtFileFilter(const std::string& filter);

class QtDialogs : public UserDialogs {
 public:
  // Boxes stand over the window the brewer works in, which has the focus
  // again once they close; with none active, over `parent`, the main window.
  void setParent(QWidget* parent) { parent_ = parent; }
  void Message(const std::string& text) override;
  void Error(const std::string& text) override;
  bool Question(const std::string& text) override;
  Answer YesNoCancel(const std::string& text) override;
  std::optional<std::string> Prompt(const std::string& title, const std::string& label,
                                    const std::string& initial) override;
  std::optional<std::filesystem::path> OpenFile(const std::string& filter) override;
  std::optional<std::filesystem::path> SaveFile(const std::string& filter, const std::string& defaultExtension,
                                                const std::string& proposedName) override;

 private:
  QPointer<QWidget> parent_;
};

// Opens addresses in the system's browser and files with their program;
// when the system has none, a message gives the brewer the address.
class QtShell : public Shell {
 public:
  using Opener = std::function<bool(const QUrl&)>;
  explicit QtShell(UserDialogs& dialogs, Opener open = {});
  void Open(const std::string& addressOrPath) override;

 private:
  UserDialogs& dialogs_;
  Opener open_;
};

// The site password in the system secret store (through QtKeychain). Reading
// runs in the background from start-up on; until it finishes, or when no
// store is running, the password is kept in memory for the run.
class KeychainCredentialStore : public QObject, public CredentialStore {
  Q_OBJECT
 public:
  explicit KeychainCredentialStore(QObject* parent = nullptr);
  // Starts reading the stored password; `done` runs when it arrives.
  void StartReading(std::function<void()> done);
  std::optional<std::string> Read() override { return password_; }
  bool Write(const std::string& password) override;

 private:
  std::optional<std::string> password_;
  bool available_ = true;
};

}  // namespace zy::ui
