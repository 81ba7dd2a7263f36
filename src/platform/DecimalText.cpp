#include "platform/DecimalText.h"

#include <fmt/format.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` has the form -?digits[.digits][(e|E)[+-]digits], with a digit on at least
// one side of the point: what strtod would read past that (hex, inf, nan) is refused first.
bool IsPlainDecimal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == text.size();
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  if (!IsPlainDecimal(text)) return std::nullopt;
  std::string copy(text);
  // strtod reads the locale's decimal point; the text always has '.'.
  const char* point = std::localeconv()->decimal_point;
  if (point && point[0] != '.' && point[0] != '\0') {
    for (char& c : copy)
      if (c == '.') c = point[0];
  }
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  if (errno == ERANGE && value != 0.0 && std::fabs(value) >= 1.0) return std::nullopt;
  return value;
}

// fmt writes floats by the shortest-round-trip algorithm, whatever the standard library.
std::string ShortestDecimal(float value) { return fmt::format("{}", value); }

}  // namespace engine
