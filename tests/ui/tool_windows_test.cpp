// The reference window and the mash window stay bound to their models: what a
// click or a prompt changes shows at once, in the window and in the main window.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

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

}  // namespace
}  // namespace zy::test
