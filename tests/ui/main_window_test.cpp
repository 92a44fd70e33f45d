// The main window and the settings window stay bound to their models on the
// flows a brewer uses: typing, spinners, pickers, table clicks and menus.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "ui_test_support.h"

namespace zy::test {
namespace {

class MainWindowTest : public ::testing::Test, public DesktopFixture {};

// Reads a line edit's or a label's text; any other widget gives an empty string, so a wrong widget
// type fails as a text mismatch.
QString Text(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  return {};
}

TEST_F(MainWindowTest, TypingAnAmountRecalculatesOnTheKeyRelease) {
  Pick("ComboBox1", 1);  // Pale Ale, 3 SRM, 80 %
  EXPECT_EQ(Text(Find("labelgrain")), "0 кг") << "a picked grain changes no output";
  // Worksheet tables count rows from 1 while the view's indexes count from 0, so row 1 here is the
  // grid's first row.
  TypeInCell("Grid1", grain_col::kKg, 1, "5");
  EXPECT_EQ(worksheet().grains.Cell(grain_col::kKg, 1), "5");
  // The amount is taken on the key release, which recomputes the totals and the gravities.
  EXPECT_EQ(Text(Find("labelgrain")), "5 кг");
  EXPECT_EQ(Text(Find("Edit4np")), "1.06");  // 5 kg of 80 % at 75 % in 20 l
  EXPECT_EQ(Text(Find("labelnp")), "15");
}

TEST_F(MainWindowTest, KeyFiltersTakeOnePointAndTurnCommasIntoPoints) {
  auto* boil = Find<QLineEdit>("Edit3time");
  boil->setFocus();
  boil->selectAll();
  QTest::keyClick(boil, Qt::Key_Backspace);
  // The second point is refused, so 1.2.3 becomes 1.23, and the worksheet gets the same text.
  QTest::keyClicks(boil, "1.2.3");
  EXPECT_EQ(boil->text(), "1.23");
  EXPECT_EQ(worksheet().boilTime.text, "1.23");

  auto* efficiency = Find<QLineEdit>("Edit3ef");
  efficiency->setFocus();
  efficiency->selectAll();
  // 7,5x gives 7.5: the comma is turned into a point and the letter is refused.
  QTest::keyClicks(efficiency, "7,5x");
  EXPECT_EQ(efficiency->text(), "7.5");
}

TEST_F(MainWindowTest, EmptiedFieldsBecomeTheirStandInsSelected) {
  struct Case {
    const char* field;
    const char* becomes;
  };
  // Each field, emptied by Backspace, refills with a value of its own and selects it, so the next
  // key replaces it.
  for (Case c : {Case{"Edit2partbruh", "1"}, Case{"Edit3ef", "0"}, Case{"Edit3time", "0"}, Case{"Edit9aa", "0"},
                 Case{"Edit2bro", "14"}}) {
    auto* edit = Find<QLineEdit>(c.field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), c.becomes) << c.field;
    EXPECT_EQ(edit->selectedText(), c.becomes) << c.field;
  }
  // Edit2partbruh's refill of 1 is also passed on as the worksheet's working volume.
  EXPECT_EQ(worksheet().workingVolume.text, "1") << "an emptied batch size reaches the working volume";
}

// A key typed over a selection replaces it, so the filter judges the text the
// selection leaves: a "." over the ".0" of a freshly picked "0.0" makes half a
// kilo. Pasted text goes through the same filter.
TEST_F(MainWindowTest, KeysOverASelectionAndPastedTextGoThroughTheFilter) {
  Pick("ComboBox1", 1);  // amount "0.0"
  auto* grains = Find<QTableView>("Grid1");
  QModelIndex amount = grains->model()->index(0, grain_col::kKg);
  grains->setFocus();
  grains->setCurrentIndex(amount);
  grains->edit(amount);
  auto* editor = qobject_cast<QLineEdit*>(grains->indexWidget(amount));
  ASSERT_NE(editor, nullptr);
  // Selecting characters 1 and 2 of 0.0 leaves 0; the point is judged against 0 and taken, and 5
  // then gives 0.5.
  editor->setSelection(1, 2);
  QTest::keyClicks(editor, ".5");
  EXPECT_EQ(worksheet().grains.Cell(grain_col::kKg, 1), "0.5");
  EXPECT_EQ(Text(Find("labelgrain")), "0.5 кг");

  struct Case {
    const char* start;
    bool selected;
    const char* keys;
    const char* pasted;
    const char* result;
  };
  auto* efficiency = Find<QLineEdit>("Edit3ef");
  efficiency->setFocus();
  // Typed .8 over a selected 7.5 starts from empty, giving .8; pasted 1,5 % over 75 keeps the
  // digits and turns the comma into a point, giving 1.5; pasted ,25 after 7.5 loses its comma, as
  // a second point would be lost, giving 7.525.
  for (Case c : {
           Case{"7.5", true, ".8", "", ".8"},
           Case{"75", true, "", "1,5 %", "1.5"},
           Case{"7.5", false, "", ",25", "7.525"},
       }) {
    efficiency->setText(c.start);
    if (c.selected) efficiency->selectAll();
    for (const char* k = c.keys; *k; ++k) QTest::keyClick(efficiency, *k);
    if (*c.pasted) {
      QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
      // Ctrl+V pastes the clipboard at the cursor, which setText left at the end.
      QTest::keyClick(efficiency, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(efficiency->text(), c.result) << c.start << " " << c.keys << c.pasted;
    EXPECT_EQ(worksheet().efficiency.text, c.result) << "the key release told the worksheet";
  }

  // The field's own menu pastes through the filter too.
  efficiency->setText("7.5");
  QApplication::clipboard()->setText("0.5");
  // A keyboard context-menu event raises the field's own menu; its paste item is found by its text
  // with the accelerator ampersands removed.
  QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(2, 2), efficiency->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(efficiency, &menuEvent);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* paste = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().remove('&').startsWith("Вставить")) paste = a;
  ASSERT_NE(paste, nullptr);
  paste->trigger();
  menu->close();
  // 0.5 pasted after 7.5 keeps the 0 and the 5 and drops the second point, giving 7.505.
  EXPECT_EQ(efficiency->text(), "7.505");
  EXPECT_EQ(worksheet().efficiency.text, "7.505");
}

// Up and Down in a spinner's field step it as its arrows do; Tab passes the
// results by, which are read, not typed.
TEST_F(MainWindowTest, ArrowKeysStepSpinnerFieldsAndTabSkipsTheResults) {
  struct Case {
    const char* field;
    Qt::Key key;
    const char* result;
  };
  // Up then Down on Edit3time gives 65, then 60, a step of 5; Edit2partbruh steps by 1.
  for (Case c : {Case{"Edit3time", Qt::Key_Up, "65"}, Case{"Edit3time", Qt::Key_Down, "60"},
                 Case{"Edit3ef", Qt::Key_Down, "74"}, Case{"Edit2partbruh", Qt::Key_Up, "21"}}) {
    auto* edit = Find<QLineEdit>(c.field);
    edit->setFocus();
    QTest::keyClick(edit, c.key);
    EXPECT_EQ(edit->text(), c.result) << c.field;
  }
  EXPECT_EQ(worksheet().workingVolume.text, "21") << "a step commits the batch size";

  auto* start = Find("Edit1");
  start->setFocus();
  std::vector<std::string> visited;
  // At most 100 Tabs are pressed, stopping when focus is back on Edit1, so a focus chain that
  // never returns ends the loop instead of hanging it.
  for (int i = 0; i < 100; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() == start) break;
    visited.push_back(QApplication::focusWidget()->objectName().toStdString());
  }
  ASSERT_EQ(QApplication::focusWidget(), start) << "Tab comes round";
  // Result fields are never reached by Tab, while Edit3ef is reached exactly once per round.
  for (const char* result : {"Edit4np", "Edit5kp", "Edit6ibu", "Edit7al", "Edit8srm"})
    EXPECT_EQ(std::count(visited.begin(), visited.end(), result), 0) << result;
  EXPECT_EQ(std::count(visited.begin(), visited.end(), "Edit3ef"), 1) << "the fields a brewer types in stay";
}

TEST_F(MainWindowTest, SpinnersStepAndClamp) {
  Spin("UpDown3", true);
  EXPECT_EQ(Text(Find("Edit3time")), "65");
  Spin("UpDown2", true);
  Spin("UpDown2", true);
  // Thirty-two steps up in all leave Edit3ef at 100, the top it is clamped to.
  for (int i = 0; i < 30; ++i) Spin("UpDown2", true);
  EXPECT_EQ(Text(Find("Edit3ef")), "100");
  // One step down takes the batch size from 20 to 19 and commits it to the working volume.
  Spin("UpDown1", false);
  EXPECT_EQ(Text(Find("Edit2partbruh")), "19");
  EXPECT_EQ(worksheet().workingVolume.text, "19");
}

TEST_F(MainWindowTest, PickersFillTheirTables) {
  Pick("ComboBox1", 0);
  Pick("ComboBox2", 0);
  Pick("ComboBox3", 0);
  // Each ingredient picker adds one row to its table; the yeast picker instead fills Edit9aa with
  // the yeast's 83.
  Pick("ComboBox4", 2);  // Saflager W-34/70, 83 %
  EXPECT_EQ(Find<QTableView>("Grid1")->model()->rowCount(), 1);
  EXPECT_EQ(Find<QTableView>("Grid2")->model()->rowCount(), 1);
  EXPECT_EQ(Find<QTableView>("Grid3")->model()->rowCount(), 1);
  EXPECT_EQ(Find<QTableView>("Grid1")->model()->index(0, 1).data().toString(), "Пильзенский солод  -  Базовый солод");
  EXPECT_EQ(Find<QTableView>("Grid2")->model()->index(0, 0).data().toString(), "аро");
  EXPECT_EQ(Text(Find("Edit9aa")), "83");
  // Ingredient pickers fall back to no selection after adding a row, while the yeast picker keeps
  // its pick shown.
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentIndex(), -1) << "an ingredient picker returns to no selection";
  EXPECT_TRUE(Find<QComboBox>("ComboBox4")->currentText().startsWith("Saflager W-34/70"));
}

