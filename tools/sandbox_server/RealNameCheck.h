#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sandbox {

// The real-name check of the local account server: an 18-character identity
// number (17 digits and a check character, digit or X, over ISO 7064 MOD
// 11-2) with a valid birth date, and a non-empty name. Gives the holder's age
// in whole years on the given day; nothing for bad input. Pure; any thread.
[[nodiscard]] std::optional<int32_t> AgeFromIdentity(std::string_view name, std::string_view idNo, int64_t now);

}  // namespace sandbox
