/*
 * Copies a format string to the result in one pass, turning doubled braces into single ones and
 * numbered holes into arguments, and renders the floating-point values for such holes.
 */
#include "app/TextFormat.h"

#include <cstdio>
#include <vector>

namespace TextFormat {

std::string Format(std::string_view format, std::initializer_list<std::string> args) {
  const std::vector<std::string_view> values(args.begin(), args.end());
  std::string out;
  out.reserve(format.size() + 16);
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      i += 2;
      continue;
    }
    if (c == '{') {
      size_t j = i + 1;
      size_t index = 0;
      bool digits = false;
      // At most five digits are read, which keeps index small: "{123456}" finds no closing brace
      // after the fifth and stays as written.
      while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i < 6) {
        index = index * 10 + static_cast<size_t>(format[j] - '0');
        digits = true;
        ++j;
      }
      if (digits && j < format.size() && format[j] == '}' && index < values.size()) {
        out += values[index];
        i = j + 1;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

namespace {

std::string GeneralForm(double value, int significantDigits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*G", significantDigits, value);
  return buffer;
}

}  // namespace

// Past seven digits the widened float would show its rounding error: 0.1f gives "0.1" here but
// 0.100000001490116 at fifteen. Large values turn to exponent form, 1e8f to "1E+08".
std::string ToText(float value) { return GeneralForm(static_cast<double>(value), 7); }

std::string ToText(double value) { return GeneralForm(value, 15); }

}  // namespace TextFormat