TEST_F(MainWindowTest, KeysAndTheWheelOverAPickerAddNothing) {
  auto* picker = Find<QComboBox>("ComboBox1");
  QTest::keyClick(picker, Qt::Key_Down);
  QTest::keyClick(picker, 'p');
  QWheelEvent wheel(QPointF(5, 5), picker->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(picker, &wheel);
  // Neither the keys nor the wheel notch choose an item, so Grid1 stays empty.
  EXPECT_EQ(Find<QTableView>("Grid1")->model()->rowCount(), 0);
  EXPECT_TRUE(picker->view()->isVisible()) << "a key opens the list";
  // Closes the list that the key opened.
  picker->hidePopup();
}

TEST_F(MainWindowTest, DeleteMarkHopFormAndDryHopSwitch) {
  Pick("ComboBox2", 0);
  Pick("ComboBox2", 3);
  // Two hops are picked; clicking row 1's form cell toggles it, and its delete cell removes the
  // row, leaving Magnum first.
  ClickCell("Grid2", hop_col::kForm, 1);
  EXPECT_EQ(worksheet().boilHops.Cell(hop_col::kForm, 1), "Гранулы");
  ClickCell("Grid2", hop_col::kDelete, 1);
  EXPECT_EQ(Find<QTableView>("Grid2")->model()->rowCount(), 1);
  EXPECT_EQ(worksheet().boilHops.Cell(hop_col::kName, 1), "Magnum");

  auto* dry = Find<QCheckBox>("CH2dryhop");
  // The dry-hop box swaps Grid2 for Grid2dryhop, relabels the note and disables labelhop.
  QTest::mouseClick(dry, Qt::LeftButton);
  EXPECT_TRUE(Find("Grid2dryhop")->isVisible());
  EXPECT_FALSE(Find("Grid2")->isVisible());
  EXPECT_EQ(Text(Find("Label19")), "* внесение на день брожения");
  EXPECT_FALSE(Find("labelhop")->isEnabled());
  Pick("ComboBox2", 0);
  // The 30 grams typed into the dry table show in the box's caption.
  TypeInCell("Grid2dryhop", dryhop_col::kGrams, 1, "30");
  EXPECT_EQ(dry->text(), "Сухое охмеление (30 гр)");
  EXPECT_EQ(Text(Find("Edit6ibu")), "0") << "dry hops add no bitterness";
}

// The hop form cell, which a click toggles, toggles from the keyboard too.
TEST_F(MainWindowTest, SpaceAndEnterToggleTheHopForm) {
  Pick("ComboBox2", 0);
  auto* view = Find<QTableView>("Grid2");
  view->setFocus();
  view->setCurrentIndex(view->model()->index(0, hop_col::kForm));
  QTest::keyClick(view, Qt::Key_Space);
  EXPECT_EQ(worksheet().boilHops.Cell(hop_col::kForm, 1), "Гранулы");
  // Space turns the form to Гранулы and Return turns it back; the view's cell and the worksheet
  // agree.
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(worksheet().boilHops.Cell(hop_col::kForm, 1), "Шишки");
  EXPECT_EQ(view->model()->index(0, hop_col::kForm).data().toString(), "Шишки");
}

TEST_F(MainWindowTest, TheYeastBoxShowsTheStartOfALongName) {
  auto* yeast = Find<QComboBox>("ComboBox4");
  yeast->setFixedWidth(60);  // narrower than any name
  Pick("ComboBox4", 2);
  EXPECT_TRUE(yeast->currentText().startsWith("Saflager W-34/70"));
  // The cursor at 0 keeps the start of the name in view in the narrow box.
  EXPECT_EQ(yeast->lineEdit()->cursorPosition(), 0);
}

// Right-clicks a row and chooses an item of its menu once the menu is up.
void ChooseFromRowMenu(DesktopFixture& f, const char* table, int row, const char* item, bool* enabled = nullptr) {
  auto* view = f.Find<QTableView>(table);
  // row counts from 1, as the worksheet tables do, so the view index is row - 1, aimed at column
  // 1.
  QRect rect = view->visualRect(view->model()->index(row - 1, 1));
  // The choice is queued before the menu is raised, so it runs on the next turn of the event loop,
  // while the menu is up; an ASSERT inside it ends only this lambda.
  QTimer::singleShot(0, [item, enabled] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* action = menu->findChild<QAction*>(item);
    ASSERT_NE(action, nullptr);
    if (enabled) *enabled = action->isEnabled();
    // A disabled item is only reported through enabled and is never triggered.
    if (action->isEnabled()) action->trigger();
    menu->close();
  });
  QTest::mousePress(view->viewport(), Qt::RightButton, {}, rect.center());
  QContextMenuEvent event(QContextMenuEvent::Mouse, rect.center(), view->viewport()->mapToGlobal(rect.center()));
  QApplication::sendEvent(view->viewport(), &event);
  QApplication::processEvents();
}

