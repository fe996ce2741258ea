#pragma once

#include <exception>
#include <string>

// The message of a caught exception for a log line: what() of a standard
// exception, "未知异常" for anything else. Any thread.
[[nodiscard]] std::string ExceptionMessage(const std::exception_ptr& exception);
