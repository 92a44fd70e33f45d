#pragma once
// How the site's exchanges run. Each is a task in two halves: the transfer,
// which only talks to the network and touches no window's model, and the
// finish, which takes its outcome on the windows' thread. The desktop runs
// transfers on a worker thread, one at a time, with the asking window
// disabled under a busy cursor; without a screen both halves run at once.

#include <exception>
#include <functional>
#include <stop_token>
#include <string>

namespace zy {

struct SiteTask {
  // The window that asked ("Form1", "Form2webr", "Form2set"); empty for the
  // start-up checks, which nobody waits for.
  std::string asker;
  // Off the windows' thread. What it throws goes to `finish`.
  std::function<void(std::stop_token)> transfer;
  // On the windows' thread, with what the transfer threw (null on success).
  // It may throw a UserError for the brewer to see.
  std::function<void(std::exception_ptr)> finish;
};

class RequestRunner {
 public:
  virtual ~RequestRunner() = default;
  virtual void Start(SiteTask task) = 0;
};

// Runs both halves at once, in the caller's thread: a finish that throws
// throws out of Start.
class InlineRunner : public RequestRunner {
 public:
  void Start(SiteTask task) override;
};

// Hands each task to the runner in force: the inline one until another is set.
class RunnerSwitch : public RequestRunner {
 public:
  void Start(SiteTask task) override { (target_ ? *target_ : inline_).Start(std::move(task)); }
  void Set(RequestRunner* target) { target_ = target; }

 private:
  InlineRunner inline_;
  RequestRunner* target_ = nullptr;
};

}  // namespace zy