TEST_F(MainWindowTest, RowMenuDuplicatesMovesAndDeletes) {
  Pick("ComboBox1", 0);
  Pick("ComboBox1", 1);
  bool enabled = true;
  // N60 is off on the first row and N61 is off on the last; N61 on row 1 then swaps the two
  // grains.
  ChooseFromRowMenu(*this, "Grid1", 1, "N60", &enabled);
  EXPECT_FALSE(enabled) << "the first row does not move up";
  ChooseFromRowMenu(*this, "Grid1", 2, "N61", &enabled);
  EXPECT_FALSE(enabled) << "the last row does not move down";
  ChooseFromRowMenu(*this, "Grid1", 1, "N61");
  EXPECT_EQ(worksheet().grains.Cell(grain_col::kName, 1), "Pale Ale  -  Базовый солод");
  // N50 on row 2 leaves three rows, with that grain also last; N52 on row 1 brings the table back
  // to two.
  ChooseFromRowMenu(*this, "Grid1", 2, "N50");
  EXPECT_EQ(Find<QTableView>("Grid1")->model()->rowCount(), 3);
  EXPECT_EQ(worksheet().grains.Cell(grain_col::kName, 3), "Пильзенский солод  -  Базовый солод");
  ChooseFromRowMenu(*this, "Grid1", 1, "N52");
  EXPECT_EQ(Find<QTableView>("Grid1")->model()->rowCount(), 2);
}

