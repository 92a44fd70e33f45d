#include "platform/number_text.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "platform/user_error.h"

namespace zy {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// True when `s` is sign? digits [. digits] [e sign? digits] with at least one
// mantissa digit. Sets `magnitude` to the decimal exponent of the first
// non-zero digit (saturating), so that a value too large or too small for a
// double can be told apart.
bool IsPlainNumber(std::string_view s, long long& magnitude) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  long long intDigits = 0;     // integer digits from the first non-zero one
  long long leadingZeros = 0;  // fraction zeros before the first non-zero digit
  bool nonZero = false;
  while (i < s.size() && IsDigit(s[i])) {
    if (s[i] != '0') nonZero = true;
    if (nonZero) ++intDigits;
    ++i, ++digits;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      if (s[i] != '0') nonZero = true;
      if (!nonZero) ++leadingZeros;
      ++i, ++digits;
    }
  }
  if (digits == 0) return false;
  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[i] - '0');
      ++i, ++expDigits;
    }
    if (expDigits == 0) return false;
    if (negative) exponent = -exponent;
  }
  magnitude = (intDigits > 0 ? intDigits - 1 : -leadingZeros - 1) + exponent;
  return i == s.size();
}

}  // namespace

double ParseNumber(std::string_view text) {
  std::string_view s = TrimBlanks(text);
  long long magnitude = 0;
  if (!IsPlainNumber(s, magnitude)) throw NumberFormatError(std::string(text), false);
  bool negative = s.front() == '-';
  if (s.front() == '+' || s.front() == '-') s.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too small to hold is zero; too large is not a number the program can use.
    if (magnitude >= 0) throw NumberFormatError(std::string(text), false);
    value = 0;
  } else if (ec != std::errc() || end != s.data() + s.size()) {
    throw NumberFormatError(std::string(text), false);
  }
  return negative ? -value : value;
}

int ParseWhole(std::string_view text) {
  std::string_view s = TrimBlanks(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) throw NumberFormatError(std::string(text), true);
  long long value = 0;
  for (char c : s) {
    if (!IsDigit(c)) throw NumberFormatError(std::string(text), true);
    value = value * 10 + (c - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) throw NumberFormatError(std::string(text), true);
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) throw NumberFormatError(std::string(text), true);
  return static_cast<int>(value);
}

std::string FormatNumber(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  // 15 significant digits, correctly rounded: "d.dddddddddddddde+XX".
  char buf[32];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  // Next to the largest double, 15 digits round up past it to a text that no
  // double holds and ParseNumber refuses; there 17 digits are printed, which are
  // exact. Below 1e308 the rounded text always stays in range.
  double back = 0;
  if (std::fabs(value) > 1e308 && std::from_chars(buf, result.ptr, back).ec == std::errc::result_out_of_range)
    result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 16);
  std::string_view sci(buf, result.ptr - buf);
  bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  size_t ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, ePos))
    if (c != '.') digits += c;
  int exponent = 0;
  std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+'), sci.data() + sci.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent > 14 || exponent < -4) {
    // Scientific, as the general format writes it: 1E20, 1.5E-7.
    out += digits[0];
    if (digits.size() > 1) out += '.' + digits.substr(1);
    out += 'E' + std::to_string(exponent);
  } else if (exponent >= 0) {
    size_t intDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= intDigits) {
      out += digits + std::string(intDigits - digits.size(), '0');
    } else {
      out += digits.substr(0, intDigits) + '.' + digits.substr(intDigits);
    }
  } else {
    out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  return out;
}

double RoundTo(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  long double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  long double scaled = static_cast<long double>(value) * scale;
  long double whole = std::nearbyint(scaled);  // the default rounding mode: ties to even
  return static_cast<double>(whole / scale);
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

int RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  double r = std::nearbyint(value);
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

char32_t NumericKeyFilter(std::string_view text, char32_t key, bool enterHasAction) {
  if ((key >= U'0' && key <= U'9') || key == kKeyBackspace) return key;
  if (key == U',' || key == U'.') return text.find('.') == std::string_view::npos ? U'.' : kKeyRefused;
  if (key == kKeyEnter) return enterHasAction ? key : kKeyRefused;
  return kKeyRefused;
}

char32_t DigitKeyFilter(char32_t key) {
  return (key >= U'0' && key <= U'9') || key == kKeyBackspace ? key : kKeyRefused;
}

}  // namespace zy
