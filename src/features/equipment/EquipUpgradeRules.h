#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class MedalenhanceCsvData;
class WingenhanceCsvData;

// The medal and wing level-up dialog's decisions apart from its controls:
// the attribute rows of this level beside the next, the box sizes for the
// number of rows, how the cost list splits into the currency and the
// materials, and the order of the checks before the request. Stateless;
// main thread (the attribute names come from the store).
namespace EquipUpgradeRules {

inline constexpr int32_t kLastLevelText = 10080;
inline constexpr int32_t kMaterialsShortText = 10040;
inline constexpr int32_t kCurrencyShortText = 10030;
inline constexpr int32_t kResultText = 10081;
// A medal stops at this level even where its table goes on.
inline constexpr int32_t kMedalTopLevel = 5;
inline constexpr int32_t kAttributeRows = 5;
inline constexpr int32_t kMaterialCells = 5;
inline constexpr int32_t kCoinItem = 100001;
inline constexpr int32_t kGoldItem = 100002;

// One attribute row: the same title on both sides, this level's value on
// the left and the next level's on the right.
struct AttributeRow {
  std::string title;
  std::string left;
  std::string right;
};
// Health and attack as plain numbers; without a next row the right side
// repeats this level.
[[nodiscard]] std::vector<AttributeRow> WingRows(const WingenhanceCsvData& current, const WingenhanceCsvData* next);
// One row per effect pair of this level, both sides in the form of this
// level's attribute; a next row without that pair repeats this level.
[[nodiscard]] std::vector<AttributeRow> MedalRows(const MedalenhanceCsvData& current,
                                                  const MedalenhanceCsvData* next);

struct BoxSizes {
  float windowWidth = 700;
  float windowHeight = 760;
  float areaWidth = 540;
  float areaHeight = 110;
};
// Two rows fit the standing box; each row above grows both boxes by 40.
[[nodiscard]] BoxSizes Sizes(int32_t rows);

// The first cost entry is the currency, the rest materials (at most five
// cells); entries that are not an id and a count are logged and skipped.
struct CostParts {
  std::optional<std::pair<int32_t, int32_t>> currency;
  std::vector<std::pair<int32_t, int32_t>> materials;
};
[[nodiscard]] CostParts SplitCost(const std::vector<std::vector<int32_t>>& cost, const std::string& where);
// Gold prices check the gold, coin prices the coin; any other currency
// leaves the earlier answer standing.
[[nodiscard]] bool CurrencyFull(int32_t itemId, int64_t amount, int64_t coin, int64_t gold, bool before);

enum class Upgrade { LastLevel, MaterialsShort, CurrencyShort, Send };
struct UpgradeFacts {
  bool medal = false;
  int32_t strengthLv = 0;
  bool hasNextRow = false;
  bool materialFull = true;
  bool goldFull = true;
};
[[nodiscard]] Upgrade Decide(const UpgradeFacts& facts);
// A wing's button waits for the reply; a medal's stays, so a medal can be
// asked for again before the answer.
[[nodiscard]] constexpr bool HidesButton(bool medal, Upgrade decision) {
  return !medal && decision == Upgrade::Send;
}

}  // namespace EquipUpgradeRules
