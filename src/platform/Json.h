#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

// JSON for outside text (server replies, configuration): parsing never throws, objects
// keep their members in the order written, and a member name met twice keeps its first
// value. Callers include <nlohmann/json.hpp> in their .cpp to read the result. Any
// thread.
Result<nlohmann::ordered_json> ParseJson(std::string_view text);

// Compact (indent -1) or indented text; bytes in strings that are not UTF-8 become
// U+FFFD instead of failing the whole dump.
std::string DumpJson(const nlohmann::ordered_json& value, int indent = -1);

}  // namespace platform
