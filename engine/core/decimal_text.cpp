#include "engine/core/decimal_text.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the whole of `text` is a number in the form above. The standard library's conversion accepts more
// (spaces, '+', hexadecimal, "inf"), so the form is checked first and only the conversion is left to it.
bool WellFormed(std::string_view text) {
  size_t i = 0, n = text.size();
  if (i < n && text[i] == '-') ++i;
  size_t digits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    size_t exponent = 0;
    while (i < n && IsDigit(text[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == n;
}

// strtod and strtof round correctly to the nearest value; the game never changes the C locale, so '.' is the
// decimal point they expect.
template <typename T, typename Convert>
bool Parse(std::string_view text, T& out, Convert convert) {
  if (!WellFormed(text)) return false;
  std::string copy(text);  // the conversion wants a terminated string
  char* end = nullptr;
  T value = convert(copy.c_str(), &end);
  // Beyond the range is infinite; below it reads as the tiny value it rounds to.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace

bool ParseDecimal(std::string_view text, double& out) { return Parse(text, out, std::strtod); }
bool ParseDecimal(std::string_view text, float& out) { return Parse(text, out, std::strtof); }

}  // namespace engine
