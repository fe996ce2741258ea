/*
 * Sums stat contributions into one AttributeMap, for the logged-in player from store records and
 * for another player from arguments alone. Both paths walk their sources (pieces, suits, fight
 * pets, buffs, titles, skin, alchemy and deify points, vip) and hand them to AttributeRules, which
 * adds to the map passed in; the level base comes last. The two public functions keep the same
 * call order, so a source added to one normally belongs at the same place in the other.
 */
#include <string>

#include "app/Debuger.h"
#include "data/AttributeRules.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/records/SkinSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/MedalenhanceCsvData.h"
#include "data/tables/WingenhanceCsvData.h"

namespace {

// Matches on the pair of level and equipment id by scanning the whole list, so with duplicate rows
// the first in table order wins. A table that is not loaded gives the same null as a missing row.
template <typename Row>
const Row* FindLevelRow(int32_t equipId, int32_t level) {
  const auto rows = DataManager::GetList<Row>();
  if (!rows) return nullptr;
  for (const Row* row : *rows) {
    if (row->level == level && row->equipid == equipId) return row;
  }
  return nullptr;
}

// Adds up every loadout marked in use, whereas GetUseTeamEquip stops at the first one. Two
// loadouts in use therefore both count.
void ApplyLoadouts(AttributeMap& map) {
  const auto loadouts = DataManager::GetList<EquipTeamData>();
  if (!loadouts) return;
  for (const EquipTeamData* loadout : *loadouts) {
    if (!loadout->isUse) continue;
    for (const auto& [position, equipId] : loadout->dicEquipPos) {
      const auto* piece = DataManager::Get<EquipSvrData>(RecordKey::Int(equipId));
      if (piece == nullptr) {
        Debuger::LogWarning("装备方案 " + std::to_string(loadout->Id) + " 的装备不存在：" + std::to_string(equipId));
        continue;
      }
      AttributeRules::ApplyEquipPiece(map, *piece);
    }
    // Piece counts come from the loadout record, not from the loop above, so a piece skipped there
    // as missing does not lower its suit's count.
    for (const auto& [suitId, pieces] : loadout->dicSuit) AttributeRules::ApplySuit(map, suitId, pieces);
  }
}

// The team maps positions to pet ids, so each pet has to be looked up; the position goes along
// because ApplyFightPet takes it as an input.
void ApplyFightTeam(AttributeMap& map) {
  const auto* team = DataManager::Get<PetTeamData>();
  if (team == nullptr) return;
  for (const auto& [position, petId] : team->dicFightTeam) {
    const auto* pet = DataManager::Get<PetSvrData>(RecordKey::Int(petId));
    if (pet == nullptr) {
      Debuger::LogWarning("出战宠物不存在：" + std::to_string(petId));
      continue;
    }
    AttributeRules::ApplyFightPet(map, position, *pet);
  }
}

// Only the first worn skin with a table row counts.
const SkinCsvData* WornSkin() {
  const auto skins = DataManager::GetList<SkinSvrData>();
  if (!skins) return nullptr;
  for (const SkinSvrData* skin : *skins) {
    // A worn skin without its table row is passed over and the scan goes on, so a later worn skin
    // can still count.
    if (skin->isWear && skin->SkinCsv != nullptr) return skin->SkinCsv;
  }
  return nullptr;
}

}  // namespace

const MedalenhanceCsvData* DataAPI::GetMedalAttribute(int32_t equipId, int32_t level) {
  return FindLevelRow<MedalenhanceCsvData>(equipId, level);
}

const WingenhanceCsvData* DataAPI::GetWingAttribute(int32_t equipId, int32_t level) {
  return FindLevelRow<WingenhanceCsvData>(equipId, level);
}

AttributeMap DataAPI::CalPlayerAttribute(std::span<const int32_t> listFightPetBuff) {
  AttributeMap map;
  const auto* user = DataManager::Get<UserInfoData>();
  ApplyLoadouts(map);
  ApplyFightTeam(map);
  AttributeRules::ApplyBuffs(map, listFightPetBuff);
  // Tested only after equipment, pets and buffs, because those do not need the player record.
  // Returning earlier would lose their share of the stats.
  if (user == nullptr) {
    Debuger::LogWarning("没有玩家记录，只计装备和宠物属性");
    return map;
  }
  for (const auto& [titleId, state] : user->dicTitle) AttributeRules::ApplyTitle(map, titleId);
  if (const SkinCsvData* skin = WornSkin()) {
    // Deify level 0 passes false and 1 or more passes true; a negative level matches neither
    // branch and adds no skin buffs.
    if (user->deifylevel == 0) {
      AttributeRules::ApplySkin(map, *skin, false);
    } else if (user->deifylevel >= 1) {
      AttributeRules::ApplySkin(map, *skin, true);
    }
  }
  AttributeRules::AddPoints(map, user->dicAlchemy());
  AttributeRules::AddPoints(map, user->dicDeify());
  AttributeRules::ApplyVip(map, user->viplv);
  AttributeRules::ApplyBase(map, user->level, user->deifylevel);
  return map;
}

AttributeMap DataAPI::CalRankPlayerAttribute(int32_t level, int32_t deifyLv, int32_t viplv,
                                             std::span<const int32_t> listTitle,
                                             const OrderedMap<int32_t, EquipSvrData>& dicEquip,
                                             const OrderedMap<int32_t, PetSvrData>& dicPet, const SkinCsvData* skin,
                                             const OrderedMap<int32_t, int32_t>& dicAlchemy,
                                             const OrderedMap<int32_t, int32_t>& dicDeify,
                                             std::span<const int32_t> listFightPetBuff) {
  AttributeMap map;
  // Suit id to pieces worn, in the order the suits first appear.
  AttributeMap suitCounts;
  for (const auto& [position, piece] : dicEquip) {
    // The map holds whole piece records instead of ids, so unlike ApplyLoadouts there is no store
    // lookup that could miss.
    AttributeRules::ApplyEquipPiece(map, piece);
    // AttributeMap serves as a counter here: three pieces of suit 12 and one of suit 15 end as 12
    // to 3 and 15 to 1. Pieces without a table row or with no positive suit id are left out.
    if (piece.EquipCsv != nullptr && piece.EquipCsv->suitId > 0) suitCounts.Add(piece.EquipCsv->suitId, 1);
  }
  // Has to wait until the loop above is done, since ApplySuit needs the final number of pieces of
  // each suit.
  for (const auto& [suitId, pieces] : suitCounts) AttributeRules::ApplySuit(map, suitId, pieces);
  for (const auto& [position, pet] : dicPet) AttributeRules::ApplyFightPet(map, position, pet);
  AttributeRules::ApplyBuffs(map, listFightPetBuff);
  for (const int32_t titleId : listTitle) AttributeRules::ApplyTitle(map, titleId);
  if (skin != nullptr) AttributeRules::ApplySkin(map, *skin, deifyLv != 0);
  AttributeRules::AddPoints(map, dicAlchemy);
  AttributeRules::AddPoints(map, dicDeify);
  AttributeRules::ApplyVip(map, viplv);
  AttributeRules::ApplyBase(map, level, deifyLv);
  return map;
}
