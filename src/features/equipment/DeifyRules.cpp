/*
 * Turns table constants, table rows and the player's stored totals into the costs, levels and
 * texts the deify windows show. A stored total becomes a level through the value of one level, and
 * a level becomes a total again for display. Percentages stay whole hundredths until they are
 * written as text, so the arithmetic is in integers. Missing data yields an empty, zero or default
 * result instead of a failure.
 */
#include "features/equipment/DeifyRules.h"

#include <cstddef>

#include "app/Debuger.h"
#include "app/TextFormat.h"
#include "data/DataHelperCells.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/DeifyAttributeCsvData.h"
#include "ui/dialogs/PopupRules.h"

namespace DeifyRules {
namespace {

constexpr int32_t kFlat = 1;
constexpr int32_t kGreen = 2;
constexpr const char* kWhere = "DeifyRules";

const ConstantCsvData* Constant(int32_t id) { return DataManager::Get<ConstantCsvData>(RecordKey::Int(id)); }

// 1250 hundredths become 12.5 and are written as "12.5%".
std::string Percent(int64_t hundredths) { return TextFormat::ToText(static_cast<double>(hundredths) / 100.0) + "%"; }

}  // namespace

std::vector<std::pair<int32_t, int32_t>> UnlockCost() {
  std::vector<std::pair<int32_t, int32_t>> cost;
  const ConstantCsvData* row = Constant(kUnlockCostConstant);
  // A missing or empty constant gives an empty cost without a log entry, unlike text that does not
  // parse.
  if (!row || row->content.empty()) return cost;
  const auto groups = DataHelper::TryTranStringToIntArrayArray(row->content);
  if (!groups) {
    Debuger::LogError("封神材料常量 " + std::to_string(kUnlockCostConstant) + " 读不出: " + row->content, kWhere);
    return cost;
  }
  for (std::size_t k = 0; k < groups->size(); ++k) {
    const auto& group = (*groups)[k];
    if (group.size() < 2) {
      Debuger::LogError("封神材料第 " + std::to_string(k + 1) + " 项不是物品和数量", kWhere);
      continue;
    }
    // Counts accepted pairs, not positions: a group skipped above takes no cell, so a later good
    // pair can still fill it.
    if (cost.size() == static_cast<std::size_t>(kUnlockCells)) {
      Debuger::LogError("封神材料超过 " + std::to_string(kUnlockCells) + " 项，只显示前 " +
                            std::to_string(kUnlockCells) + " 项",
                        kWhere);
      break;
    }
    cost.emplace_back(group[0], group[1]);
  }
  return cost;
}

std::string ResetPrice() {
  const ConstantCsvData* row = Constant(kResetPriceConstant);
  // The default stands in for a missing row only; a row with empty text gives an empty price.
  return row ? row->content : kDefaultResetPrice;
}

int32_t Level(const OrderedMap<int32_t, int32_t>& dicDeify, const DeifyAttributeCsvData& row) {
  // Guards the division below.
  if (row.Base == 0) return 0;
  const auto found = dicDeify.find(row.AttributeId);
  // The total comes from the server and the base from the tables: the one
  // quotient 32 bits cannot hold (the lowest total by -1) is held.
  return found == dicDeify.end() ? 0 : ServerBounds::Held32(int64_t{found->second} / row.Base);
}

std::string AttributeText(const DeifyAttributeCsvData& row, int32_t level) {
  // Widened before multiplying, as the product can exceed 32 bits. For a percentage, a base of 150
  // at level 3 gives 450 and reads "+4.5%"; a flat attribute would read "+450".
  const int64_t total = static_cast<int64_t>(row.Base) * level;
  return row.Desc + "+" + (row.Type == kFlat ? std::to_string(total) : Percent(total));
}

std::string PointText(const DeifyAttributeCsvData& row) {
  return row.Type == kFlat ? std::to_string(row.Base) : Percent(row.Base);
}

std::string LevelText(int32_t chosen, int32_t changeNum) {
  std::string text = "等级" + std::to_string(chosen);
  // Stored 5 with 2 pending reads "等级5" followed by a green "+2"; with nothing pending the suffix
  // is left out.
  if (changeNum > 0) {
    text += "<color=#" + PopupRules::QualityColorHex(kGreen) + ">+" + std::to_string(changeNum) + "</color>";
  }
  return text;
}

Confirm Decide(int32_t deify, const std::vector<std::pair<int32_t, int32_t>>& change) {
  // Tested first, so a player without points is told about the points even when nothing is
  // allocated either. The number meant is the stored one, before pending levels are taken off.
  if (deify <= 0) return Confirm::NoPoints;
  if (change.empty()) return Confirm::NothingAllocated;
  return Confirm::Send;
}

}  // namespace DeifyRules
