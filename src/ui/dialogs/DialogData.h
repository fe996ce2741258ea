#pragma once

#include <cstdint>
#include <optional>
#include <string>

class UserInfoData;

// What the dialogs read of the store beyond single rows: the constants as
// numbers and the player. Main thread (the store is main-thread only).
namespace DialogData {

// The constant row's text as an integer; nothing when the row is missing,
// and nothing (logged) when its text is not a whole number.
[[nodiscard]] std::optional<int32_t> ConstantInt(int32_t id);
// The same, with the rule's fallback for a missing or unreadable row.
[[nodiscard]] int32_t ConstantIntOr(int32_t id, int32_t fallback);
// The constant row's text; nothing when the row is missing.
[[nodiscard]] std::optional<std::string> ConstantText(int32_t id);
// The logged-in player; nullptr before login.
[[nodiscard]] UserInfoData* Player();

}  // namespace DialogData
