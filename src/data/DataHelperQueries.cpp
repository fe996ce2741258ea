/*
 * Answers the windows' questions by scanning the store's lists in order, returning the first match
 * or a filtered list. The queries fetch their rows and records anew and keep nothing afterwards; a
 * missing list or record falls back to a plain result such as 0, -1, null or an empty list. The
 * bag check goes further: it joins a constant, the loadouts and the held pieces, and shows a tip
 * as a side effect.
 */
#include "data/DataHelperQueries.h"

#include <algorithm>
#include <any>
#include <map>
#include <optional>
#include <string>

#include "app/Debuger.h"
#include "app/IWindowManager.h"
#include "app/Localization.h"
#include "data/DataAPI.h"
#include "data/DataHelperCells.h"
#include "data/DataManager.h"
#include "data/DataParseError.h"
#include "data/GlobalData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/records/SkinSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/PlayerCsvData.h"
#include "data/tables/RandomEventCsvData.h"
#include "data/tables/SkinCsvData.h"

namespace DataHelper {
namespace {

constexpr int32_t kGemSubType = 2;
constexpr int32_t kBagCapacityConstant = 16;
constexpr int32_t kBagFullText = 10022;
constexpr int32_t kTenThousandText = 1;
constexpr int32_t kHundredMillionText = 2;

// The team is keyed by position, so finding a pet means walking the entries.
template <typename Team>
int32_t PositionOf(const Team& team, int32_t petId) {
  for (const auto& [position, id] : team) {
    if (id == petId) return position;
  }
  return -1;
}

// Both failures are logged and give an empty result, which keeps them apart from a real capacity
// of 0.
std::optional<int32_t> BagCapacity() {
  const auto* constant = DataManager::Get<ConstantCsvData>(RecordKey::Int(kBagCapacityConstant));
  if (constant == nullptr) {
    Debuger::LogError("常量表缺少装备背包容量（16），背包视为未满");
    return std::nullopt;
  }
  try {
    return ParseInt32(constant->content);
  } catch (const DataParseError&) {
    Debuger::LogError("装备背包容量不是整数，背包视为未满：" + constant->content);
    return std::nullopt;
  }
}

// Division drops the remainder: 99999 stays in full, 100000 becomes 10 with text 1, and 199999999
// becomes 1 with text 2. Negative values fall under the first test and are written in full.
template <typename Value>
std::string ShowValueOf(Value mathVal) {
  if (mathVal < 100000) return std::to_string(mathVal);
  if (mathVal < 100000000) return std::to_string(mathVal / 10000) + Localization::GetText(kTenThousandText, "万");
  return std::to_string(mathVal / 100000000) + Localization::GetText(kHundredMillionText, "亿");
}

}  // namespace

// 0 is also the result when the table is absent, and the state query then counts the feature as
// open from level 0.
int32_t GetSystemOpenLevel(int32_t type) {
  const auto rows = DataManager::GetList<PlayerCsvData>();
  if (!rows) return 0;
  for (const PlayerCsvData* row : *rows) {
    if (std::find(row->sysunlock.begin(), row->sysunlock.end(), type) != row->sysunlock.end()) return row->Id;
  }
  return 0;
}

// Without a user record the level is 0, so features with an open level above 0 stay closed.
bool GetSystemOpenState(int32_t type) {
  const auto* user = DataManager::Get<UserInfoData>();
  const int32_t level = user == nullptr ? 0 : user->level;
  return level >= GetSystemOpenLevel(type);
}

int32_t GetPetAdventurePos(int32_t petId) {
  const auto* team = DataManager::Get<PetTeamData>();
  return team == nullptr ? -1 : PositionOf(team->dicAdventureTeam, petId);
}

int32_t GetPetFightPos(int32_t petId) {
  const auto* team = DataManager::Get<PetTeamData>();
  return team == nullptr ? -1 : PositionOf(team->dicFightTeam, petId);
}

const RandomEventCsvData* GetEvent(int32_t Type, int32_t level) {
  const auto rows = DataManager::GetList<RandomEventCsvData>();
  if (!rows) return nullptr;
  for (const RandomEventCsvData* row : *rows) {
    if (row->Type == Type && (level == 0 || row->Level == level)) return row;
  }
  return nullptr;
}

std::vector<ItemSvrData*> GetDiaList() {
  std::vector<ItemSvrData*> gems;
  const auto items = DataManager::GetList<ItemSvrData>();
  if (!items) return gems;
  for (ItemSvrData* item : *items) {
    if (item->ItemCsv != nullptr && item->ItemCsv->subType == kGemSubType && item->Count > 0) gems.push_back(item);
  }
  return gems;
}

const SkinCsvData* GetSkinLevelCsv(int32_t SkinId, int32_t Level) {
  const int32_t level = Level == 0 ? 1 : Level;
  const auto rows = DataManager::GetList<SkinCsvData>();
  if (!rows) return nullptr;
  for (const SkinCsvData* row : *rows) {
    if (row->SkinId == SkinId && row->Level == level) return row;
  }
  return nullptr;
}

// Two passes share one list of skin ids. An owned skin 3 whose row is of level 2 adds that row and
// notes the 3, so the table pass skips the level 1 row of skin 3 and adds those of skins not yet
// noted.
std::vector<const SkinCsvData*> GetSkinShowList() {
  std::vector<const SkinCsvData*> list;
  std::vector<int32_t> shown;
  if (const auto owned = DataManager::GetList<SkinSvrData>()) {
    for (const SkinSvrData* skin : *owned) {
      // Without its level's row the skin still shows, at level 1, below.
      if (skin->SkinCsv == nullptr) {
        Debuger::LogWarning("皮肤没有皮肤表行：" + std::to_string(skin->Id));
        continue;
      }
      list.push_back(skin->SkinCsv);
      shown.push_back(skin->Id);
    }
  }
  if (const auto rows = DataManager::GetList<SkinCsvData>()) {
    for (const SkinCsvData* row : *rows) {
      if (row->Level != 1 || std::find(shown.begin(), shown.end(), row->SkinId) != shown.end()) continue;
      list.push_back(row);
      // Noted here too, so a second level 1 row of the same skin adds nothing.
      shown.push_back(row->SkinId);
    }
  }
  if (list.size() >= 2) {
    std::stable_sort(list.begin(), list.end(), [](const SkinCsvData* a, const SkinCsvData* b) {
      return GlobalData::CompareAscending(a->Id, b->Id) < 0;
    });
  }
  return list;
}

const SkinSvrData* GetWornSkin() {
  const auto owned = DataManager::GetList<SkinSvrData>();
  if (!owned) return nullptr;
  const auto worn = std::find_if(owned->begin(), owned->end(), [](const SkinSvrData* skin) { return skin->isWear; });
  return worn == owned->end() ? nullptr : *worn;
}

bool EquipFull() {
  const std::optional<int32_t> capacity = BagCapacity();
  if (!capacity) return false;
  // Pieces placed in a loadout take no bag room, so their ids are gathered first and left out of
  // the count.
  const std::vector<int32_t> placed = DataAPI::GetTeamEquipIds();
  int32_t loose = 0;
  if (const auto pieces = DataManager::GetList<EquipSvrData>()) {
    for (const EquipSvrData* piece : *pieces) {
      if (std::find(placed.begin(), placed.end(), piece->Id) == placed.end()) ++loose;
    }
  }
  // Reaching the capacity already counts as full: with a capacity of 50, 50 loose pieces bring the
  // tip.
  if (loose < *capacity) return false;
  // Shown on every call that finds the bag full, so a caller that polls this check repeats the
  // tip.
  WindowService().ShowTips(kBagFullText);
  return true;
}

std::string ShowValue(int32_t mathVal) { return ShowValueOf(mathVal); }
std::string ShowValue(int64_t mathVal) { return ShowValueOf(mathVal); }

}  // namespace DataHelper
