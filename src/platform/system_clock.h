#pragma once
// The clock of the machine the program runs on.

#include "platform/seams.h"

namespace zy {

class SystemClock : public Clock {
 public:
  std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace zy
