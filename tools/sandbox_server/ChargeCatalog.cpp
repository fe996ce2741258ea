/*
 * Gathers the recharge tables into ordered maps once, then answers lookups from them. Offers from
 * four tables share one map, keyed by call id and row id, so equal row ids in different tables do
 * not collide.
 */
#include "ChargeCatalog.h"

#include "SampleTables.h"
#include "data/RecordTable.h"
#include "data/tables/BowlCsvData.h"
#include "data/tables/ChargeCardCsvData.h"
#include "data/tables/ChargePackCsvData.h"
#include "data/tables/ChargeShopCsvData.h"
#include "data/tables/VipCsvData.h"

namespace sandbox {

ChargeCatalog ChargeCatalog::FromTables(const std::map<std::string, RecordTable>& tables) {
  ChargeCatalog catalog;
  const auto add = [&catalog](ChargeOfferFacts facts) {
    catalog.offers_[{facts.callId, facts.id}] = std::move(facts);
  };
  ForEachRow<ChargeShopCsvData>(tables.at("chargeshop"), [&](const ChargeShopCsvData& row) {
    add({1, row.Id, row.productId, row.Price, row.Diamond, row.Double == 1, {}, 0});
  });
  // Both pack tables share a row type; their call ids tell them apart.
  for (const auto& [name, callId] : {std::pair{"chargepackage", 2}, std::pair{"chargepackageIndefinite", 3}}) {
    // The init capture is needed because lambdas could not capture a structured binding before
    // C++20.
    ForEachRow<ChargePackCsvData>(tables.at(name), [&, callId = callId](const ChargePackCsvData& row) {
      add({callId, row.Id, row.productId, row.Price, 0, false, row.gift, 0});
    });
  }
  ForEachRow<ChargeCardCsvData>(tables.at("chargecard"), [&](const ChargeCardCsvData& row) {
    add({4, row.Id, row.productId, row.Price, row.Dia, false, row.gift, row.Time});
  });
  ForEachRow<VipCsvData>(tables.at("vipconfig"),
                         [&](const VipCsvData& row) { catalog.vip_[row.Id] = {row.vipExp, row.vipGift}; });
  ForEachRow<BowlCsvData>(tables.at("treasureBowl"),
                          [&](const BowlCsvData& row) { catalog.basin_[row.Id] = {row.Cost, row.lower, row.upper}; });
  return catalog;
}

const ChargeOfferFacts* ChargeCatalog::Offer(int32_t callId, int32_t shopId) const {
  const auto found = offers_.find({callId, shopId});
  return found == offers_.end() ? nullptr : &found->second;
}

std::vector<std::vector<int32_t>> ChargeCatalog::VipGift(int32_t level) const {
  const auto found = vip_.find(level);
  return found == vip_.end() ? std::vector<std::vector<int32_t>>{} : found->second.second;
}

// Each row holds only its own step, so the steps are summed in ascending level order. With steps
// 0, 100 and 200 for levels 0 to 2, a total of 250 passes 0 and 100 but not 300, giving level 1.
int32_t ChargeCatalog::VipLevelFor(int64_t vipExp) const {
  int32_t level = 0;
  int64_t needed = 0;
  for (const auto& [id, row] : vip_) {
    needed += row.first;
    if (vipExp < needed) break;
    level = id;
  }
  return level;
}

const BasinRoll* ChargeCatalog::Basin(int32_t use) const {
  if (basin_.empty() || use < 1) return nullptr;
  const auto found = basin_.find(use);
  // Any use without a row takes the last one: with rows 1 to 7, use 9 gets row 7.
  return found == basin_.end() ? &basin_.rbegin()->second : &found->second;
}

}  // namespace sandbox
