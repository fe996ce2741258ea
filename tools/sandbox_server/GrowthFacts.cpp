/*
 * Turns rows of the loaded tables into the lookup maps and lists of GrowthFacts. All five tables
 * must be in the map, since at() throws for a missing one; a missing constant row is tolerated and
 * leaves its field at the default.
 */
#include "GrowthFacts.h"

#include <charconv>

#include "SampleTables.h"
#include "data/DataHelperCells.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/DeifyAttributeCsvData.h"
#include "data/tables/MedalenhanceCsvData.h"
#include "data/tables/StarWeightCsvData.h"
#include "data/tables/WingenhanceCsvData.h"

namespace sandbox {
namespace {

constexpr int32_t kUnlockCostConstant = 12;
constexpr int32_t kResetPriceConstant = 13;

// A row that is not found stays null through the cast, so callers test the result.
const ConstantCsvData* Constant(const RecordTable& table, int32_t id) {
  return static_cast<const ConstantCsvData*>(table.Find(RecordKey::Int(id)));
}

}  // namespace

GrowthFacts GrowthFacts::FromTables(const std::map<std::string, RecordTable>& tables) {
  GrowthFacts facts;
  ForEachRow<MedalenhanceCsvData>(tables.at("medalenhance"), [&](const MedalenhanceCsvData& row) {
    facts.medalLevels[{row.equipid, row.level}] = row.cost;
  });
  ForEachRow<WingenhanceCsvData>(tables.at("wingenhance"), [&](const WingenhanceCsvData& row) {
    facts.wingLevels[{row.equipid, row.level}] = row.cost;
  });
  ForEachRow<StarWeightCsvData>(tables.at("starweight"), [&](const StarWeightCsvData& row) {
    facts.stars[row.Id] = {row.UpCost, row.ResetCost};
  });
  ForEachRow<DeifyAttributeCsvData>(tables.at("deifyattribute"), [&](const DeifyAttributeCsvData& row) {
    facts.deifyAttributes.emplace_back(row.AttributeId, row.Base);
  });
  const RecordTable& constants = tables.at("constant");
  if (const ConstantCsvData* cost = Constant(constants, kUnlockCostConstant)) {
    // Text that does not convert gives an empty cost list.
    facts.deifyUnlockCost = DataHelper::TryTranStringToIntArrayArray(cost->content).value_or(Groups{});
  }
  if (const ConstantCsvData* price = Constant(constants, kResetPriceConstant)) {
    // from_chars writes only when it succeeds: "500" sets 500, while text that does not start with
    // a number keeps the default of 300.
    std::from_chars(price->content.data(), price->content.data() + price->content.size(), facts.deifyResetPrice);
  }
  return facts;
}

}  // namespace sandbox
