// The main window's commands for the recipe as a whole: "Правка" with its
// keys, the "*" in the title, the question on closing with real message boxes,
// files dropped on the window or given to the program, "Недавние рецепты" and
// the BeerXML export item.

#include <gtest/gtest.h>

#include <QAction>
#include <QDropEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <deque>

#include "ui_test_support.h"

namespace zy::test {
namespace {

// Exercises the main window's commands for the whole recipe through a desktop fixture: menu order
// and undo/redo keys, the "*" in the title for unsaved changes, opening by drop or by
// session->Open with the recent list that follows, and BeerXML export through queued fake dialogs.
// Widgets are driven with QTest, and Settle runs before the model is checked so that queued events
// have finished. The closing test builds its own Desktop with ui::QtDialogs, so its questions are
// real modal QMessageBoxes, and answers them from a timer.
const std::filesystem::path kFixtures = ZY_FIXTURES;
const std::filesystem::path kBeerXml = kFixtures / "beerxml_pale_ale.xml";
const std::filesystem::path kRecipe = ZY_EXAMPLES "/amber-ale.xml";

// Three passes give events posted while earlier ones were handled a chance to run before the
// checks.
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

class RecipeSessionTest : public ::testing::Test, public DesktopFixture {
 protected:
  QString Title() const { return desktop.main->windowTitle(); }
  // Returns the action just after the named one in the first menu of the menu bar, or nullptr when
  // the named action is absent or last.
  QAction* MenuAfter(const char* menu, const char* item) {
    QList<QAction*> items = desktop.main->menuBar()->actions()[0]->menu()->actions();
    qsizetype i = items.indexOf(Action(item));
    return i >= 0 && i + 1 < items.size() ? items[i + 1] : nullptr;
  }
};

TEST_F(RecipeSessionTest, EditMenuAfterFileAndTheNewFileItems) {
  QList<QAction*> menus = desktop.main->menuBar()->actions();
  ASSERT_GE(menus.size(), 3);
  EXPECT_EQ(menus[0]->text(), "Файл");
  EXPECT_EQ(menus[1]->text(), "Правка");
  EXPECT_EQ(menus[2]->text(), "Инструменты");
  EXPECT_EQ(Action("EditUndo")->text(), "Отменить");
  EXPECT_EQ(Action("EditUndo")->shortcut(), QKeySequence("Ctrl+Z"));
  EXPECT_EQ(Action("EditRedo")->text(), "Повторить");
  EXPECT_EQ(Action("EditRedo")->shortcuts(),
            (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
  EXPECT_FALSE(Action("EditUndo")->isEnabled()) << "nothing to undo at start";
  EXPECT_EQ(MenuAfter("Файл", "N12")->text(), "Недавние рецепты");
  EXPECT_EQ(MenuAfter("Файл", "Zymarta1261")->text(), "Экспорт в BeerXML…");
}

TEST_F(RecipeSessionTest, CtrlZAfterTypingInACellUndoesTheWholeEditAndCtrlYRedoesIt) {
  // Picking row 1 adds a grain row and marks the recipe changed; typing 55 then edits its kg cell
  // and leaves the editor open.
  Pick("ComboBox1", 1);
  Settle();
  EXPECT_TRUE(Title().contains("*")) << Title().toStdString();
  TypeInCell("Grid1", grain_col::kKg, 1, "55");
  EXPECT_EQ(worksheet().grains.Cell(grain_col::kKg, 1), "55");
  auto* view = Find<QTableView>("Grid1");
  QWidget* editor = view->indexWidget(view->currentIndex());
  ASSERT_NE(editor, nullptr) << "the cell is still being edited";

  // The key goes down in the editor; it is released wherever the focus then is.
  QTest::keyPress(editor, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(worksheet().grains.Cell(grain_col::kKg, 1), "0.0") << "both keys in one step";
  EXPECT_EQ(Find<QLabel>("labelgrain")->text(), "0 кг");
  EXPECT_EQ(Find<QTableView>("Grid1")->model()->rowCount(), 1);
  EXPECT_TRUE(Action("EditRedo")->isEnabled());

  // The second undo removes the pick itself, and back at the start the title loses its "*".
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);  // the pick
  Settle();
  EXPECT_EQ(Find<QTableView>("Grid1")->model()->rowCount(), 0);
  EXPECT_FALSE(Title().contains("*"));

  // Ctrl+Y and Ctrl+Shift+Z are both redo keys: the first brings the row back, the second the 55.
  QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  Settle();
  EXPECT_EQ(worksheet().grains.Cell(grain_col::kKg, 1), "55");
  EXPECT_EQ(Find<QLabel>("labelgrain")->text(), "55 кг");
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(RecipeSessionTest, CtrlZInAHeaderFieldUndoesTheRecipeNotTheFieldAlone) {
  auto* boil = Find<QLineEdit>("Edit3time");
  boil->setFocus();
  boil->selectAll();
  QTest::keyClicks(boil, "90");
  EXPECT_EQ(worksheet().boilTime.text, "90");
  // Ctrl+Z reaches the recipe's undo rather than the line edit's own, so the field and the
  // worksheet both return to 60.
  QTest::keyClick(boil, Qt::Key_Z, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(boil->text(), "60");
  EXPECT_EQ(worksheet().boilTime.text, "60");
}

TEST_F(RecipeSessionTest, FilesDroppedOrGivenOpenByTheirKind) {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(kBeerXml.string()))});
  QPoint at = desktop.main->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  // Sending enter and drop events directly tests the window's handlers without a real drag; the
  // enter must be accepted for the drop to be wanted.
  QApplication::sendEvent(desktop.main.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(desktop.main.get(), &drop);
  Settle();
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "Pale Ale") << "imported as BeerXML";
  EXPECT_EQ(Find<QTableView>("Grid2")->model()->rowCount(), 1);

  desktop.session->Open(kRecipe);  // as `zymarta FILE` does
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "Янтарный эль") << "opened as a recipe file";
  EXPECT_TRUE(Title().startsWith("Янтарный эль — ")) << Title().toStdString();
  EXPECT_TRUE(dialogs.errors.empty());

  // Both are now the recent recipes, the last opened first.
  QMenu* recent = Action("RecentRecipes")->menu();
  // The menu is filled as it is about to show, so the signal is emitted by hand; entries carry an
  // "&" number and the newest comes first.
  emit recent->aboutToShow();
  ASSERT_EQ(recent->actions().size(), 2);
  EXPECT_EQ(recent->actions()[0]->text(), "&1  " + QString::fromStdString(kRecipe.string()));
  recent->actions()[1]->trigger();
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "Pale Ale");
}

TEST_F(RecipeSessionTest, ExportToBeerXmlWritesTheChosenFile) {
  desktop.session->Open(kRecipe);
  std::filesystem::path file = dir / "amber.xml";
  dialogs.files.push_back(file);
  Action("BeerXmlExport")->trigger();
  ASSERT_EQ(dialogs.proposedNames.size(), 1u);
  EXPECT_EQ(dialogs.proposedNames[0], "Янтарный эль");
  EXPECT_EQ(dialogs.filters.back(), "Рецепт BeerXML|*.xml");
  EXPECT_NE(ReadFile(file).find("<NAME>Янтарный эль</NAME>"), std::string::npos);
}

// Watches for modal message boxes and presses the buttons queued, in order.
class Answers {
 public:
  // The 20 ms timer also fires while a modal box runs its own event loop, and each visible box
  // takes the next queued button text.
  explicit Answers(std::deque<QString> buttons) : buttons_(std::move(buttons)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Press(); });
    timer_.start(20);
  }
  std::vector<std::string> texts;

 private:
  void Press() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Nothing is consumed while no visible box is up or no answers remain, so polls between boxes
    // do no harm.
    if (!box || !box->isVisible() || buttons_.empty()) return;
    texts.push_back(box->text().toStdString());
    QString wanted = buttons_.front();
    buttons_.pop_front();
    for (QAbstractButton* b : box->buttons())
      if (b->text() == wanted) return QTest::mouseClick(b, Qt::LeftButton);
    ADD_FAILURE() << "no button " << wanted.toStdString();
    box->reject();
  }
  std::deque<QString> buttons_;
  QTimer timer_;
};

