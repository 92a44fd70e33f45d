// The controller export window in the desktop program, with real message
// boxes answered as a person would, sending to a fake controller on
// 127.0.0.1: it opens from the menu, waits for a request without freezing,
// shows failures, and abandons a request when it is closed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <deque>

#include "documents/recipe_document.h"
#include "support/peer_process.h"
#include "ui/qt_seams.h"
#include "ui_test_support.h"

namespace zy::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ControllerWindowTest : public ::testing::Test {
 protected:
  // desktop is declared after dir, dialogs, credentials and shell, so they exist when its
  // initializer takes them; the example recipe is loaded inside app.Run, and RefreshAll then shows
  // it in the widgets.
  ControllerWindowTest() : desktop(dir.path(), dialogs, credentials, shell) {
    desktop.Show();
    desktop.app.Run([&] {
      LoadRecipeDocument(ZY_EXAMPLES "/amber-ale.xml", desktop.app.worksheet().deadVolume, desktop.app.worksheet());
    });
    desktop.RefreshAll();
  }
  // The main window is closed while the members it was given still exist, since members are
  // destroyed only after this body.
  ~ControllerWindowTest() override { desktop.main->close(); }

  // Triggers the Mashtron1 item and returns the controller window, which is null until its first
  // show.
  ui::ControllerWindow* Open() {
    desktop.main->findChild<QAction*>("Mashtron1")->trigger();
    QApplication::processEvents();
    return desktop.controller.get();
  }
  template <typename T = QWidget>
  T* Find(const char* name) {
    return desktop.controller->findChild<T*>(name);
  }
  void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
  // Types into a field as a person would: select all, then one key per character.
  void TypeInto(const char* field, const QString& text) {
    auto* edit = Find<QLineEdit>(field);
    edit->setFocus();
    edit->selectAll();
    // Select-all and Backspace clear the field first, so the typed text replaces what was there.
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (QChar c : text) {
      // QTest's own key clicks take ASCII keys only: one event per character with its text.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
      QApplication::sendEvent(edit, &release);
    }
  }

  TempDir dir;
  ui::QtDialogs dialogs;
  MemoryCredentialStore credentials;
  FakeShell shell;
  ui::Desktop desktop;
  // Answers the real message boxes the window raises; texts collects what each box said.
  BoxAnswerer boxes;
};

TEST_F(ControllerWindowTest, OpensFromTheMenuWithTheRecipeAndClosesOnEscape) {
  EXPECT_EQ(desktop.controller, nullptr) << "built on first show";
  ui::ControllerWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(w->size(), QSize(904, 582));
  EXPECT_EQ(w->windowTitle(), "Kettlenet и Mashtron - автоматика для пивоварении");
  EXPECT_EQ(Find<QLineEdit>("Edit1name")->text(), "Yantarnyy el");
  EXPECT_EQ(Find<QLineEdit>("Edit2ip")->text(), "192.168.1.10");
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "Yantarnyy el,3,67,72,78,60,20,5,60,2,60,10;");
  EXPECT_EQ(Find<QComboBox>("ComboBox1nr")->currentText(), "Рецепт 1");
  QAbstractItemModel* preview = w->preview()->model();
  EXPECT_EQ(preview->rowCount(), 15);
  EXPECT_EQ(preview->index(1, 0).data().toString(), "Засыпь>");
  EXPECT_EQ(preview->index(1, 1).data().toString(), "62");
  EXPECT_EQ(preview->index(8, 2).data().toString(), "60");

  TypeInto("Edit1name", "Amber ale, batch 7");  // 18 keys: the box takes 15
  EXPECT_EQ(Find<QLineEdit>("Edit1name")->text(), "Amber ale, batc");
  // The controller model receives the cut name, not the 18 typed characters.
  EXPECT_EQ(desktop.app.controllerForm().name.text, "Amber ale, batc");

  QTest::keyClick(Find<QLineEdit>("Edit1name"), Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(desktop.app.controllerForm().line.text, "") << "closing empties the line box";
  Open();
  // The line box is filled from the recipe again on reopening, though closing emptied it.
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "Yantarnyy el,3,67,72,78,60,20,5,60,2,60,10;");
  EXPECT_THAT(boxes.texts, IsEmpty());
}

