/*
 * Turns the bonus tables into lookup maps and works out from them what a role's fights pay extra.
 * RateFacts::Read stops at the first table that fails, so a caller gets either a full set of maps
 * or an error. RatesOf then walks the sources of one role, resolves their buff ids through the
 * shared buffs map and adds the results up in Sum. Raised applies one such rate to one amount.
 */
#include "RoleRates.h"

#include <algorithm>
#include <limits>

#include "RoleBook.h"
#include "RolePanels.h"
#include "SampleTables.h"
#include "data/tables/ActivityBuffCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "data/tables/VipCsvData.h"

namespace sandbox {
namespace {

constexpr int32_t kDropRateId = 9;
constexpr int32_t kCoinRateId = 10;
constexpr int32_t kExpRateId = 11;
// The buff table is split over numbered files.
constexpr int kBuffTableParts = 5;
constexpr int64_t kWhole = 10000;

// Summed wide, so that many bonuses of a role cannot wrap; cut back to 32
// bits at the end.
struct Sum {
  int64_t drop = 0;
  int64_t coin = 0;
  int64_t exp = 0;

  void Add(const RoleRates& rates) {
    drop += rates.drop;
    coin += rates.coin;
    exp += rates.exp;
  }
  void AddBuffs(const RateFacts& facts, const std::vector<int32_t>& buffIds) {
    // An id without an entry in the map is passed over, which is how buffs on other attributes
    // drop out. An id listed twice, or given by two sources, counts twice.
    for (const int32_t buffId : buffIds) {
      const auto buff = facts.buffs.find(buffId);
      if (buff != facts.buffs.end()) Add(buff->second);
    }
  }
  [[nodiscard]] RoleRates Rates() const {
    // Clamping keeps the sign: a sum of 3000000000 becomes 2147483647, where a plain cast would
    // turn it negative.
    const auto cut = [](int64_t value) {
      return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
    };
    return {cut(drop), cut(coin), cut(exp)};
  }
};

}  // namespace

platform::Result<RateFacts> RateFacts::Read(const std::filesystem::path& folder, const std::string& key) {
  using Result = platform::Result<RateFacts>;
  RateFacts facts;
  auto vip = ReadSampleTable(folder, "vipconfig", key);
  if (!vip) return Result::Fail(vip.Error());
  ForEachRow<VipCsvData>(vip.Value(), [&](const VipCsvData& row) {
    facts.vip[row.Id] = {std::max(0, row.droprate), std::max(0, row.moneyrate), std::max(0, row.exprate)};
  });
  for (int part = 1; part <= kBuffTableParts; ++part) {
    auto table = ReadSampleTable(folder, "buff" + std::to_string(part), key);
    if (!table) return Result::Fail(table.Error());
    ForEachRow<BuffCsvData>(table.Value(), [&](const BuffCsvData& row) {
      RoleRates rates;
      if (row.Type == kDropRateId) rates.drop = row.lowerlimit;
      if (row.Type == kCoinRateId) rates.coin = row.lowerlimit;
      if (row.Type == kExpRateId) rates.exp = row.lowerlimit;
      // A row of another type, or one with a limit of 0, leaves the rates at their defaults and is
      // not stored; the sum is the same as if it added 0. A negative limit is stored and lowers
      // the sum.
      if (rates != RoleRates {}) facts.buffs[row.Id] = rates;
    });
  }
  auto titles = ReadSampleTable(folder, "title", key);
  if (!titles) return Result::Fail(titles.Error());
  ForEachRow<TitleCsvData>(titles.Value(), [&](const TitleCsvData& row) { facts.titleBuffs[row.Id] = row.Buff; });
  auto skins = ReadSampleTable(folder, "skin", key);
  if (!skins) return Result::Fail(skins.Error());
  ForEachRow<SkinCsvData>(skins.Value(), [&](const SkinCsvData& row) {
    // Keyed by the pair, because RatesOf looks a skin up with the role's own entry of skin id and
    // level.
    facts.skinBuffs[{row.SkinId, row.Level}] = {row.bufflv, row.deifybuff};
  });
  auto activities = ReadSampleTable(folder, "activitiesbuff", key);
  if (!activities) return Result::Fail(activities.Error());
  ForEachRow<ActivityBuffCsvData>(activities.Value(),
                                  [&](const ActivityBuffCsvData& row) { facts.activityBuffs[row.Id] = row.buffId; });
  return Result::Ok(std::move(facts));
}

RoleRates RatesOf(const RateFacts& facts, const PanelCatalog& panels, const Role& role, int64_t now) {
  Sum sum;
  if (const auto vip = facts.vip.find(role.vipLevel); vip != facts.vip.end()) sum.Add(vip->second);
  // Every title owned counts, worn or not, as in the attribute panel.
  for (const auto& [titleId, title] : role.panels.titles) {
    if (const auto buffs = facts.titleBuffs.find(titleId); buffs != facts.titleBuffs.end()) {
      sum.AddBuffs(facts, buffs->second);
    }
  }
  const auto worn = role.character.skins.find(role.character.wornSkin);
  if (worn != role.character.skins.end()) {
    if (const auto skin = facts.skinBuffs.find(*worn); skin != facts.skinBuffs.end()) {
      // The deified list replaces the plain one; the two are not added together.
      sum.AddBuffs(facts, role.deify.level > 0 ? skin->second.deified : skin->second.plain);
    }
  }
  for (const auto& [buffId, buff] : role.buffs) {
    // Either condition is enough: a buff with uses left counts even when its end has passed, and
    // one whose end equals now no longer runs on time alone.
    if (buff.times > 0 || buff.expire > now) sum.AddBuffs(facts, {buffId});
  }
  if (const auto activity = facts.activityBuffs.find(panels.activity); activity != facts.activityBuffs.end()) {
    sum.AddBuffs(facts, activity->second);
  }
  return sum.Rates();
}

int32_t Raised(int64_t amount, int64_t rate) {
  if (amount <= 0 || rate <= -kWhole) return 0;
  // Past this the product could overflow, and the count stops at the top
  // anyway.
  constexpr int64_t kTop = std::numeric_limits<int32_t>::max();
  // Both factors are capped at 2147483647, so their product stays below 2^62. For example, an
  // amount of 150 at a rate of 2500 gives 150 * 12500 / 10000 = 187.5, which is cut to 187.
  const int64_t factor = std::min<int64_t>(kWhole + rate, kTop);
  const int64_t base = std::min(amount, kTop);
  return static_cast<int32_t>(std::min(base * factor / kWhole, kTop));
}

}  // namespace sandbox
