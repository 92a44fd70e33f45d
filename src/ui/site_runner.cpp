/*
 * Queues site tasks and runs their transfers one at a time on a single jthread, so the program's
 * thread never waits on one. Start disables the asking window and sets a busy cursor, then Next
 * moves the queue's front into current_ and starts the worker. The worker posts its outcome back
 * to this object's thread as Finished, which undoes the window and cursor, starts the next
 * transfer, and then runs the task's finish inside app_.Run followed by afterFinish.
 */
#include "ui/site_runner.h"

#include <QApplication>

namespace zy::ui {

QtRequestRunner::QtRequestRunner(Application& app, QObject* parent) : QObject(parent), app_(app) {}

QtRequestRunner::~QtRequestRunner() {
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
  if (current_) Release(*current_);
  for (Waiting& w : queue_) Release(w);
}

void QtRequestRunner::Start(SiteTask task) {
  Waiting w{std::move(task), nullptr, false};
  if (!w.task.asker.empty()) {
    auto found = windows_.find(w.task.asker);
    if (found != windows_.end() && found->second) {
      w.window = found->second;
      // holds_ counts the tasks per window, so two tasks from one window disable it once and only
      // the last release enables it again.
      if (holds_[w.window.data()]++ == 0) w.window->setEnabled(false);
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    w.cursor = true;
  }
  queue_.push_back(std::move(w));
  Next();
}

void QtRequestRunner::Next() {
  if (current_ || queue_.empty()) return;
  current_ = std::move(queue_.front());
  queue_.pop_front();
  if (worker_.joinable()) worker_.join();  // the last one has posted its outcome already
  worker_ = std::jthread([this, transfer = current_->task.transfer](std::stop_token stop) {
    std::exception_ptr failure;
    try {
      transfer(stop);
    } catch (...) {
      failure = std::current_exception();
    }
    // Once a stop is requested, as the destructor does, the worker posts no outcome.
    if (!stop.stop_requested())
      QMetaObject::invokeMethod(
          this, [this, failure] { Finished(failure); }, Qt::QueuedConnection);
  });
}

void QtRequestRunner::Release(Waiting& w) {
  if (w.window && --holds_[w.window.data()] == 0) w.window->setEnabled(true);
  if (w.cursor) QApplication::restoreOverrideCursor();
  w.cursor = false;
  w.window = nullptr;
}

void QtRequestRunner::Finished(std::exception_ptr failure) {
  if (!current_) return;
  Waiting done = std::move(*current_);
  current_.reset();
  Release(done);
  // The next transfer starts before this finish may open a box.
  Next();
  // done is a local moved out of current_, so the transfer that Next has just started cannot
  // overwrite the task being finished.
  app_.Run([&] { done.task.finish(failure); });
  if (afterFinish) afterFinish();
}

}  // namespace zy::ui
