#pragma once

#include <string>
#include <string_view>

// Pieces of the connection's log lines.

// The device's local date and time, as the lines after "---Now:" show it.
[[nodiscard]] std::string NowText();

// Inside a catch block: where the exception was caught and its type, the
// stand-in for a stack trace in the "stack trace + message" lines.
[[nodiscard]] std::string ExceptionTrace(std::string_view where);
// Inside a catch block: the exception's message.
[[nodiscard]] std::string ExceptionMessage();
