/*
 * Steps a number text up or down by the rule's step, clamps it to the bounds and prints it back.
 */
#include "platform/spinner.h"

#include "platform/number_text.h"

namespace zy {

void Spin(std::string& text, bool up, const SpinRule& rule) {
  double value = ParseNumber(text);
  value = up ? value + rule.step : value - rule.step;
  if (rule.upper && value >= *rule.upper) value = *rule.upper;
  if (rule.lower && value < *rule.lower) value = *rule.lower;
  text = FormatNumber(value);
}

}  // namespace zy
