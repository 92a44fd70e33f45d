#pragma once
// The controller export window Form2duino: the network controller's preview,
// name, slot, address and commands, and the text line, bound to its model.
// Requests run on a worker thread while the window waits with a busy cursor;
// closing the window abandons them.

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/application.h"
#include "ui/control_binder.h"

namespace zy::ui {

// Every row of a display-only grid as a row of cells (the preview has no header row).
class PreviewModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  PreviewModel(const TextGrid* grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grid_->RowCount(); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grid_->ColCount(); }
  QVariant data(const QModelIndex& index, int role) const override;
  void Refresh();

 private:
  const TextGrid* grid_;
};

class ControllerWindow : public QWidget {
  Q_OBJECT
 public:
  ControllerWindow(Application& app, Shell& shell, QWidget* main);
  ~ControllerWindow() override;

  static constexpr int kClientWidth = 904;
  static constexpr int kClientHeight = 582;

  void Refresh();
  // A request is on its way.
  bool busy() const { return busy_; }
  QTableView* preview() const { return view_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Worker {
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };

  void Handle(const std::function<void()>& handler);
  void Start(KettlenetCommand command);
  // Sends a prepared request on a worker thread; nothing when preparing stopped.
  void Send(KettlenetCommand command, std::optional<HttpRequest> request);
  void Finished(KettlenetCommand command, unsigned generation, const std::optional<std::string>& failure);
  void SetBusy(bool busy);
  void Abandon();

  Application& app_;
  Shell& shell_;
  QWidget* content_;
  QTableView* view_;
  PreviewModel* model_;
  std::unique_ptr<ControlBinder> binder_;
  bool busy_ = false;
  unsigned generation_ = 0;  // answers of an older generation are dropped
  QPointer<QWidget> focusBefore_;
  std::vector<Worker> workers_;
};

}  // namespace zy::ui
