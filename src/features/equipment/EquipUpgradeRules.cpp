/*
 * Works out what the level-up dialog shows and whether a tap may send a request, without touching
 * a control. The rows come from the table rows of this level and the next, SplitCost parts the
 * price into what CurrencyFull judges and what the material cells show, and Decide turns the
 * gathered facts into one outcome. Nothing is kept between calls, so the caller carries the
 * earlier currency answer itself.
 */
#include "features/equipment/EquipUpgradeRules.h"

#include <cstddef>
#include <utility>

#include "app/Debuger.h"
#include "data/DataManager.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/MedalenhanceCsvData.h"
#include "data/tables/WingenhanceCsvData.h"
#include "features/equipment/AttributeValueRules.h"

namespace EquipUpgradeRules {
namespace {

constexpr int32_t kHp = 1;
constexpr int32_t kAtk = 2;

// An id without a table row shows as its number, so the line still has a title.
std::string AttributeName(int32_t id) {
  const auto* row = DataManager::Get<AttributeCsvData>(RecordKey::Int(id));
  return row ? row->Name : std::to_string(id);
}

}  // namespace

std::vector<AttributeRow> WingRows(const WingenhanceCsvData& current, const WingenhanceCsvData* next) {
  const WingenhanceCsvData& right = next ? *next : current;
  return {{AttributeName(kHp), std::to_string(current.Hp), std::to_string(right.Hp)},
          {AttributeName(kAtk), std::to_string(current.Atk), std::to_string(right.Atk)}};
}

std::vector<AttributeRow> MedalRows(const MedalenhanceCsvData& current, const MedalenhanceCsvData* next) {
  const auto pairs = current.effectVal();
  const auto nextPairs = next ? next->effectVal() : pairs;
  std::vector<AttributeRow> rows;
  for (std::size_t i = 0; i < pairs.size() && rows.size() < static_cast<std::size_t>(kAttributeRows); ++i) {
    const auto [id, value] = pairs[i];
    // The next level's pair is taken by position and its id is not compared, so both table rows
    // must list their attributes in the same order.
    const int32_t nextValue = i < nextPairs.size() ? nextPairs[i].second : value;
    const auto& percent = AttributeValueRules::kUpgradePanelPercent;
    rows.push_back({AttributeName(id), AttributeValueRules::ValueText(id, value, percent),
                    AttributeValueRules::ValueText(id, nextValue, percent)});
  }
  return rows;
}

BoxSizes Sizes(int32_t rows) {
  BoxSizes sizes;
  // Three rows give heights of 790 and 140, five rows 870 and 220; up to two rows keep the
  // defaults of 760 and 110.
  if (rows > 2) {
    sizes.windowHeight = 40.0f * static_cast<float>(rows) + 670.0f;
    sizes.areaHeight = 40.0f * static_cast<float>(rows) + 20.0f;
  }
  return sizes;
}

CostParts SplitCost(const std::vector<std::vector<int32_t>>& cost, const std::string& where) {
  CostParts parts;
  for (std::size_t k = 0; k < cost.size(); ++k) {
    if (cost[k].size() < 2) {
      Debuger::LogError("消耗第 " + std::to_string(k + 1) + " 项不是物品和数量", where);
      continue;
    }
    const std::pair<int32_t, int32_t> entry{cost[k][0], cost[k][1]};
    // The position in the list decides, not the first usable entry: when entry 0 is malformed
    // there is no currency, and entry 1 is still a material.
    if (k == 0) {
      parts.currency = entry;
    } else if (parts.materials.size() < static_cast<std::size_t>(kMaterialCells)) {
      parts.materials.push_back(entry);
    }
  }
  return parts;
}

bool CurrencyFull(int32_t itemId, int64_t amount, int64_t coin, int64_t gold, bool before) {
  if (itemId == kGoldItem) return gold >= amount;
  if (itemId == kCoinItem) return coin >= amount;
  return before;
}

Upgrade Decide(const UpgradeFacts& facts) {
  // The level limit comes first, so a medal at level 5 reports the last level even when a next row
  // exists and materials are short.
  if (!facts.hasNextRow || (facts.medal && facts.strengthLv == kMedalTopLevel)) return Upgrade::LastLevel;
  if (!facts.materialFull) return Upgrade::MaterialsShort;
  if (!facts.goldFull) return Upgrade::CurrencyShort;
  return Upgrade::Send;
}

}  // namespace EquipUpgradeRules
