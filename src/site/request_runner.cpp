/*
 * Runs the transfer with a stop token that never requests stop, then runs finish with whatever it
 * threw.
 */
#include "site/request_runner.h"

namespace zy {

void InlineRunner::Start(SiteTask task) {
  std::exception_ptr failure;
  try {
    task.transfer(std::stop_token());
  } catch (...) {
    failure = std::current_exception();
  }
  task.finish(failure);
}

}  // namespace zy
