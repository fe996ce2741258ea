#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

inline constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded";

// Percent-encodes everything but the unreserved characters (letters, digits, "-", ".",
// "_", "~"), UTF-8 byte by byte, so that "&", "=", "+" or "%" in a value reach the
// server as written. Plain values come out unchanged.
std::string PercentEncode(std::string_view text);

// "name=value&name=value" with names and values percent-encoded, in the given order.
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace platform
