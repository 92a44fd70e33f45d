#pragma once
// The site's exchanges in the desktop program: each transfer runs on a worker
// thread, one at a time in the order asked; the window that asked is disabled
// under a busy cursor until its exchange has finished. Nothing waits on the
// windows' thread, so no window freezes.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "app/application.h"
#include "site/request_runner.h"

namespace zy::ui {

class QtRequestRunner : public QObject, public RequestRunner {
  Q_OBJECT
 public:
  explicit QtRequestRunner(Application& app, QObject* parent = nullptr);
  // Stops the transfer under way and drops those waiting: their finishes never run.
  ~QtRequestRunner() override;

  void Start(SiteTask task) override;
  // The window that a task naming `name` as its asker disables.
  void SetWindow(const std::string& name, QWidget* window) { windows_[name] = window; }
  // Runs after every finish (the windows show what it changed).
  std::function<void()> afterFinish;
  // True while a transfer runs or waits.
  bool busy() const { return current_.has_value() || !queue_.empty(); }

 private:
  struct Waiting {
    SiteTask task;
    QPointer<QWidget> window;  // disabled while the task waits and runs
    bool cursor = false;       // a busy cursor was set for it
  };
  void Next();
  void Finished(std::exception_ptr failure);
  void Release(Waiting& w);

  Application& app_;
  std::deque<Waiting> queue_;
  std::optional<Waiting> current_;
  std::jthread worker_;
  std::map<std::string, QPointer<QWidget>> windows_;
  std::map<QWidget*, int> holds_;  // tasks holding each window disabled
};

}  // namespace zy::ui