TEST_F(MainWindowTest, NewRecipeTakesTheSettingsWindowsFields) {
  Pick("ComboBox1", 0);
  auto* batch = Find<QLineEdit>("Edit2part");  // the settings window's batch field
  ASSERT_NE(batch, nullptr);
  desktop.app.settingsForm().batchSize.text = "30";
  // The new-recipe question is answered No, so the picked grain is dropped and the settings' batch
  // size of 30 is taken.
  dialogs.choices.push_back(UserDialogs::Answer::No);  // the picked grain is not kept
  Action("N11")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Find<QTableView>("Grid1")->model()->rowCount(), 0);
  EXPECT_EQ(Text(Find("Edit2partbruh")), "30");
  EXPECT_EQ(Text(Find("Edit1")), "Zymarta Rus рус");
}

TEST_F(MainWindowTest, FixedCalculationLocksExactlyTheListedControlsAndRescales) {
  Pick("ComboBox1", 1);
  TypeInCell("Grid1", grain_col::kKg, 1, "4");
  QTest::mouseClick(Find<QCheckBox>("CheckBox1"), Qt::LeftButton);
  for (const char* locked :
       {"Edit3ef", "UpDown2", "cb1styles", "ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "Grid1", "Grid2",
        "Grid3", "Edit9aa", "UpDown4", "UpDown3", "Edit3time", "Edit4np", "Edit5kp", "Edit6ibu", "Edit7al", "Edit8srm"})
    EXPECT_FALSE(Find(locked)->isEnabled()) << locked;
  for (const char* open : {"Edit2partbruh", "UpDown1", "Grid2dryhop", "CH2dryhop", "Edit2bro", "CB5hoptype", "Edit1"})
    EXPECT_TRUE(Find(open)->isEnabled()) << open;
  // Five steps take the batch from 20 to 25, and the fixed grain bill scales with it: 4 × 25 / 20
  // = 5 kg.
  Spin("UpDown1", true);
  Spin("UpDown1", true);
  Spin("UpDown1", true);
  Spin("UpDown1", true);
  Spin("UpDown1", true);
  EXPECT_EQ(worksheet().grains.Cell(grain_col::kKg, 1), "5");
  // Unticking CheckBox1 unlocks the controls again.
  QTest::mouseClick(Find<QCheckBox>("CheckBox1"), Qt::LeftButton);
  EXPECT_TRUE(Find("Grid1")->isEnabled());
}

