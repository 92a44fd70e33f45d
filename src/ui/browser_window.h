#pragma once
// The site recipe window Form2webr: the embedded browser, the favourites and
// the search form, bound to its model. The browser engine is built the first
// time the window is shown, never at start: it costs a few hundred megabytes.

#include <QAbstractTableModel>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "platform/web_view.h"
#include "ui/control_binder.h"
#include "ui/grid_model.h"
#include "ui/web_engine.h"

class QLabel;
class QPrinter;

namespace zy::ui {

// The embedded browser behind the model's WebView: loads wait until the
// engine exists; a delayed load waits its time on a timer.
class BrowserView : public QObject, public WebView {
  Q_OBJECT
 public:
  explicit BrowserView(QWidget* holder);
  ~BrowserView() override;
  // Widget tests run without the engine: loads are then only remembered.
  static inline bool buildEngine = true;
  void Load(const std::string& address, std::chrono::milliseconds delay) override;
  std::string CurrentAddress() const override;
  void PrintPreview() override;
  void Print() override;

  // Loads the engine into the holder (once) and loads what waited.
  void Build();
  WebEngine* engine() const { return view_.get(); }
  // Runs when a page has completed, with its address.
  std::function<void(const std::string&)> completed;

 private:
  QWidget* holder_;
  std::unique_ptr<WebEngine> view_;
  QLabel* missing_ = nullptr;  // says why, when the engine cannot be loaded
  std::vector<std::pair<std::string, std::chrono::milliseconds>> waiting_;
  std::string current_ = "about:blank";
  std::unique_ptr<QPrinter> printer_;
};

class BrowserWindow : public QWidget {
  Q_OBJECT
 public:
  BrowserWindow(Application& app, Shell& shell, QWidget* main);
  ~BrowserWindow() override;

  static constexpr int kClientWidth = 904;
  static constexpr int kClientHeight = 610;

  void Refresh();
  BrowserView& browser() { return *browser_; }
  QTableView* results() const { return results_; }
  QTableView* favourites() const { return favourites_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Handle(const std::function<void()>& handler);

  Application& app_;
  Shell& shell_;
  QTabWidget* tabs_;
  QTableView* favourites_;
  QTableView* results_;
  GridModel* favouritesModel_;
  GridModel* resultsModel_;
  std::unique_ptr<BrowserView> browser_;
  std::unique_ptr<ControlBinder> binder_;
  QAction* addFavourite_;
  QAction* openRecipe_;
};

}  // namespace zy::ui
