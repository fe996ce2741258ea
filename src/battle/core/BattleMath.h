#pragma once

#include <cstdint>

// The number rules every battle formula shares. Formulas run in single
// precision in the order written; these helpers do the steps C++ would
// otherwise leave undefined or round the wrong way.
namespace BattleMath {

// A rate stat (units of 1/10000) as a fraction.
[[nodiscard]] inline float Rate(int32_t rate) { return static_cast<float>(rate) / 10000.0f; }

// Nearest integer, halves to the even one (2.5 gives 2, -0.5 gives 0). A
// value beyond the type's range saturates, so a huge blow stays the largest
// number instead of wrapping; NaN gives 0.
[[nodiscard]] int32_t RoundToInt(float value);
[[nodiscard]] int64_t RoundToLong(float value);

[[nodiscard]] int32_t SaturateToInt(int64_t value);
// a + b at 32 bits without overflow.
[[nodiscard]] int32_t SaturatingAdd(int32_t a, int32_t b);

// Integer division truncating toward zero, 0 for a zero divisor.
[[nodiscard]] int64_t DivOrZero(int64_t dividend, int64_t divisor);

// The larger of the two, taking the second when the first is NaN.
[[nodiscard]] inline float Max(float value, float floor) { return value > floor ? value : floor; }

// Limits that let NaN through untouched: every comparison with NaN fails, so
// a NaN chance stays NaN and the draw compared with it loses.
[[nodiscard]] inline float ClampKeepNaN(float value, float low, float high) {
  if (value > high) value = high;
  if (value < low) value = low;
  return value;
}

}  // namespace BattleMath
