// One keystroke in an amount cell of a worksheet with 255 rows in every table,
// from the key press to the repainted main window.
//   QT_QPA_PLATFORM=offscreen zymarta-ui-bench

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "platform/console_dialogs.h"
#include "platform/number_text.h"
#include "ui/desktop.h"

namespace {

// A Shell whose Open does nothing, so nothing is opened outside the process during the run.
class NoShell : public zy::Shell {
 public:
  void Open(const std::string&) override {}
};

void BM_KeystrokeToRepaint(benchmark::State& state) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zymarta-ui-bench-XXXXXX").string();
  std::filesystem::path dir = ::mkdtemp(tmpl.data());
  zy::ConsoleDialogs dialogs;
  zy::MemoryCredentialStore credentials;
  NoShell shell;
  {
    zy::ui::Desktop desktop(dir, dialogs, credentials, shell);
    zy::RecipeWorksheet& w = desktop.app.worksheet();
    for (int i = 0; i < 255; ++i) {
      w.AppendRow(zy::WorksheetTable::Grains, {"", "Pale Ale  -  Базовый солод", "3", "80", "0.5", "0", "X"});
      w.AppendRow(zy::WorksheetTable::BoilHops,
                  {"гор", "Magnum", "12", "10", zy::FormatNumber(i % 61), "0", "0", "Гранулы", "X"});
      w.AppendRow(zy::WorksheetTable::DryHops, {"аро", "Cascade", "5.5", "20", "3", "0", "X"});
      w.AppendRow(zy::WorksheetTable::Miscs, {"", "Ирландский мох", "Растение", "Кипячение", "5", "15", "X"});
    }
    w.Recalculate();
    desktop.Show();
    desktop.RefreshAll();
    // Lets the first show and paint finish before timing starts, so they are not counted in the
    // first iteration.
    QApplication::processEvents();

    auto* view = desktop.main->findChild<QTableView*>("Grid1");
    // Row 127 is about the middle of the 255 grain rows; scrollTo makes it visible, so its repaint
    // is real work.
    QModelIndex cell = view->model()->index(127, zy::grain_col::kKg);
    view->scrollTo(cell);
    view->setCurrentIndex(cell);
    // This first key only opens the editor, which indexWidget then returns; the timed keys go to
    // that editor.
    QTest::keyClick(view, Qt::Key_5);  // opens the cell's editor
    QWidget* editor = view->indexWidget(cell);
    // Alternating "5" and Backspace keeps the cell's text at one of two lengths, instead of
    // growing with every iteration.
    bool grow = true;
    for (auto _ : state) {
      QTest::keyClick(editor, grow ? Qt::Key_5 : Qt::Key_Backspace);
      grow = !grow;
      // repaint paints synchronously, so the painting falls inside the timed iteration rather than
      // being deferred.
      desktop.main->repaint();
      QApplication::processEvents();
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_KeystrokeToRepaint)->Name("BM_KeystrokeToRepaint/255")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Keeps any platform the caller chose and falls back to offscreen. It must run before
  // QApplication, which picks the platform when it is constructed.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  zy::ui::ApplyProgramLook();
  // QApplication takes argc by reference first, so the benchmark library parses what is left of
  // the arguments.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
