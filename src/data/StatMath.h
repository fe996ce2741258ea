#pragma once

#include <cstdint>

// The arithmetic the stat formulas share. Fractional values are single
// precision, one operation at a time, and the build keeps the compiler from
// fusing or reordering them (-ffp-contract=off, no fast-math), so results
// match the game server's numbers to the bit. Stateless; any thread.
namespace StatMath {

// To the nearest integer, exact halves to the even one (16.5 gives 16, 7.5
// gives 8). A value that is not a number, or lies outside 32 bits, is logged
// and gives 0 or the nearest 32-bit bound.
[[nodiscard]] int32_t Round(float value);
// Toward zero (16.9 gives 16, -16.9 gives -16), with Round's bounds.
[[nodiscard]] int32_t Truncate(float value);

// a + b wrapping at 32 bits, as the server's integer sums do.
[[nodiscard]] constexpr int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace StatMath
