/*
 * Turns four sample tables into the lookups that equipment development needs, keyed by row id or
 * kept as lists of buff ids. Load reads all the tables first and stops at the first error, so no
 * partly filled result gets out. It then walks the rows of each, using CostOf to turn number lists
 * into costs, and sorts the enchant buffs at the end, once all of them have been collected.
 */
#include "DevelopFacts.h"

#include <algorithm>

#include "SampleTables.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/SlotCostCsvData.h"
#include "data/tables/StrengthenCsvData.h"

namespace sandbox {
namespace {

// A list of {5, 20} becomes item 5, amount 20; values past the second are ignored. A list with
// fewer than two gives item 0, amount 0 instead of reading past its end.
Cost CostOf(const std::vector<int32_t>& pair) {
  return pair.size() >= 2 ? Cost{pair[0], pair[1]} : Cost{};
}

// The sample buff table marks its enchant and quality buffs by their source.
constexpr const char* kEnchantSource = "附魔";
// Both markers are compared with the source column as exact bytes, so they must match the table's
// text and encoding.
constexpr const char* kQualitySource = "装备品质";

}  // namespace

platform::Result<DevelopFacts> DevelopFacts::Load(const std::filesystem::path& rawFolder, const std::string& tableKey) {
  using Result = platform::Result<DevelopFacts>;
  DevelopFacts facts;
  auto strengthen = ReadSampleTable(rawFolder, "strengthen", tableKey);
  auto slots = ReadSampleTable(rawFolder, "slotcost", tableKey);
  auto equip = ReadSampleTable(rawFolder, "equip", tableKey);
  auto buffs = ReadSampleTable(rawFolder, "buff3", tableKey);
  // Must come before the first Value() call below; with several failed reads, the first in this
  // order is the one reported.
  for (const auto* table : {&strengthen, &slots, &equip, &buffs}) {
    if (!*table) return Result::Fail(table->Error());
  }
  ForEachRow<StrengthenCsvData>(strengthen.Value(), [&](const StrengthenCsvData& row) {
    // The flag is stored apart from the cost because CostOf turns a missing cost into zeros, which
    // alone would not say that the row has no second cost.
    facts.strengthen[row.Id] = {row.rate, CostOf(row.cost1), row.cost2.size() >= 2, CostOf(row.cost2)};
  });
  ForEachRow<SlotCostCsvData>(slots.Value(), [&](const SlotCostCsvData& row) {
    // Costs keep the order of the row, and a row without any still gets an entry with an empty
    // list.
    std::vector<Cost>& costs = facts.holeCosts[row.Id];
    for (const auto& pair : row.cost) costs.push_back(CostOf(pair));
  });
  ForEachRow<EquipCsvData>(equip.Value(), [&](const EquipCsvData& row) {
    RecastRow recast;
    if (!row.recastcost.empty()) recast.coin = CostOf(row.recastcost[0]);
    if (row.recastcost.size() > 1) recast.material = CostOf(row.recastcost[1]);
    // Takes the second number of the first attribute; without one, base stays 0.
    if (!row.baseattribute.empty() && row.baseattribute.front().size() >= 2) recast.base = row.baseattribute.front()[1];
    facts.recast[row.Id] = recast;
  });
  std::vector<std::pair<int32_t, int32_t>> enchant;
  ForEachRow<BuffCsvData>(buffs.Value(), [&](const BuffCsvData& row) {
    if (row.source == kEnchantSource) enchant.emplace_back(row.lowerlimit, row.Id);
    if (row.source == kQualitySource) facts.qualityBuffs.push_back(row.Id);
  });
  // Pairs sort by lower limit, then by id: (30, 7), (10, 9), (10, 4) give the ids 4, 9, 7.
  std::sort(enchant.begin(), enchant.end());
  for (const auto& [value, id] : enchant) facts.enchantBuffs.push_back(id);
  return Result::Ok(std::move(facts));
}

}  // namespace sandbox