TEST_F(MainWindowTest, OpenAndSaveGoThroughTheFileDialogs) {
  auto file = dir / "рецепт.xml";
  worksheet().recipeName.text = "Мой эль";
  Pick("ComboBox1", 1);
  // The dialogs object hands out queued answers: the save path, then no to sharing.
  dialogs.files.push_back(file);
  dialogs.answers.push_back(false);  // no sharing after the save
  Action("N13")->trigger();
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(dialogs.proposedNames.back(), "Мой эль");
  EXPECT_EQ(dialogs.filters.back(), "Рецепт Zymarta Rus|*.xml");

  // After a new recipe, the same file is opened back, which restores the name and the one grain.
  Action("N11")->trigger();
  dialogs.files.push_back(file);
  Action("N12")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(dialogs.filters.back(), "Файл рецепта (.xml)|*.xml");
  EXPECT_EQ(Text(Find("Edit1")), "Мой эль");
  EXPECT_EQ(Find<QTableView>("Grid1")->model()->rowCount(), 1);

  // A cancelled open leaves the recipe as it was and raises no error.
  dialogs.files.push_back(std::nullopt);  // cancelled
  Action("N12")->trigger();
  EXPECT_EQ(Text(Find("Edit1")), "Мой эль");
  EXPECT_TRUE(dialogs.errors.empty());
}

