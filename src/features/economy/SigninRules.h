#pragma once

#include <cstdint>
#include <string>

class VipCsvData;

// The sign-in window's pure rules: the VIP reward multiplier, its text and
// which day can be signed now. Stateless.
namespace SigninRules {

inline constexpr int32_t kShownDays = 7;

// 1 + the VIP row's sign-in rate in ten-thousandths, in single precision;
// 1 without a row.
[[nodiscard]] float Multiplier(const VipCsvData* vipRow);
// "倍率：{0}倍" with the multiplier written without trailing zeros.
[[nodiscard]] std::string MultiplierText(float multiplier);
// The day the player can sign now: the one after the last signed, unless
// the player signed during the current game day.
[[nodiscard]] bool IsSignable(int32_t day, int32_t signDay, bool signedToday);

}  // namespace SigninRules
