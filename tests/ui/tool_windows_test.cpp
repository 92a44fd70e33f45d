// The reference window and the mash window stay bound to their models: what a
// click or a prompt changes shows at once, in the window and in the main window.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>

#include "ui_test_support.h"

namespace zy::test {
namespace {

class ToolWindowsTest : public ::testing::Test, public DesktopFixture {};

TEST_F(ToolWindowsTest, ReferenceWindowAddsAndDeletesAndThePickerFollows) {
  Action("N8")->trigger();  // "Хмель"
  QApplication::processEvents();
  ASSERT_TRUE(desktop.reference->isVisible());
  EXPECT_EQ(desktop.reference->windowTitle(), "Хмель");
  EXPECT_TRUE(desktop.reference->findChild<QWidget*>("Panel2")->isVisible());
  EXPECT_FALSE(desktop.reference->findChild<QWidget*>("Panel1")->isVisible());
  auto* listing = desktop.reference->findChild<QTableView*>("Grid1styles");
  int hops = listing->model()->rowCount() - 1;  // the last row stays empty

  QTest::keyClicks(desktop.reference->findChild<QLineEdit*>("Edit21"), "Nelson Sauvin");
  QTest::mouseClick(desktop.reference->findChild<QPushButton*>("Panel2Add"), Qt::LeftButton);
  EXPECT_EQ(listing->model()->rowCount() - 1, hops + 1);
  EXPECT_EQ(desktop.reference->findChild<QLineEdit*>("Edit22")->text(), "7.5");
  auto* picker = Find<QComboBox>("ComboBox2");
  EXPECT_EQ(picker->itemText(picker->count() - 1), "Nelson Sauvin   (альфа 7.8)   -   Горький");

  QRect x = listing->visualRect(listing->model()->index(0, 4));
  QTest::mouseClick(listing->viewport(), Qt::LeftButton, {}, x.center());
  EXPECT_EQ(listing->model()->rowCount() - 1, hops);
  EXPECT_EQ(picker->itemText(0), "Centennial   (альфа 10)") << "the picker is rebuilt without the type";
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(ToolWindowsTest, MashWindowAddsLoadsStoresAndDeletesRests) {
  QTest::mouseClick(desktop.main->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  QApplication::processEvents();
  ui::MashWindow* mash = desktop.mash.get();
  ASSERT_TRUE(mash->isVisible());
  ASSERT_TRUE(std::filesystem::exists(dir / "ZyScheme.xml"));
  desktop.app.Run([&] { desktop.app.mashForm().FormActivate(); });
  mash->Refresh();
  EXPECT_EQ(mash->findChild<QPushButton*>("Button1")->text(), "Однопаузное");

  QTest::mouseClick(mash->findChild<QPushButton*>("SpeedButton2"), Qt::LeftButton);
  EXPECT_EQ(mash->table()->model()->rowCount(), 1);
  EXPECT_EQ(mash->table()->model()->index(0, 1).data().toString(), "52");

  QTest::mouseClick(mash->findChild<QPushButton*>("Button2"), Qt::LeftButton);  // "Инфузионное"
  EXPECT_EQ(mash->table()->model()->rowCount(), 4);

  dialogs.prompts.push_back("Моя схема");
  QTest::mouseClick(mash->findChild<QPushButton*>("Button10"), Qt::LeftButton);  // store into slot 5
  EXPECT_EQ(mash->findChild<QPushButton*>("Button5")->text(), "Моя схема");
  EXPECT_NE(Cp1251ToUtf8(ReadFile(dir / "ZyScheme.xml")).find("<namefive>Моя схема</namefive>"), std::string::npos);

  QRect x = mash->table()->visualRect(mash->table()->model()->index(0, mash_col::kDelete));
  QTest::mouseClick(mash->table()->viewport(), Qt::LeftButton, {}, x.center());
  EXPECT_EQ(mash->table()->model()->rowCount(), 3);
  EXPECT_FALSE(mash->findChild<QLabel*>("Image1")->pixmap().isNull());

  dialogs.choices.push_back(UserDialogs::Answer::No);  // the rests are not kept
  Action("N11")->trigger();                            // a new recipe empties the schedule
  QApplication::processEvents();
  EXPECT_EQ(mash->table()->model()->rowCount(), 0);
  EXPECT_TRUE(dialogs.errors.empty());
}

// Enter in an emptied rest cell stops the chart with an error box; the box
// runs while Qt deletes the cell's editor, and the window goes on.
TEST_F(ToolWindowsTest, EnterInAnEmptyRestCellShowsTheErrorAndTheWindowGoesOn) {
  QTest::mouseClick(desktop.main->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  QApplication::processEvents();
  ui::MashWindow* mash = desktop.mash.get();
  ASSERT_TRUE(mash->isVisible());
  QTest::mouseClick(mash->findChild<QPushButton*>("SpeedButton3"), Qt::LeftButton);
  mash->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(mash));
  QTableView* table = mash->table();
  QModelIndex cell = table->model()->index(0, mash_col::kTemperature);
  table->setFocus();
  table->setCurrentIndex(cell);
  table->edit(cell);
  auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(cell));
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Backspace);
  dialogs.errors.clear();
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"«» не является целым числом"});