TEST(RecipeSessionClose, ClosingWithUnsavedChangesAsksAndОтменаKeepsTheProgramOpen) {
  TempDir dir;
  ui::QtDialogs dialogs;
  MemoryCredentialStore credentials;
  FakeShell shell;
  ui::Desktop desktop(dir.path(), dialogs, credentials, shell);
  desktop.Show();
  desktop.session->Open(kRecipe);
  ASSERT_TRUE(desktop.main->isVisible());
  desktop.main->close();
  EXPECT_FALSE(desktop.main->isVisible()) << "nothing unsaved: no question";

  desktop.Show();
  // One spinner click on the boil time is enough to mark the recipe changed.
  desktop.app.Run([&] { desktop.app.worksheet().SpinnerClick(Field::BoilTime, true); });
  desktop.main->Refresh();
  EXPECT_TRUE(desktop.main->windowTitle().contains("*"));
  // First close: Отмена keeps the window. Second close: Нет closes it without saving. Both
  // questions are recorded in order with the same text.
  Answers answers({"Отмена", "Нет"});
  desktop.main->close();
  Settle();
  EXPECT_TRUE(desktop.main->isVisible()) << "Отмена";
  desktop.main->close();
  Settle();
  EXPECT_FALSE(desktop.main->isVisible()) << "Нет";
  EXPECT_EQ(answers.texts, (std::vector<std::string>{"Сохранить изменения в рецепте «Янтарный эль»?",
                                                     "Сохранить изменения в рецепте «Янтарный эль»?"}));
}

}  // namespace
}  // namespace zy::test
