#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Composite formatting with numbered holes ("获取{0} Error:{1}"), the form the
// log and the window texts are written in, plus the text forms of the values
// that fill the holes. A hole whose number has no argument is kept as written,
// so a bad format shows up in the text instead of crashing the caller.
namespace TextFormat {

[[nodiscard]] std::string Format(std::string_view format, std::initializer_list<std::string> args);

[[nodiscard]] inline std::string ToText(const std::string& value) { return value; }
[[nodiscard]] inline std::string ToText(std::string_view value) { return std::string(value); }
[[nodiscard]] inline std::string ToText(const char* value) { return value ? std::string(value) : std::string(); }
[[nodiscard]] inline std::string ToText(char value) { return std::string(1, value); }
// Booleans read "True"/"False", as the log texts of the game expect.
[[nodiscard]] inline std::string ToText(bool value) { return value ? "True" : "False"; }
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>)
[[nodiscard]] std::string ToText(T value) {
  return std::to_string(value);
}
// Single precision: at most seven significant digits, no trailing zeros.
[[nodiscard]] std::string ToText(float value);
// Double precision: at most fifteen significant digits, no trailing zeros.
[[nodiscard]] std::string ToText(double value);

template <typename... Args>
[[nodiscard]] std::string FormatArgs(std::string_view format, const Args&... args) {
  return Format(format, {ToText(args)...});
}

}  // namespace TextFormat
