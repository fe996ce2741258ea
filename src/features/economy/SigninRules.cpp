/*
 * Turns a VIP rate, the last signed day and the signed-today flag into values the sign-in window
 * can show.
 */
#include "features/economy/SigninRules.h"

#include <cstdio>

#include "data/tables/VipCsvData.h"

namespace SigninRules {

float Multiplier(const VipCsvData* vipRow) {
  if (!vipRow) return 1.0f;
  // A signinrate of 5000 gives 1.5.
  return 1.0f + static_cast<float>(vipRow->signinrate) / 10000.0f;
}

std::string MultiplierText(float multiplier) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(multiplier));
  return std::string("倍率：") + buffer + "倍";
}

bool IsSignable(int32_t day, int32_t signDay, bool signedToday) {
  // Widened to 64 bits so that adding 1 cannot overflow at the largest signDay.
  return !signedToday && day == int64_t{signDay} + 1;
}

}  // namespace SigninRules