// A box raised from a cell editor leaves the editor open with what was typed,
// so the brewer mends it; where the table is rebuilt under the box and the
// editor goes, nothing touches it afterwards. Either way the window goes on.
TEST_F(MainWindowTest, AnErrorFromACellEditorLeavesTheWindowUsable) {
  struct Case {
    const char* table;
    int col;
    const char* keys;
    const char* message;
    bool rebuiltUnderTheBox;
    const char* mended;  // after a Backspace in the editor, or typing 6 afresh
  };
  for (Case c : {
           // A point in the hop time column gives the integer error, and a lone point in dry grams
           // gives the number error; the third case resets the view while the box is open, which
           // destroys the editor.
           Case{"Grid2", hop_col::kTime, "10.", "«10.» не является целым числом", false, "10"},
           Case{"Grid2dryhop", dryhop_col::kGrams, ".", "«.» не является числом", false, "0"},
           Case{"Grid2", hop_col::kTime, "10.", "«10.» не является целым числом", true, "6"},
       }) {
    // A fresh recipe for each case; the changes of the last one are not kept.
    if (desktop.app.RecipeModified()) dialogs.choices.push_back(UserDialogs::Answer::No);
    Action("N11")->trigger();
    bool dry = std::string(c.table) == "Grid2dryhop";
    if (dry) QTest::mouseClick(Find<QCheckBox>("CH2dryhop"), Qt::LeftButton);
    Pick("ComboBox2", 3);  // Magnum
    auto* view = Find<QTableView>(c.table);
    // whileOpen runs while the error box is up; here it resets the view, rebuilding the table
    // under the box.
    if (c.rebuiltUnderTheBox) dialogs.whileOpen = [view] { view->reset(); };
    dialogs.errors.clear();
    TypeInCell(c.table, c.col, 1, c.keys);
    dialogs.whileOpen = nullptr;
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{c.message}) << c.table;

    dialogs.errors.clear();
    QWidget* editor = view->indexWidget(view->model()->index(0, c.col));
    EXPECT_EQ(editor == nullptr, c.rebuiltUnderTheBox) << c.table;
    if (editor) {
      EXPECT_EQ(static_cast<QLineEdit*>(editor)->text(), c.keys);
      // Backspace mends the kept editor: 10. becomes 10, and a lone point becomes empty, which the
      // worksheet holds as 0.
      QTest::keyClick(editor, Qt::Key_Backspace);
    } else {
      TypeInCell(c.table, c.col, 1, "6");
    }
    EXPECT_TRUE(dialogs.errors.empty()) << c.table;
    EXPECT_EQ(worksheet().Table(dry ? WorksheetTable::DryHops : WorksheetTable::BoilHops).Cell(c.col, 1), c.mended);
  }
}

TEST_F(MainWindowTest, SettingsSaveReachesTheMainWindow) {
  Action("N5")->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(desktop.settings->isVisible());
  // The login typed in settings reappears in the main menu's greeting after saving.
  QTest::keyClicks(desktop.settings->findChild<QLineEdit*>("Editlogin"), "brewer");
  auto* hopForm = desktop.settings->findChild<QComboBox*>("CB5hoptype");
  hopForm->setCurrentIndex(1);
  // Emitting activated mimics the user's pick, which setCurrentIndex alone does not signal.
  emit hopForm->activated(1);
  QTest::mouseClick(desktop.settings->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  QApplication::processEvents();
  // Each error box text is reported as a failure of its own, naming what went wrong.
  for (auto& e : dialogs.errors) ADD_FAILURE() << e;
  EXPECT_FALSE(desktop.settings->isVisible());
  QAction* greeting = Action("N37");
  ASSERT_NE(greeting, nullptr);
  EXPECT_EQ(greeting->text(), "Привет, brewer!");
  EXPECT_FALSE(Action("N38")->isVisible());
  EXPECT_TRUE(Action("N42")->isVisible());
  EXPECT_EQ(worksheet().hopForm.text, "Гранулы");
  // Saving writes the settings file with the hop form in it.
  EXPECT_NE(ReadFile(dir / "ZySettings.xml").find("<hoptype>"), std::string::npos);
}

TEST_F(MainWindowTest, StyleFinderOpensFromTheLabelAndFollowsTheRecipe) {
  auto* label = Find<QLabel>("Label18");
  // Clicking Label18 opens the reference window as the style finder.
  QTest::mouseClick(label, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(desktop.reference->isVisible());
  EXPECT_EQ(desktop.reference->windowTitle(), "Определить стиль");
  auto* listing = Find<QTableView>("Grid1styles");
  EXPECT_EQ(listing->model()->rowCount(), 10) << "one row per style, none after";
  // The colour of the OG cell in the first style row is read before and after the grain is typed;
  // 4.5 kg raises OG to 1.054, and the colour must change.
  QColor before = listing->model()->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color();
  Pick("ComboBox1", 1);
  TypeInCell("Grid1", grain_col::kKg, 1, "4.5");
  EXPECT_EQ(worksheet().originalGravity.text, "1.054");
  QColor after = listing->model()->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color();
  EXPECT_NE(before, after) << "the OG cells change colour as the recipe recalculates";
}

}  // namespace
}  // namespace zy::test
