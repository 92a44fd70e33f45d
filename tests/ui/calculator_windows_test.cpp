// The brewing calculators' windows: opened by the main window's items and
// buttons, built on first show, fixed, kept above the main window and centred
// on it, closed by Escape; keys, arrows and boxes reach their models; labels
// print as sheets.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include "ui/label_window.h"
#include "ui/number_field.h"
#include "ui/qt_seams.h"
#include "ui_test_support.h"

namespace zy::test {
namespace {

// Fixture over DesktopFixture's built desktop. Window is null for a calculator not yet shown, and
// In dereferences it, so In may only be called once that window has been opened.
class CalculatorWindowsTest : public ::testing::Test, public DesktopFixture {
 protected:
  ui::CalculatorWindow* Window(const char* name) { return desktop.calculator(name); }
  template <typename T = QWidget>
  T* In(const char* window, const char* name) {
    return Window(window)->findChild<T*>(name);
  }
  // Types keys into a field as a user would: each key pressed and released.
  static void Keys(QLineEdit* edit, const QString& keys) {
    edit->setFocus();
    for (QChar k : keys) {
      if (k == '\b')
        QTest::keyClick(edit, Qt::Key_Backspace);
      else if (k == '\r')
        QTest::keyClick(edit, Qt::Key_Return);
      else
        QTest::keyClick(edit, k.toLatin1());
    }
  }
};

TEST_F(CalculatorWindowsTest, ItemsAndButtonsOpenTheirWindows) {
  struct Case {
    const char* opener;  // a menu item or a button of the main window
    const char* window;
    const char* title;
    QSize client;
  };
  // Each row pairs the main-window action that opens a calculator with that window's object name,
  // title and fixed size.
  const Case cases[] = {
      {"N18", "Form2wtr", "Расчет количества воды", {904, 602}},
      {"N20", "Form2karb", "Расчет карбонизации", {904, 602}},
      {"N21", "Form2razb", "Расчет разбавления, испарения сусла", {914, 612}},
      {"N22", "Form1Calibr", "Преобразование показаний ареометра", {904, 602}},
      {"N26", "Form2alc", "Расчет содержиная алкоголя", {904, 602}},
      {"N30", "Form2printlabel", "Печать этикетки", {904, 610}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    // Windows are built lazily, so this null check holds only before the case's own opener is
    // triggered for the first time.
    EXPECT_EQ(Window(c.window), nullptr) << "built on first show only";
    QAction* item = Action(c.opener);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    // Pending events run here so the window is shown and placed before its geometry is read.
    QApplication::processEvents();
    ui::CalculatorWindow* w = Window(c.window);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), c.title);
    EXPECT_EQ(w->size(), c.client);
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "fixed size";
    EXPECT_FALSE(w->isModal());
    EXPECT_TRUE(w->windowFlags() & Qt::Tool) << "kept above the main window";
    EXPECT_EQ(w->parentWidget(), desktop.main.get());
    // Centres are compared with a tolerance of two pixels summed over both axes: an offset of (1,
    // 1) has length 2 and passes, while (2, 1) fails.
    QPoint offset = w->frameGeometry().center() - desktop.main->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << "centred on the main window";

    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible()) << "Escape closes";
    // Triggering again must give back the very same pointer, so the window hidden by Escape is
    // reused rather than rebuilt.
    item->trigger();
    EXPECT_EQ(Window(c.window), w) << "shown again, not built again";
    w->close();
  }
}

