#pragma once
// The desktop program started offscreen in a temporary program directory,
// with dialogs answered by ModalDialogs, and helpers to type and click.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/text_file.h"
#include "support/test_support.h"
#include "ui/desktop.h"

namespace zy::test {

class FakeShell : public Shell {
 public:
  void Open(const std::string& address) override { opened.push_back(address); }
  std::vector<std::string> opened;
};

// FakeDialogs whose every box is also a real modal dialog, shown over the
// active window and closed again from its own event loop, as a brewer's OK
// would: a box runs an event loop in which Qt deletes widgets (a cell editor
// that loses focus), and a synchronous fake would hide what that breaks.
class ModalDialogs : public FakeDialogs {
 public:
  void Message(const std::string& text) override {
    RunModal();
    FakeDialogs::Message(text);
  }
  void Error(const std::string& text) override {
    RunModal();
    FakeDialogs::Error(text);
  }
  bool Question(const std::string& text) override {
    RunModal();
    return FakeDialogs::Question(text);
  }
  std::optional<std::string> Prompt(const std::string& title, const std::string& label,
                                    const std::string& initial) override {
    RunModal();
    return FakeDialogs::Prompt(title, label, initial);
  }
  std::optional<std::filesystem::path> OpenFile(const std::string& filter) override {
    RunModal();
    return FakeDialogs::OpenFile(filter);
  }
  std::optional<std::filesystem::path> SaveFile(const std::string& filter, const std::string& defaultExtension,
                                                const std::string& proposedName) override {
    RunModal();
    return FakeDialogs::SaveFile(filter, defaultExtension, proposedName);
  }

  // Runs while a box is up, as a timer of the program might.
  std::function<void()> whileOpen;

 private:
  // The dialog takes the focus, the events that follow run (deferred deletes
  // included), and only then is it closed; the window under it has the focus
  // back, as on a desktop. A box raised again and again fails the test.
  void RunModal() {
    if (++shown_ > kMostBoxes) {
      if (shown_ == kMostBoxes + 1) ADD_FAILURE() << "box after box: more than " << kMostBoxes;
      return;
    }
    QPointer<QWidget> owner = QApplication::activeWindow();
    {
      QDialog box(owner);
      box.setModal(true);
      QTimer::singleShot(0, &box, [this, &box] {
        if (whileOpen) whileOpen();
        QTimer::singleShot(0, &box, [&box] { box.reject(); });
      });
      box.exec();
    }
    if (owner && owner->isVisible()) owner->activateWindow();
  }
  static constexpr int kMostBoxes = 50;
  int shown_ = 0;
};

// Watches for modal message boxes and presses the button a person would.
class BoxAnswerer {
 public:
  BoxAnswerer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start(20);
  }
  std::vector<std::string> texts;  // every box shown, in order
  std::deque<QString> buttons;     // the buttons to press; OK when none is queued

 private:
  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    texts.push_back(box->text().toStdString());
    QString wanted = buttons.empty() ? "OK" : buttons.front();
    if (!buttons.empty()) buttons.pop_front();
    for (QAbstractButton* b : box->buttons()) {
      if (b->text().remove('&') == wanted) {
        QTest::mouseClick(b, Qt::LeftButton);
        return;
      }
    }
    ADD_FAILURE() << "no button " << wanted.toStdString() << " in the box " << texts.back();
    box->reject();
  }
  QTimer timer_;
};

struct DesktopFixture {
  // `library`: start with the example library of styles and ingredients.
  explicit DesktopFixture(bool library = true)
      : desktop(library ? WithLibrary(dir) : dir.path(), dialogs, credentials, shell) {
    desktop.Show();
    desktop.main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(desktop.main.get()));
  }
  // Copies the example library in before start-up.
  static std::filesystem::path WithLibrary(const TempDir& dir) {
    std::filesystem::copy_file(ZY_EXAMPLES "/ZyData.xml", dir / "ZyData.xml");
    return dir.path();
  }

  template <typename T = QWidget>
  T* Find(const char* name) const {
    T* w = desktop.main->findChild<T*>(name);
    if (!w) w = desktop.settings->findChild<T*>(name);
    if (!w) w = desktop.reference->findChild<T*>(name);
    return w;
  }
  QAction* Action(const char* name) const { return desktop.main->findChild<QAction*>(name); }
  RecipeWorksheet& worksheet() { return desktop.app.worksheet(); }

  // Picks item `index` of a picker as the mouse would.
  void Pick(const char* picker, int index) {
    auto* combo = Find<QComboBox>(picker);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  // Types into a cell: selects it, then the keys go to its editor.
  void TypeInCell(const char* table, int col, int row, const char* keys) {
    desktop.main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(desktop.main.get()));
    auto* view = Find<QTableView>(table);
    QModelIndex index = view->model()->index(row - 1, col);
    view->setFocus();
    view->setCurrentIndex(index);
    for (const char* k = keys; *k; ++k) {
      // The first key opens the cell's editor; the others go to it.
      QWidget* editor = view->indexWidget(index);
      QTest::keyClick(editor ? editor : view, *k);
    }
    QApplication::processEvents();
  }
  void ClickCell(const char* table, int col, int row) {
    auto* view = Find<QTableView>(table);
    QRect rect = view->visualRect(view->model()->index(row - 1, col));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QApplication::processEvents();
  }
  // Clicks one arrow of a number field's spinner.
  void Spin(const char* spinner, bool up) {
    QWidget* arrows = Find(spinner);
    auto buttons = arrows->findChildren<QAbstractButton*>();
    QTest::mouseClick(buttons[up ? 0 : 1], Qt::LeftButton);
    QApplication::processEvents();
  }

  TempDir dir;
  ModalDialogs dialogs;
  MemoryCredentialStore credentials;
  FakeShell shell;
  ui::Desktop desktop;
};

}  // namespace zy::test
