#pragma once
// A field's up/down arrows: parse the text, add or subtract the step, print it
// back, then clamp.

#include <optional>
#include <string>

namespace zy {

struct SpinRule {
  double step = 1;
  std::optional<double> upper;  // the value at or above it becomes it ("100 or more becomes 100")
  std::optional<double> lower;  // a value below it becomes it
};

// Throws NumberFormatError, leaving `text` unchanged, when it is not a number.
void Spin(std::string& text, bool up, const SpinRule& rule);

}  // namespace zy