TEST_F(ControllerWindowTest, SendingWaitsWithABusyCursorAndTheMainWindowKeepsWorking) {
  FakeController peer(dir.path(), "ok");
  ui::ControllerWindow* w = Open();
  TypeInto("Edit2ip", QString::fromStdString(peer.address()));
  auto* slot = Find<QComboBox>("ComboBox1nr");
  slot->setCurrentIndex(2);
  // setCurrentIndex alone emits no activated signal, so the test emits it as a user's pick would;
  // index 2 goes out as nr=3.
  emit slot->activated(2);
  Click("Button3");
  EXPECT_TRUE(w->busy());
  EXPECT_EQ(w->cursor().shape(), Qt::BusyCursor);
  EXPECT_FALSE(Find("Button6")->isEnabled());
  // While the request waits, only the controller window is marked busy; the main window stays
  // enabled.
  EXPECT_TRUE(desktop.main->isEnabled());
  QTRY_VERIFY_WITH_TIMEOUT(!w->busy(), 10000);
  EXPECT_TRUE(Find("Button6")->isEnabled());
  EXPECT_THAT(peer.Requests(), ElementsAre("GET /saverec.htm?nr=3&name=Yantarnyy%20el&P0=62&P1=67&P2=72&P3=78&P4=&P5=&"
                                           "P6=60&P7=20&P8=5&P9=&P10=&P11=60&P12=60&P13=10&P14=&P15=&P16=&"));

  // The two boiling questions are answered No, then Yes, so only the second Button6 click sends.
  boxes.buttons = {"Нет", "Да"};
  Click("Button6");
  Click("Button6");
  QTRY_VERIFY_WITH_TIMEOUT(!w->busy(), 10000);
  EXPECT_EQ(peer.Requests().back(), "GET /upiv.htm?P=20&VV=60&H1=60&H2=10&H3=&H4=&H5=&");
  EXPECT_EQ(peer.Requests().size(), 2u) << "No sent nothing";
  EXPECT_THAT(boxes.texts, ElementsAre(kStartBoilingQuestion, kStartBoilingQuestion));
}

TEST_F(ControllerWindowTest, AFailureShowsItsBoxAndTheWindowIsUsableAgain) {
  ui::ControllerWindow* w = Open();
  // A port with nothing listening makes the send fail.
  TypeInto("Edit2ip", "127.0.0.1:" + QString::number(UnusedPort()));
  Click("Button3");
  QTRY_VERIFY_WITH_TIMEOUT(!w->busy() && !boxes.texts.empty(), 10000);
  EXPECT_THAT(boxes.texts, ElementsAre(kControllerUnreachable));
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(Find("Button3")->isEnabled());

  TypeInto("Edit2ip", "http://192.168.1.10/");
  Click("Button4");
  // The URL form is refused before any request, so the window never turns busy and a second box
  // names the address.
  EXPECT_FALSE(w->busy()) << "a refused address sends nothing";
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_THAT(boxes.texts.back(), ::testing::HasSubstr("«http://192.168.1.10/» не подходит"));
}

TEST_F(ControllerWindowTest, ClosingAbandonsARequestThatGetsNoAnswer) {
  FakeController peer(dir.path(), "silent");
  ui::ControllerWindow* w = Open();
  TypeInto("Edit2ip", QString::fromStdString(peer.address()));
  Click("Button3");
  ASSERT_TRUE(w->busy());
  // Escape is pressed only once the peer has the request, so the close abandons a request in
  // flight.
  QTRY_VERIFY_WITH_TIMEOUT(!peer.Requests().empty(), 10000);
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(w->busy());
  // The abandoned request ends quietly: no box, even after its time-out would have passed.
  QTest::qWait(6500);
  EXPECT_THAT(boxes.texts, IsEmpty());
  Open();
  // Reopening finds Button3 enabled, so the abandoned request left nothing locked.
  EXPECT_TRUE(Find("Button3")->isEnabled());
}

}  // namespace
}  // namespace zy::test
