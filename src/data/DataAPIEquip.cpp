/*
 * Scores equipment and answers loadout, item and wing questions by scanning store lists. To score
 * a piece, its attributes go into a fresh map, each is weighted by its attribute row, and the sum
 * is rounded once at the end. InstallRules hands that score and the card checks to other classes
 * as callables, so it must run before they are needed. The loadout queries differ in what they
 * look at: some search all loadouts, others stop at the first in use.
 */
#include <algorithm>
#include <string>

#include "app/Debuger.h"
#include "data/AttributeRules.h"
#include "data/DataAPI.h"
#include "data/DataHelperCards.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/StatMath.h"
#include "data/records/EquipRecordBuilder.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/ItemSvrData.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/WingenhanceCsvData.h"

namespace {

// Ids whose values count as they are; every other id is a percentage in hundredths.
bool IsFlatScoreId(int32_t id) { return (id >= 1 && id <= 8) || id == 23 || id == 38 || id == 39 || id == 42; }

// Compares the slot values, which are equipment ids; the keys are positions and play no part.
bool HoldsPiece(const EquipTeamData& loadout, int32_t equipId) {
  return std::any_of(loadout.dicEquipPos.begin(), loadout.dicEquipPos.end(),
                     [equipId](const auto& slot) { return slot.second == equipId; });
}

}  // namespace

void DataAPI::InstallRules() {
  // The lambda turns the builder's reference into the pointer GetEquipScore takes, so its null
  // case does not arise on this path.
  EquipRecordBuilder::SetScoreRule([](const EquipSvrData& piece) { return GetEquipScore(&piece); });
  GlobalData::SetCardChecks(&DataHelper::IsMonthCard, &DataHelper::IsYearCard);
}

int32_t DataAPI::GetEquipScore(const EquipSvrData* equipSvrData) {
  if (equipSvrData == nullptr) return 0;
  AttributeMap map;
  // The map starts empty, so the player's other stats cannot leak into the score of this piece.
  AttributeRules::ApplyEquipPiece(map, *equipSvrData);
  return GetAttributeScore(map);
}

int32_t DataAPI::GetAttributeScore(const AttributeMap& attributes) {
  // Rounding happens once, on the total. Two shares of 0.4 make 0.8 and score 1, while rounding
  // each share first would give 0.
  return StatMath::Round(GetAttributeScoreSum(attributes));
}

float DataAPI::GetAttributeScoreSum(const AttributeMap& attributes) {
  float sum = 0.0f;
  for (const auto& [id, value] : attributes) {
    const auto* attribute = DataManager::Get<AttributeCsvData>(RecordKey::Int(id));
    if (attribute == nullptr) {
      Debuger::LogWarning("属性表缺少，不计评分：" + std::to_string(id));
      continue;
    }
    if (IsFlatScoreId(id)) {
      sum = sum + attribute->score * static_cast<float>(value);
    } else {
      // A value of 250 with weight 4 adds 2.5 * 4 = 10; as a flat id it would add 1000. Keep the
      // order of the float operations, since another order can change the last bits and tip a sum
      // that lies at a half.
      sum = sum + (static_cast<float>(value) / 100.0f) * attribute->score;
    }
  }
  return sum;
}

std::vector<int32_t> DataAPI::GetTeamEquipIds() {
  std::vector<int32_t> ids;
  const auto loadouts = DataManager::GetList<EquipTeamData>();
  if (!loadouts) return ids;
  for (const EquipTeamData* loadout : *loadouts) {
    for (const auto& [position, equipId] : loadout->dicEquipPos) {
      // The linear search keeps the ids in the order they are first met, which a set would not.
      if (std::find(ids.begin(), ids.end(), equipId) == ids.end()) ids.push_back(equipId);
    }
  }
  return ids;
}

bool DataAPI::IsEquipInTeam(int32_t equipId) {
  const std::vector<int32_t> ids = GetTeamEquipIds();
  return std::find(ids.begin(), ids.end(), equipId) != ids.end();
}

int32_t DataAPI::GetUseTeamEquip() {
  const auto loadouts = DataManager::GetList<EquipTeamData>();
  if (!loadouts) return 0;
  for (const EquipTeamData* loadout : *loadouts) {
    if (loadout->isUse) return loadout->Id;
  }
  return 0;
}

int32_t DataAPI::GetEquipTeamIndex(int32_t equipId) {
  int32_t index = -1;
  const auto loadouts = DataManager::GetList<EquipTeamData>();
  if (!loadouts) return index;
  for (const EquipTeamData* loadout : *loadouts) {
    // No early return: a later loadout overwrites the index, which is how the last match wins.
    if (HoldsPiece(*loadout, equipId)) index = loadout->Id;
  }
  return index;
}

EquipTeamData* DataAPI::GetEquipTeamData(int32_t equipId) {
  const auto loadouts = DataManager::GetList<EquipTeamData>();
  if (!loadouts) return nullptr;
  for (EquipTeamData* loadout : *loadouts) {
    // Decides at the first loadout in use, whether or not it holds the piece; further ones are not
    // searched.
    if (loadout->isUse) return HoldsPiece(*loadout, equipId) ? loadout : nullptr;
  }
  return nullptr;
}

ItemSvrData* DataAPI::GetCsvItemId(int32_t csvId) {
  const auto items = DataManager::GetList<ItemSvrData>();
  if (!items) return nullptr;
  for (ItemSvrData* item : *items) {
    if (item->CsvId == csvId) return item;
  }
  return nullptr;
}

int32_t DataAPI::GetCsvItemCount(int32_t csvId) {
  const ItemSvrData* item = GetCsvItemId(csvId);
  // Reads the one stack GetCsvItemId finds, so counts are not added up over several stacks.
  return item == nullptr ? 0 : item->Count;
}

std::map<int32_t, int32_t> DataAPI::GetWingQualityAttriList(int32_t equipId) {
  std::map<int32_t, int32_t> added;
  const auto rows = DataManager::GetList<WingenhanceCsvData>();
  if (!rows) return added;
  // Each level's list repeats the buffs of the levels below it and appends
  // the one the level adds.
  std::size_t known = 0;
  for (const WingenhanceCsvData* row : *rows) {
    // Counts on the wing's rows standing in ascending level order. With lists {10}, {10} and {10,
    // 20} at levels 1, 2 and 3 the result is 1 to 10 and 3 to 20; level 2 adds nothing and is
    // skipped. The size test also keeps the index below within the list.
    if (row->equipid != equipId || row->buffid.size() <= known) continue;
    added[row->level] = row->buffid[known];
    known = row->buffid.size();
  }
  return added;
}
