// Seeds: none (the texts of numbers are short)
// The number texts: ParseNumber and ParseWhole against the C library's own
// readers, and FormatNumber's texts read back.

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/number_text.h"
#include "platform/user_error.h"
#include "support/fuzz_support.h"

namespace {

using namespace zy;

std::string TrimmedBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

void CheckParseNumber(std::string_view text) {
  double value = 0;
  try {
    value = ParseNumber(text);
  } catch (const NumberFormatError&) {
    return;
  }
  // A text ParseNumber accepts is one strtod reads whole, to the same value
  // (one too small for a double reads as zero).
  const std::string t = TrimmedBlanks(text);
  fuzz::Check(!t.empty() && std::strlen(t.c_str()) == t.size(), "accepted an empty text or a NUL", text);
  char* end = nullptr;
  errno = 0;
  double c = std::strtod(t.c_str(), &end);
  fuzz::Check(end == t.c_str() + t.size(), "accepted a text strtod does not read whole", text);
  fuzz::Check(std::isfinite(value), "accepted a text that reads as infinite", text);
  fuzz::Check(value == c || (value == 0 && std::fabs(c) < DBL_MIN), "read another value than strtod", text);
}

void CheckParseWhole(std::string_view text) {
  int value = 0;
  try {
    value = ParseWhole(text);
  } catch (const NumberFormatError&) {
    return;
  }
  const std::string t = TrimmedBlanks(text);
  fuzz::Check(!t.empty() && std::strlen(t.c_str()) == t.size(), "accepted an empty text or a NUL", text);
  char* end = nullptr;
  errno = 0;
  long long c = std::strtoll(t.c_str(), &end, 10);
  fuzz::Check(end == t.c_str() + t.size() && errno == 0, "accepted a whole number strtoll does not read", text);
  fuzz::Check(value == c, "read another whole number than strtoll", text);
}

void CheckFormatNumber(double value, std::string_view input) {
  const std::string text = FormatNumber(value);
  if (!std::isfinite(value)) return;
  double back = 0;
  try {
    back = ParseNumber(text);
  } catch (const NumberFormatError&) {
    fuzz::Broken("FormatNumber printed " + text + ", which ParseNumber refuses", input);
  }
  // 15 significant digits, and shown again the same.
  fuzz::Check(std::fabs(back - value) <= std::fabs(value) * 1e-14 || std::fabs(value) < DBL_MIN,
              "FormatNumber's " + text + " reads back far from the value", input);
  fuzz::Check(FormatNumber(back) == text, "FormatNumber's " + text + " is shown differently once read", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::Bytes(data, size);
  CheckParseNumber(text);
  CheckParseWhole(text);
  if (size >= sizeof(double)) {
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    CheckFormatNumber(value, text);
  }
  return 0;
}
