// The main window and the settings window stay bound to their models on the
// flows a brewer uses: typing, spinners, pickers, table clicks and menus.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>

#include "ui_test_support.h"

namespace zy::test {
namespace {

class MainWindowTest : public ::testing::Test, public DesktopFixture {};

QString Text(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  return {};
}

TEST_F(MainWindowTest, TypingAnAmountRecalculatesOnTheKeyRelease) {
  Pick("ComboBox1", 1);  // Pale Ale, 3 SRM, 80 %
  EXPECT_EQ(Text(Find("labelgrain")), "0 кг") << "a picked grain changes no output";
  TypeInCell("Grid1", grain_col::kKg, 1, "5");
  EXPECT_EQ(worksheet().grains.Cell(grain_col::kKg, 1), "5");
  EXPECT_EQ(Text(Find("labelgrain")), "5 кг");
  EXPECT_EQ(Text(Find("Edit4np")), "1.06");  // 5 kg of 80 % at 75 % in 20 l
  EXPECT_EQ(Text(Find("labelnp")), "15");
}

TEST_F(MainWindowTest, KeyFiltersTakeOnePointAndTurnCommasIntoPoints) {
  auto* boil = Find<QLineEdit>("Edit3time");
  boil->setFocus();
  boil->selectAll();
  QTest::keyClick(boil, Qt::Key_Backspace);
  QTest::keyClicks(boil, "1.2.3");
  EXPECT_EQ(boil->text(), "1.23");
  EXPECT_EQ(worksheet().boilTime.text, "1.23");

  auto* efficiency = Find<QLineEdit>("Edit3ef");
  efficiency->setFocus();
  efficiency->selectAll();
  QTest::keyClicks(efficiency, "7,5x");
  EXPECT_EQ(efficiency->text(), "7.5");
}

TEST_F(MainWindowTest, EmptiedFieldsBecomeTheirStandInsSelected) {
  struct Case {
    const char* field;
    const char* becomes;
  };
  for (Case c : {Case{"Edit2partbruh", "1"}, Case{"Edit3ef", "0"}, Case{"Edit3time", "0"}, Case{"Edit9aa", "0"},
                 Case{"Edit2bro", "14"}}) {
    auto* edit = Find<QLineEdit>(c.field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), c.becomes) << c.field;
    EXPECT_EQ(edit->selectedText(), c.becomes) << c.field;
  }
  EXPECT_EQ(worksheet().workingVolume.text, "1") << "an emptied batch size reaches the working volume";
}

TEST_F(MainWindowTest, SpinnersStepAndClamp) {
  Spin("UpDown3", true);
  EXPECT_EQ(Text(Find("Edit3time")), "65");
  Spin("UpDown2", true);
  Spin("UpDown2", true);
  for (int i = 0; i < 30; ++i) Spin("UpDown2", true);
  EXPECT_EQ(Text(Find("Edit3ef")), "100");
  Spin("UpDown1", false);
  EXPECT_EQ(Text(Find("Edit2partbruh")), "19");
  EXPECT_EQ(worksheet().workingVolume.text, "19");
}

TEST_F(MainWindowTest, PickersFillTheirTables) {
  Pick("ComboBox1", 0);
  Pick("ComboBox2", 0);
  Pick("ComboBox3", 0);
  Pick("ComboBox4", 2);  // Saflager W-34/70, 83 %
  EXPECT_EQ(Find<QTableView>("Grid1")->model()->rowCount(), 1);
  EXPECT_EQ(Find<QTableView>("Grid2")->model()->rowCount(), 1);
  EXPECT_EQ(Find<QTableView>("Grid3")->model()->rowCount(), 1);
  EXPECT_EQ(Find<QTableView>("Grid1")->model()->index(0, 1).data().toString(), "Пильзенский солод  -  Базовый солод");
  EXPECT_EQ(Find<QTableView>("Grid2")->model()->index(0, 0).data().toString(), "аро");
  EXPECT_EQ(Text(Find("Edit9aa")), "83");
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
  EXPECT_EQ(Find<QTableView>("Grid1")->model()->rowCount(), 0);
  EXPECT_TRUE(picker->view()->isVisible()) << "a key opens the list";
  picker->hidePopup();
}

TEST_F(MainWindowTest, DeleteMarkHopFormAndDryHopSwitch) {
  Pick("ComboBox2", 0);
  Pick("ComboBox2", 3);
  ClickCell("Grid2", hop_col::kForm, 1);
  EXPECT_EQ(worksheet().boilHops.Cell(hop_col::kForm, 1), "Гранулы");
  ClickCell("Grid2", hop_col::kDelete, 1);
  EXPECT_EQ(Find<QTableView>("Grid2")->model()->rowCount(), 1);
  EXPECT_EQ(worksheet().boilHops.Cell(hop_col::kName, 1), "Magnum");

  auto* dry = Find<QCheckBox>("CH2dryhop");
  QTest::mouseClick(dry, Qt::LeftButton);
  EXPECT_TRUE(Find("Grid2dryhop")->isVisible());
  EXPECT_FALSE(Find("Grid2")->isVisible());
  EXPECT_EQ(Text(Find("Label19")), "* внесение на день брожения");
  EXPECT_FALSE(Find("labelhop")->isEnabled());
  Pick("ComboBox2", 0);
  TypeInCell("Grid2dryhop", dryhop_col::kGrams, 1, "30");
  EXPECT_EQ(dry->text(), "Сухое охмеление (30 гр)");
  EXPECT_EQ(Text(Find("Edit6ibu")), "0") << "dry hops add no bitterness";
}

// Right-clicks a row and chooses an item of its menu once the menu is up.
void ChooseFromRowMenu(DesktopFixture& f, const char* table, int row, const char* item, bool* enabled = nullptr) {
  auto* view = f.Find<QTableView>(table);
  QRect rect = view->visualRect(view->model()->index(row - 1, 1));
  QTimer::singleShot(0, [item, enabled] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* action = menu->findChild<QAction*>(item);
    ASSERT_NE(action, nullptr);
    if (enabled) *enabled = action->isEnabled();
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
  ChooseFromRowMenu(*this, "Grid1", 1, "N60", &enabled);
  EXPECT_FALSE(enabled) << "the first row does not move up";
  ChooseFromRowMenu(*this, "Grid1", 2, "N61", &enabled);
  EXPECT_FALSE(enabled) << "the last row does not move down";
  ChooseFromRowMenu(*this, "Grid1", 1, "N61");
  EXPECT_EQ(worksheet().grains.Cell(grain_col::kName, 1), "Pale Ale  -  Базовый солод");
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
  Spin("UpDown1", true);
  Spin("UpDown1", true);
  Spin("UpDown1", true);
  Spin("UpDown1", true);
  Spin("UpDown1", true);
  EXPECT_EQ(worksheet().grains.Cell(grain_col::kKg, 1), "5");
  QTest::mouseClick(Find<QCheckBox>("CheckBox1"), Qt::LeftButton);
  EXPECT_TRUE(Find("Grid1")->isEnabled());
}

TEST_F(MainWindowTest, OpenAndSaveGoThroughTheFileDialogs) {
  auto file = dir / "рецепт.xml";
  worksheet().recipeName.text = "Мой эль";
  Pick("ComboBox1", 1);
  dialogs.files.push_back(file);
  Action("N13")->trigger();
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(dialogs.proposedNames.back(), "Мой эль");
  EXPECT_EQ(dialogs.filters.back(), "Рецепт Zymarta Rus|*.xml");

  Action("N11")->trigger();
  dialogs.files.push_back(file);
  Action("N12")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(dialogs.filters.back(), "Файл рецепта (.xml)|*.xml");
  EXPECT_EQ(Text(Find("Edit1")), "Мой эль");
  EXPECT_EQ(Find<QTableView>("Grid1")->model()->rowCount(), 1);

  dialogs.files.push_back(std::nullopt);  // cancelled
  Action("N12")->trigger();
  EXPECT_EQ(Text(Find("Edit1")), "Мой эль");
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(MainWindowTest, ABadNumberShowsAnErrorAndTheNextEditRecalculates) {
  Pick("ComboBox2", 3);  // Magnum
  TypeInCell("Grid2", hop_col::kGrams, 1, "20");
  TypeInCell("Grid2", hop_col::kTime, 1, "6.");
  ASSERT_FALSE(dialogs.errors.empty());
  EXPECT_NE(dialogs.errors.back().find("6."), std::string::npos);
  dialogs.errors.clear();
  TypeInCell("Grid2", hop_col::kTime, 1, "60");
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_NE(Text(Find("Edit6ibu")), "0");
  EXPECT_TRUE(desktop.main->isVisible()) << "the window stays usable";
}

TEST_F(MainWindowTest, SettingsSaveReachesTheMainWindow) {
  Action("N5")->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(desktop.settings->isVisible());
  QTest::keyClicks(desktop.settings->findChild<QLineEdit*>("Editlogin"), "brewer");
  auto* hopForm = desktop.settings->findChild<QComboBox*>("CB5hoptype");
  hopForm->setCurrentIndex(1);
  emit hopForm->activated(1);
  QTest::mouseClick(desktop.settings->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  QApplication::processEvents();
  for (auto& e : dialogs.errors) ADD_FAILURE() << e;
  EXPECT_FALSE(desktop.settings->isVisible());
  QAction* greeting = Action("N37");
  ASSERT_NE(greeting, nullptr);
  EXPECT_EQ(greeting->text(), "Привет, brewer!");
  EXPECT_FALSE(Action("N38")->isVisible());
  EXPECT_TRUE(Action("N42")->isVisible());
  EXPECT_EQ(worksheet().hopForm.text, "Гранулы");
  EXPECT_NE(ReadFile(dir / "ZySettings.xml").find("<hoptype>"), std::string::npos);
}

TEST_F(MainWindowTest, StyleFinderOpensFromTheLabelAndFollowsTheRecipe) {
  auto* label = Find<QLabel>("Label18");
  QTest::mouseClick(label, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(desktop.reference->isVisible());
  EXPECT_EQ(desktop.reference->windowTitle(), "Определить стиль");
  auto* listing = Find<QTableView>("Grid1styles");
  EXPECT_EQ(listing->model()->rowCount(), 10) << "one row per style, none after";
  QColor before = listing->model()->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color();
  Pick("ComboBox1", 1);
  TypeInCell("Grid1", grain_col::kKg, 1, "4.5");
  EXPECT_EQ(worksheet().originalGravity.text, "1.054");
  QColor after = listing->model()->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color();
  EXPECT_NE(before, after) << "the OG cells change colour as the recipe recalculates";
}

}  // namespace
}  // namespace zy::test
