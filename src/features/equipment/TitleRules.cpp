/*
 * Works out what the title controls show, from the player's owned titles and the title, buff and
 * attribute tables. Rows are looked up by id, and a buff id without a row is skipped in both the
 * texts and the sums.
 */
#include "features/equipment/TitleRules.h"

#include <algorithm>
#include <limits>

#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/TitleCsvData.h"

namespace TitleRules {

std::vector<std::string> BuffTexts(const TitleCsvData& title) {
  std::vector<std::string> texts;
  for (const int32_t buffId : title.Buff) {
    const auto* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(buffId));
    // Leaves no gap: the texts of later buffs move up by one.
    if (!buff) continue;
    const auto* attribute = DataManager::Get<AttributeCsvData>(RecordKey::Int(buff->Type));
    texts.push_back(attribute ? attribute->Name + "+" +
                                    AttributeValueRules::ValueText(buff->Type, buff->lowerlimit, kTitleRowPercent)
                              : std::string());
  }
  return texts;
}

State StateOf(const UserInfoData& user, int32_t titleId) {
  const auto owned = user.dicTitle.find(titleId);
  if (owned == user.dicTitle.end()) return State::Unget;
  // The first part of a dicTitle entry is the worn flag; being in the map at all means owned.
  return owned->second.first ? State::Worn : State::Got;
}

std::map<int32_t, int32_t> Totals(const UserInfoData& user) {
  // Summed in 64 bits so that the limit is applied once at the end: 2000000000 + 2000000000 is
  // held as 4000000000 and comes out as 2147483647.
  std::map<int32_t, int64_t> sums;
  for (const auto& [titleId, entry] : user.dicTitle) {
    const auto* title = DataManager::Get<TitleCsvData>(RecordKey::Int(titleId));
    if (!title) continue;
    for (const int32_t buffId : title->Buff) {
      const auto* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(buffId));
      // A buff id listed twice, in one title or in two, counts twice.
      if (buff) sums[buff->Type] += buff->lowerlimit;
    }
  }
  std::map<int32_t, int32_t> totals;
  for (const auto& [attribute, sum] : sums) {
    totals[attribute] = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                                  std::numeric_limits<int32_t>::max()));
  }
  return totals;
}

}  // namespace TitleRules
