#pragma once

#include <cstdint>
#include <string>

#include "app/DateTime.h"
#include "data/AttributeMap.h"

class RankDetailData;
class RankInfoData;

// The leaderboards' and the player detail view's decisions apart from their
// controls: when a board is asked for again, which stored rows belong to a
// board and what a row's value column shows; the detail view's level line,
// combat score and attribute texts. Reads the tables; changes nothing. Main
// thread.
namespace RankRules {

inline constexpr int32_t kBoardCount = 3;
// A board is asked for at most once in this many seconds.
inline constexpr double kRequestSeconds = 120;

// More than kRequestSeconds lie between the last request and now; the zero
// date (never asked) is always due.
[[nodiscard]] bool RequestDue(DateTime lastRequest, DateTime now);
// Whether a stored row's key lies inside the board: strictly between
// type × 10000 and type × 10000 + 10000.
[[nodiscard]] bool OnBoard(int32_t id, int32_t type);
// The row's place, 1-based.
[[nodiscard]] int32_t PlaceOf(int32_t id);
// "等级", "层数" or "成就点" (any other type).
[[nodiscard]] std::string ColumnTitle(int32_t type);
// "神" and the deify level on the level board for a deified player; the
// value as a number otherwise.
[[nodiscard]] std::string ValueText(const RankInfoData& row, int32_t type);

// The detail view's level: its label and value.
struct LevelLine {
  std::string label;
  int32_t value = 0;
};
[[nodiscard]] LevelLine LevelOf(int32_t level, int32_t deifyLevel);

// The pieces' scores plus the bonuses of the suits the pieces complete,
// scored in single precision and rounded, halves to even.
[[nodiscard]] int32_t DetailScore(const RankDetailData& detail);

// Text 1 to 12 of the detail view: ids 1 to 8 as they are (empty when
// absent), then id 23 and the rates 9, 10 and 11 in whole percent, the
// bonus alone (each "0" when absent).
[[nodiscard]] std::string DetailAttributeText(int32_t line, const AttributeMap& attributes);

}  // namespace RankRules
