#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class BuffSvrData;
class EquipSvrData;

// The hang-up window's decisions between runs: which equipment pieces go to
// decomposition, which buff items are offered, shown and used, and how the
// repeat count moves. Pure; any thread.
namespace HangUpRules {

// The four buff kinds, each a family of six item grades four ids apart.
enum class BuffKind { Speed, Drop, Coin, Exp };

constexpr int32_t kGrades = 6;
constexpr int32_t kGradeStep = 4;

// The first (lowest) item id of a kind and the buff type whose running
// buff makes the step between runs leave that kind alone.
[[nodiscard]] int32_t FirstItem(BuffKind kind);
[[nodiscard]] int32_t BuffType(BuffKind kind);
[[nodiscard]] std::array<int32_t, kGrades> ItemIds(BuffKind kind);

// The item ids of a kind the player holds any of, ascending.
[[nodiscard]] std::vector<int32_t> HeldItems(BuffKind kind, const std::function<int64_t(int32_t)>& heldCount);

// The drop-down of a kind: row 0 "无", row n the n-th held id.
struct ShownChoice {
  int32_t row = 0;
  // The choice field: the saved id when still held, else the first held id, else 0.
  int32_t itemId = 0;
};
[[nodiscard]] ShownChoice Shown(std::span<const int32_t> held, int32_t savedId);
// The id a chosen row stands for; 0 for row 0 or a row past the list.
[[nodiscard]] int32_t ChoiceAt(std::span<const int32_t> held, int32_t row);

// One piece as the decomposition sees it.
struct Piece {
  int32_t id = 0;
  // The table row's equiptype; none when the piece has no row.
  std::optional<int32_t> equipType;
  bool locked = false;
  int32_t strengthLv = 0;
  int32_t quality = 0;
};
[[nodiscard]] Piece PieceOf(const EquipSvrData& equip);
// In store order, the pieces in no loadout that have their row, are
// unlocked, are no magic treasure, medal or wing, are not strengthened and
// are of quality 3 or less.
[[nodiscard]] std::vector<int32_t> DecomposeIds(std::span<const Piece> pieces, std::span<const int32_t> loadoutIds);

// The four chosen item ids.
struct BuffChoices {
  int32_t coin = 0;
  int32_t drop = 0;
  int32_t speed = 0;
  int32_t exp = 0;
};
// The chosen ids to use before a run, in the order coin, drop, speed,
// experience, leaving out each kind whose buff type runs (uses or time
// left, from any source) and each empty choice.
[[nodiscard]] std::vector<int32_t> ItemsToUse(const BuffChoices& choices, std::span<const BuffSvrData> buffs);

// The repeat count: the slider's integer part; add stops at the maximum,
// reduce at 1.
[[nodiscard]] int32_t CountAt(float sliderValue);
[[nodiscard]] int32_t Add(int32_t count, int32_t maximum);
[[nodiscard]] int32_t Reduce(int32_t count);

}  // namespace HangUpRules
