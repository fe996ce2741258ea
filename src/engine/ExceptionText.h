#pragma once

#include <string>
#include <string_view>

namespace engine::detail {

// Logs the exception being handled (call inside a catch block) as an error
// with where it was caught: "<where>: <what>".
void LogCurrentException(std::string_view where);

}  // namespace engine::detail
