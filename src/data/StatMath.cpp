#include "data/StatMath.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "app/Debuger.h"

namespace StatMath {

namespace {

// The value as an int32 when it is a number inside 32 bits; otherwise logged
// and 0 or the nearest bound.
std::optional<int32_t> OutOfRange(float value) {
  if (std::isnan(value)) {
    Debuger::LogError("属性数值不是数字，按0计");
    return 0;
  }
  // The largest float below 2^31 is 2147483520; 2^31 itself does not fit.
  constexpr float kUpper = 2147483648.0f;
  constexpr float kLower = -2147483648.0f;
  if (value >= kUpper || value < kLower) {
    Debuger::LogError("属性数值超出范围：" + std::to_string(value));
    return value > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  }
  return std::nullopt;
}

}  // namespace

int32_t Round(float value) {
  if (const auto bound = OutOfRange(value)) return *bound;
  // Under the default rounding mode (never changed by the client) nearbyint
  // rounds exact halves to the even integer.
  return static_cast<int32_t>(std::nearbyint(value));
}

int32_t Truncate(float value) {
  if (const auto bound = OutOfRange(value)) return *bound;
  return static_cast<int32_t>(value);
}

}  // namespace StatMath