  dialogs.errors.clear();
  QTest::mouseClick(mash->findChild<QPushButton*>("Button1"), Qt::LeftButton);  // "Однопаузное"
  EXPECT_EQ(table->model()->rowCount(), 3);
  EXPECT_TRUE(dialogs.errors.empty());
}

// A scheme's name is the brewer's text: "&" shows as it is, and an empty name
// is a name like any other.
TEST_F(ToolWindowsTest, SchemeNamesShowOnTheirButtonsAsTyped) {
  QTest::mouseClick(desktop.main->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  QApplication::processEvents();
  ui::MashWindow* mash = desktop.mash.get();
  auto* load = mash->findChild<QPushButton*>("Button2");
  dialogs.prompts.push_back("Солод & рис");
  QTest::mouseClick(mash->findChild<QPushButton*>("Button7"), Qt::LeftButton);  // store into slot 2
  QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(load);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(QAccessible::Name), "Солод & рис") << "what a screen reader and the eye read";
  dialogs.prompts.push_back("");
  QTest::mouseClick(mash->findChild<QPushButton*>("Button7"), Qt::LeftButton);
  EXPECT_EQ(load->text(), "");
  EXPECT_TRUE(dialogs.errors.empty());
}

// Escape closes a tool window as its close box does; in a cell editor it only ends the editing.
TEST_F(ToolWindowsTest, EscapeClosesToolWindows) {
  struct Case {
    const char* opener;
    QWidget* window;
  };
  for (Case c :
       {Case{"N4", desktop.help.get()}, Case{"N8", desktop.reference.get()}, Case{"N24", desktop.reference.get()},
        Case{"N5", desktop.settings.get()}, Case{nullptr, desktop.mash.get()}}) {
    if (c.opener)
      Action(c.opener)->trigger();
    else
      QTest::mouseClick(desktop.main->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(c.window->isVisible()) << c.opener;
    c.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.window));
    QWidget* focus = c.window->focusWidget() ? c.window->focusWidget() : c.window;
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(c.window->isVisible()) << c.window->objectName().toStdString();
  }

  QTest::mouseClick(desktop.main->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  QTest::mouseClick(desktop.mash->findChild<QPushButton*>("SpeedButton1"), Qt::LeftButton);
  QTableView* rests = desktop.mash->table();
  QModelIndex cell = rests->model()->index(0, mash_col::kTime);
  rests->setCurrentIndex(cell);
  rests->edit(cell);
  QWidget* editor = rests->indexWidget(cell);
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(rests->indexWidget(cell), nullptr) << "the editing ended";
  EXPECT_TRUE(desktop.mash->isVisible()) << "the window stays";
  EXPECT_TRUE(dialogs.errors.empty());
}

