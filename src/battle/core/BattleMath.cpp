#include "battle/core/BattleMath.h"

#include <cmath>
#include <limits>

namespace BattleMath {
namespace {

template <typename Int>
Int RoundSaturating(float value) {
  // nearbyint follows the default rounding mode, round half to even.
  const float rounded = std::nearbyint(value);
  if (std::isnan(rounded)) return 0;
  // Both limits are powers of two, exact in float: min is, max + 1 is.
  constexpr float kUpper = -static_cast<float>(std::numeric_limits<Int>::min());
  if (rounded >= kUpper) return std::numeric_limits<Int>::max();
  if (rounded <= static_cast<float>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  return static_cast<Int>(rounded);
}

}  // namespace

int32_t RoundToInt(float value) { return RoundSaturating<int32_t>(value); }

int64_t RoundToLong(float value) { return RoundSaturating<int64_t>(value); }

int32_t SaturateToInt(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t SaturatingAdd(int32_t a, int32_t b) { return SaturateToInt(static_cast<int64_t>(a) + b); }

int64_t DivOrZero(int64_t dividend, int64_t divisor) {
  if (divisor == 0) return 0;
  // The one quotient that does not fit.
  if (divisor == -1 && dividend == std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::max();
  return dividend / divisor;
}

}  // namespace BattleMath
