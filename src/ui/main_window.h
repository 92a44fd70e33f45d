#pragma once
// The main window Form1: the recipe worksheet with its fields, tables, pickers,
// style panel and menus, bound to the application's models.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QSlider>
#include <functional>
#include <memory>

#include "app/application.h"
#include "platform/seams.h"
#include "ui/control_binder.h"
#include "ui/worksheet_table.h"

class QAction;
class QMenu;

namespace zy::ui {

class NumberField;

// The bitterness balance: a strip from sweet to bitter with its mark at the middle.
class BalanceStrip : public QWidget {
  Q_OBJECT
 public:
  explicit BalanceStrip(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {200, 18}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(Application& app, Shell& shell);
  ~MainWindow() override;

  // Shows every model state in the widgets.
  void Refresh();

  // The main window's client size, as the program always had it.
  static constexpr int kClientWidth = 1018;
  static constexpr int kClientHeight = 678;

  // Runs when the window is closed, before the program ends.
  std::function<void()> onClose;
  // Opens the settings and help windows (owned by main).
  std::function<void()> showSettings;
  std::function<void()> showHelp;
  // Shows the reference window after one of its commands ran.
  std::function<void()> showReference;
  // Opens the mash window ("Схема затирания").
  std::function<void()> showMash;
  // Opens the controller export window ("Рецепт Kettlenet и Mashtron").
  std::function<void()> showController;
  // Opens a brewing calculator by its window name ("Form2wtr", ...).
  std::function<void(std::string_view window)> showCalculator;
  // Runs after every refresh: other windows showing the recipe follow it.
  std::function<void()> onRefreshed;
  // "Печать" and "Печать рецепта": the report into the preview window (owned by the desktop).
  std::function<void()> printRecipe;
  // Runs one of the site recipe window's openers, then shows that window.
  std::function<void(const std::function<void()>&)> showBrowser;

  WorksheetTableView* tableView(WorksheetTable t) const { return tables_[static_cast<size_t>(t)]; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  QWidget* BuildHeader();
  QWidget* BuildTables();
  QWidget* BuildRightColumn();
  NumberField* HeaderNumberField(Field field, const QString& name, const QString& spinner, int width);
  QLineEdit* OutputField(const QString& name, const QString& hint, int width);
  QAction* MenuItem(QMenu* menu, const QString& caption, const QString& name, std::function<void()> handler);
  // Runs a command of the reference window and shows it.
  void ReferenceCommand(void (ReferenceEditor::*command)());
  void Handle(const std::function<void()>& handler);
  void Calculator(std::string_view window);

  Application& app_;
  Shell& shell_;
  std::unique_ptr<ControlBinder> binder_;
  std::array<WorksheetTableView*, 4> tables_{};
  QWidget* swatch_ = nullptr;
  QMenu* accountMenu_ = nullptr;
  QAction* myRecipes_ = nullptr;
  QAction* favourites_ = nullptr;
  QAction* registration_ = nullptr;
  QAction* enterLogin_ = nullptr;
  class NewsBox* news_ = nullptr;  // RichAdv
};

}  // namespace zy::ui