// Every caption fits the width its column always had, in a smaller font where
// needed; a cell cut by its column shows its whole text as a tooltip.
TEST_F(ToolWindowsTest, CaptionsFitTheirColumnsAndCutNamesShowAsTooltips) {
  Action("N24")->trigger();  // the style finder
  QApplication::processEvents();
  auto captionsFit = [](QTableView* view) {
    QHeaderView* header = view->horizontalHeader();
    QFontMetrics metrics(header->font());
    for (int c = 0; c < view->model()->columnCount(); ++c) {
      QString caption = view->model()->headerData(c, Qt::Horizontal).toString();
      EXPECT_LE(metrics.horizontalAdvance(caption) + 2, header->sectionSize(c))
          << view->objectName().toStdString() << " " << caption.toStdString();
    }
  };
  for (const char* table : {"Grid1", "Grid2", "Grid2dryhop", "Grid3"})
    captionsFit(desktop.main->findChild<QTableView*>(table));
  captionsFit(desktop.mash->table());
  QTableView* listing = desktop.reference->listing();
  for (const char* command : {"N24", "N6", "N7", "N8", "N9", "N10"}) {
    Action(command)->trigger();
    QApplication::processEvents();
    captionsFit(listing);
  }

  Action("N24")->trigger();
  QApplication::processEvents();
  QAbstractItemModel* finder = listing->model();
  auto tooltipAt = [&](const QModelIndex& index) {
    QToolTip::hideText();
    QRect cell = listing->visualRect(index);
    QHelpEvent help(QEvent::ToolTip, cell.center(), listing->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(listing->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  QModelIndexList czech =
      finder->match(finder->index(0, 1), Qt::DisplayRole, "Czech Premium Pale Lager", 1, Qt::MatchExactly);
  QModelIndexList whole = finder->match(finder->index(0, 1), Qt::DisplayRole, "Weissbier", 1, Qt::MatchExactly);
  ASSERT_EQ(czech.size(), 1);
  ASSERT_EQ(whole.size(), 1);
  EXPECT_EQ(tooltipAt(whole.front()), "") << "a whole name needs no tooltip";
  EXPECT_EQ(tooltipAt(czech.front()), "Czech Premium Pale Lager");
}

// The boil-hop form column is drawn on the field colour, its caption included.
TEST_F(ToolWindowsTest, TheHopFormCaptionIsDrawnOnTheFieldColour) {
  QHeaderView* header = desktop.main->findChild<QTableView*>("Grid2")->horizontalHeader();
  QImage image = header->grab().toImage();
  auto colourAt = [&](int section) {
    // Right of the caption, inside the section's lines.
    return QColor(
        image.pixel(header->sectionViewportPosition(section) + header->sectionSize(section) - 4, header->height() / 2));
  };
  EXPECT_EQ(colourAt(hop_col::kForm), QColor(0xF5, 0xFA, 0xFF));
  EXPECT_NE(colourAt(hop_col::kShare), QColor(0xF5, 0xFA, 0xFF)) << "a number column's caption is not";
}

// Each time the mash window comes forward it draws the chart, which stops on a
// bad rest with an error box; the focus coming back from that box is no new
// coming forward, or the box would return without end.
TEST_F(ToolWindowsTest, ABadRestShowsOneBoxEachTimeTheMashWindowComesForward) {
  QTest::mouseClick(desktop.main->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  ui::MashWindow* mash = desktop.mash.get();
  QTest::mouseClick(mash->findChild<QPushButton*>("SpeedButton1"), Qt::LeftButton);
  desktop.app.mash().rests.SetCell(mash_col::kTemperature, 1, "");
  for (int time = 1; time <= 2; ++time) {
    desktop.main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(desktop.main.get()));
    dialogs.errors.clear();
    mash->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mash));
    QTest::qWait(50);
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"«» не является целым числом"}) << time;
  }
}

}  // namespace
}  // namespace zy::test
