#pragma once
// The main window's commands for the recipe as a whole, added beside its own
// menus: "Правка" with undo and redo, "Недавние рецепты" and "Экспорт в
// BeerXML…" in "Файл", files dropped on the window, the question about unsaved
// changes on closing, and the title with its "*".

#include <QObject>
#include <QPointer>
#include <filesystem>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace zy {
class Application;
}

namespace zy::ui {

class MainWindow;

class RecipeSession : public QObject {
  Q_OBJECT
 public:
  // `toolWindows`: windows where the undo keys act too (the mash window).
  RecipeSession(Application& app, MainWindow& window, std::vector<QWidget*> toolWindows);

  // The title, the undo items and the recent files follow the application.
  void Refresh();

  QMenu* editMenu() const { return editMenu_; }
  QMenu* recentMenu() const { return recentMenu_; }

  // Opens a file as `zymarta FILE` and a drop on the window do.
  void Open(const std::filesystem::path& file);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void RebuildRecent();
  void Undo(bool redo);
  // Refreshes once the events of the moment are handled.
  void RefreshSoon();

  Application& app_;
  MainWindow& window_;
  std::vector<QPointer<QWidget>> toolWindows_;
  QMenu* editMenu_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  std::vector<std::filesystem::path> shownRecent_;
  bool refreshPending_ = false;
};

}  // namespace zy::ui
