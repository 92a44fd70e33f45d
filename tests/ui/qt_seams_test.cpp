// The seams on Qt as a brewer meets them: Qt's own dialogs in Russian, a
// browser that cannot be started, a window position from another monitor.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "platform/ini_file.h"
#include "ui_test_support.h"

namespace zy::test {
namespace {

// Runs `act` on the modal dialog once it is up, from the dialog's own event loop.
void WhenModal(std::function<void(QWidget*)> act, int tries = 200) {
  QTimer::singleShot(0, [act = std::move(act), tries] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      act(modal);
    } else if (tries > 0) {
      WhenModal(act, tries - 1);
    } else {
      ADD_FAILURE() << "no dialog came up";
    }
  });
}

QStringList ButtonTexts(QWidget* dialog) {
  QStringList texts;
  for (auto* b : dialog->findChildren<QPushButton*>())
    if (b->isVisible()) texts << b->text().remove('&');
  texts.sort();
  return texts;
}

TEST(QtDialogs, StandardButtonsAndQuestionsAreInRussian) {
  ui::QtDialogs dialogs;
  QStringList buttons;
  WhenModal([&](QWidget* prompt) {
    buttons = ButtonTexts(prompt);
    static_cast<QDialog*>(prompt)->reject();
  });
  EXPECT_EQ(dialogs.Prompt("Сохранение схемы", "Введите название:", "Схема 1"), std::nullopt);
  EXPECT_EQ(buttons, (QStringList{"OK", "Отмена"}));

  // Saving over a file the brewer has asks first, in Russian.
  TempDir dir;
  WriteFile(dir / "Мой эль.xml", "old");
  QString cwd = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(dir.path().string()));
  QString question;
  WhenModal([&](QWidget* fileDialog) {
    WhenModal([&](QWidget* box) {
      question = static_cast<QMessageBox*>(box)->text();
      buttons = ButtonTexts(box);
      static_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
    });
    QMetaObject::invokeMethod(fileDialog, "accept");
  });
  auto chosen = dialogs.SaveFile("Рецепт Zymarta Rus|*.xml", "xml", "Мой эль");
  QDir::setCurrent(cwd);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->filename(), "Мой эль.xml");
  EXPECT_TRUE(question.startsWith("Мой эль.xml уже существует")) << question.toStdString();
  EXPECT_EQ(buttons, (QStringList{"Да", "Нет"}));
}

TEST(QtShell, AnAddressWithNoBrowserIsShownToTheBrewer) {
  FakeDialogs dialogs;
  std::vector<QUrl> asked;
  ui::QtShell shell(dialogs, [&](const QUrl& url) {
    asked.push_back(url);
    return false;
  });
  shell.Open("https://zymarta.ru/news/");
  shell.Open("/tmp/рецепт.html");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], QUrl::fromLocalFile("/tmp/рецепт.html"));
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_NE(dialogs.messages[0].find("https://zymarta.ru/news/"), std::string::npos) << dialogs.messages[0];
  EXPECT_NE(dialogs.messages[1].find("/tmp/рецепт.html"), std::string::npos) << dialogs.messages[1];

  ui::QtShell working(dialogs, [](const QUrl&) { return true; });
  working.Open("https://zymarta.ru/");
  EXPECT_EQ(dialogs.messages.size(), 2u) << "an address that opens needs no message";
}

// A window position saved on a monitor that is gone comes back inside the screen.
TEST(WindowPosition, APositionOffEveryScreenComesBackInside) {
  const QList<QRect> screens = {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
  struct Case {
    QPoint saved;
    QPoint shown;
  };
  for (Case c : {
           Case{{100, 50}, {100, 50}},      // where it was: unchanged
           Case{{2000, 100}, {2000, 100}},  // on the second monitor
           Case{{4000, 3000}, {902, 340}},  // off every screen: into the first
           Case{{-900, -400}, {0, 0}},      // left of and above everything
           Case{{1000, 200}, {902, 200}},   // mostly on the first, its right edge beyond
           Case{{1500, 200}, {1920, 200}},  // mostly on the second
           Case{{300, 900}, {300, 340}},    // below the bottom
           Case{{2000, 500}, {2000, 324}},  // below the second's bottom
       }) {
    QRect window(c.saved, QSize(1018, 700));
    EXPECT_EQ(ui::KeptOnScreen(window, screens), c.shown) << c.saved.x() << "," << c.saved.y();
  }
}

TEST(WindowPosition, TheMainWindowOpensWhereItCanBeSeen) {
  for (auto [top, left] : {std::pair{3000, 4000}, std::pair{-5000, -3000}}) {
    TempDir dir;
    IniFile ini(dir / "zyproject.ini");
    ini.WriteInteger("FORM1", "Form1Top", top);
    ini.WriteInteger("FORM1", "Form1Left", left);
    ini.Save();
    ModalDialogs dialogs;
    MemoryCredentialStore credentials;
    FakeShell shell;
    ui::Desktop desktop(dir.path(), dialogs, credentials, shell);
    QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(desktop.main->pos())) << top << "," << left;
  }
}

}  // namespace
}  // namespace zy::test