TEST_F(CalculatorWindowsTest, TheWaterWindowTakesAndHandsBackTheHydromodule) {
  // The hydromodule's caption and value open the window as its button does.
  auto* caption = Find<QLabel>("Label17");
  QTest::mouseClick(caption, Qt::LeftButton);
  ASSERT_NE(Window("Form2wtr"), nullptr);
  EXPECT_TRUE(Window("Form2wtr")->isVisible());
  Window("Form2wtr")->close();
  QTest::mouseClick(Find<QLineEdit>("Edit2gm"), Qt::LeftButton);
  EXPECT_TRUE(Window("Form2wtr")->isVisible());
  Window("Form2wtr")->close();
  QTest::mouseClick(Find<QPushButton>("Button3"), Qt::LeftButton);
  ui::CalculatorWindow* w = Window("Form2wtr");
  ASSERT_TRUE(w->isVisible());

  auto* hydromodule = In<QLineEdit>("Form2wtr", "Edit1gm");
  EXPECT_EQ(hydromodule->text(), "4");
  EXPECT_EQ(In<QLabel>("Form2wtr", "Labelz")->text(), "0");
  Keys(hydromodule, "\b");
  // Backspace on the single-character 4 empties the field, which then puts 1 in and selects it, so
  // the next key replaces it.
  EXPECT_EQ(hydromodule->text(), "1") << "an emptied field reads 1";
  EXPECT_TRUE(hydromodule->hasSelectedText());
  Keys(hydromodule, "3,5.");
  EXPECT_EQ(hydromodule->text(), "3.5") << "3 replaced the selection, the comma became a point, a second was refused";
  auto* arrows = w->findChild<QWidget*>("UpDown5");
  // The first child button of UpDown5 steps the hydromodule from 3.5 to 4, and Labelp recomputes
  // with it.
  QTest::mouseClick(arrows->findChildren<QAbstractButton*>()[0], Qt::LeftButton);
  EXPECT_EQ(hydromodule->text(), "4");
  EXPECT_EQ(In<QLabel>("Form2wtr", "Labelp")->text(), "30") << "the boil-off of 10 l in 20 l";

  EXPECT_EQ(Find<QLineEdit>("Edit2gm")->text(), "4");
  // Backspace turns 4 into a selected 1 and the 5 replaces it, so the calculator holds 5 when
  // Escape closes it.
  Keys(hydromodule, "\b5");
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_EQ(Find<QLineEdit>("Edit2gm")->text(), "5") << "closing hands the hydromodule back";
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(CalculatorWindowsTest, FieldsArrowsAndButtonsOfTheOtherWindows) {
  Action("N22")->trigger();
  auto* reading = In<QLineEdit>("Form1Calibr", "Edit1");
  reading->selectAll();
  // The a is refused and the carriage return commits 12, after which label1 shows its result.
  Keys(reading, "12a\r");
  EXPECT_EQ(reading->text(), "12");
  EXPECT_EQ(In<QLabel>("Form1Calibr", "label1")->text(), "12.62");
  auto* liquid = In<QLineEdit>("Form1Calibr", "Edit3");
  Keys(liquid, "5");
  // Edit3 gets a 5 added to its text; Button1 then finds the temperature out of range, shows the
  // range message, sets the field to 71 and zeroes label1.
  QTest::mouseClick(In<QPushButton>("Form1Calibr", "Button1"), Qt::LeftButton);
  EXPECT_EQ(liquid->text(), "71");
  EXPECT_EQ(dialogs.messages.back(), "Температура должна быть от 0 до 71 °C");
  EXPECT_EQ(In<QLabel>("Form1Calibr", "label1")->text(), "0");

  Action("N26")->trigger();
  auto* original = In<QLineEdit>("Form2alc", "Edit1np");
  original->selectAll();
  // Form2alc recomputes on each key rather than on Enter: after 1 and 6, Labelnp and label1alc
  // already show the values for 16.
  Keys(original, "16");
  EXPECT_EQ(In<QLabel>("Form2alc", "Labelnp")->text(), "1.064") << "every key recomputes";
  EXPECT_EQ(In<QLabel>("Form2alc", "label1alc")->text(), "7.09");

  Action("N21")->trigger();
  auto* wanted = In<QLineEdit>("Form2razb", "Edit4jelpart");
  // Two Backspaces and 18 change the field but not Label9time; only the carriage return makes
  // Form2razb recompute.
  Keys(wanted, "\b\b18");
  EXPECT_EQ(In<QLabel>("Form2razb", "Label9time")->text(), "0 : 24") << "typing alone computes nothing";
  Keys(wanted, "\r");
  EXPECT_EQ(In<QLabel>("Form2razb", "Label9time")->text(), "0 : 12");
  EXPECT_TRUE(dialogs.errors.empty());
}

// Labels: the tick boxes and "Сформировать" show the label; the print buttons
// hand a sheet of 9 or 12 labels to the print preview.
TEST_F(CalculatorWindowsTest, LabelWindowComposesAndPrintsSheets) {
  Action("N30")->trigger();
  auto* w = static_cast<ui::LabelWindow*>(Window("Form2printlabel"));
  std::vector<std::string> previews;
  // The preview hook is replaced by a collector, so the print buttons hand their sheet HTML to the
  // test instead of opening a preview.
  w->printPreview = [&](const std::string& sheet) { previews.push_back(sheet); };
  auto* view = w->findChild<QTextBrowser*>("WebBrowser1prew");
  EXPECT_TRUE(view->toPlainText().contains("Дата:"));

  auto* date = w->findChild<QCheckBox*>("CheckBox1date");
  QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(8, date->height() / 2));
  // Unticking the date recomposes the label at once, so the date line leaves the view.
  EXPECT_FALSE(date->isChecked());
  EXPECT_FALSE(view->toPlainText().contains("Дата:")) << "a tick box shows the label again";
  date->setFocus();
  QTest::keyClick(date, Qt::Key_Space);
  EXPECT_TRUE(view->toPlainText().contains("Дата:")) << "the keyboard ticks it too";
  // A second Space unticks the date again before the name is typed.
  QTest::keyClick(date, Qt::Key_Space);
  auto* name = w->findChild<QLineEdit*>("Edit1name");
  name->selectAll();
  QTest::keyClicks(name, "Stout");
  EXPECT_FALSE(view->toPlainText().contains("Stout")) << "typing alone does not";
  // Button2 composes the label from the typed name, which then heads the view.
  QTest::mouseClick(w->findChild<QPushButton*>("Button2"), Qt::LeftButton);
  EXPECT_TRUE(view->toPlainText().startsWith("Stout"));

  QTest::mouseClick(w->findChild<QPushButton*>("Button3"), Qt::LeftButton);
  // Button3 then Button1 each hand one sheet to the hook, so previews holds them in that order: 9
  // labels first, then 12.
  QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  ASSERT_EQ(previews.size(), 2u);
  auto count = [](const std::string& sheet) {
    int n = 0;
    // Each search starts one past the last match, so every heading is counted once and the loop
    // ends at npos; a sheet with two headings gives 2.
    for (size_t at = sheet.find("<h3>Stout</h3>"); at != std::string::npos; at = sheet.find("<h3>Stout</h3>", at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count(previews[0]), 9);
  EXPECT_EQ(count(previews[1]), 12);
}

// Sheets printed to PDF hold the recipe's name once a label: 9 and 12 times.
TEST(LabelPrinting, SheetsOfNineAndTwelveLabelsPrintToPdf) {
  // A missing pdftotext fails the test rather than skipping it, so the PDF check cannot pass
  // unseen.
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_FAIL() << "pdftotext is missing (poppler-utils)";
  TempDir dir;
  std::string label = "<h3>Янтарный эль</h3>Стиль: <u>American Amber Ale</u><br><br>Алк: 5.68 %<br>";
  // Three labels a row, so 3 rows print 9 copies and 4 rows print 12, each text being found 3 ×
  // rows times.
  for (int rows : {3, 4}) {
    SCOPED_TRACE(rows);
    QString pdf = QString::fromStdString((dir / ("sheet" + std::to_string(rows) + ".pdf")).string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ui::PrintLabelSheet(LabelForm::SheetHtml(label, rows), printer);
    QProcess text;
    text.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    QString read = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(read.count("Янтарный эль"), 3 * rows);
    EXPECT_EQ(read.count("American Amber Ale"), 3 * rows);
  }
}

// The label is the brewer's own HTML: its views load nothing from the network.
TEST(LabelPrinting, ViewsLoadNoRemoteResources) {
  TempDir dir;
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QString local = QString::fromStdString((dir / "logo.png").string());
  // A small local image is written first so the view is shown to load local files; every remote
  // URL, the loopback one included, must give null.
  ASSERT_TRUE(picture.save(local));
  ui::LabelView view;
  EXPECT_FALSE(view.loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(local)).isNull());
  for (const char* remote : {"http://127.0.0.1:9/logo.png", "https://example.com/logo.png", "ftp://example.com/x"})
    EXPECT_TRUE(view.loadResource(QTextDocument::ImageResource, QUrl(remote)).isNull()) << remote;
}

// With real message boxes: an error box raised while typing leaves the window
// usable, and nothing touches the field behind the box.
TEST(CalculatorWindowsModal, AnErrorBoxWhileTypingLeavesTheWindowUsable) {
  TempDir dir;
  // Real QtDialogs here, so each error is a true modal box with its own event loop.
  ui::QtDialogs dialogs;
  MemoryCredentialStore credentials;
  FakeShell shell;
  ui::Desktop desktop(dir.path(), dialogs, credentials, shell);
  desktop.Show();
  int boxes = 0;
  QTimer closer;
  // The timer keeps firing inside a box's own event loop, so it closes each modal widget it finds
  // and counts it, and the keystroke that raised the box can return.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      ++boxes;
      box->close();
    }
  });
  closer.start(10);

  desktop.ShowCalculator("Form2alc");
  ui::CalculatorWindow* w = desktop.calculator("Form2alc");
  auto* original = w->findChild<QLineEdit*>("Edit1np");
  original->setFocus();
  original->selectAll();
  QTest::keyClick(original, '.');  // judged against "", taken; the release computes and fails
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(original->text(), ".");
  // Only the release of Enter arrives, as it would after Enter closed the box; the field must not
  // treat it as a key and raise another box.
  QTest::keyRelease(original, Qt::Key_Return);  // the release of Enter that closed the box
  EXPECT_EQ(boxes, 1) << "a key pressed in the box is no keystroke in the field";
  // A 5 after the lone point gives .5, a value that computes without error.
  QTest::keyClick(original, '5');
  EXPECT_EQ(original->text(), ".5");
  EXPECT_EQ(w->findChild<QLabel*>("Labelnp")->text(), "1.002");
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(w->isVisible());
}

}  // namespace
}  // namespace zy::test
