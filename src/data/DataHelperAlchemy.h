#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class AlchemyCostCsvData;

// The player's alchemy progress and the price of its next step. Stateless;
// main thread only.
namespace DataHelper {

inline constexpr int32_t kAlchemyAddPoints = 1;
inline constexpr int32_t kAlchemyAdvanceDue = 2;
inline constexpr int32_t kAlchemyComplete = 3;

// The cost row of the next alchemy point, picked by the player's alchemy
// count (count / 10 + 1, row 51 above 500); the argument takes no part.
// Nothing (logged) without a player record or the row.
[[nodiscard]] const AlchemyCostCsvData* GetAlchemy(int32_t alchemyLevel);
// 1 points can be added, 2 the rank is full and its advance is due, 3 every
// rank is full. The points total is compared with the cumulative caps of the
// ranks; at the cap of a rank below the highest the advance is due while the
// player's alchemy level has not passed that rank.
[[nodiscard]] int32_t AlchemyUpState();
// State 1: the next point's cost; state 2: the advance cost once the deify
// level allows it; otherwise nothing.
[[nodiscard]] std::optional<std::vector<std::vector<int32_t>>> GetAlchemyCost();

}  // namespace DataHelper
