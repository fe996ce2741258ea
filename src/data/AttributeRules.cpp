/*
 * Turns table rows and server records into sums in one AttributeMap that the caller passes from
 * rule to rule. Buff ids from pieces, gems, titles and skins end in ApplyBuff, which looks up the
 * row and adds its amount; the other values are added directly. A missing table row is logged and
 * loses its own contribution, while the rest of the sum goes on. ApplyBase has to run after the
 * rules that can raise ids 30 to 32, because it reads those bonuses from the map at the moment of
 * the call.
 */
#include "data/AttributeRules.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/Debuger.h"
#include "data/DataAPI.h"
#include "data/DataHelperCells.h"
#include "data/DataHelperStats.h"
#include "data/DataManager.h"
#include "data/DataParseError.h"
#include "data/GlobalData.h"
#include "data/StatMath.h"
#include "data/records/EquipSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/DeifyCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/MedalenhanceCsvData.h"
#include "data/tables/PlayerCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/SuitCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "data/tables/VipCsvData.h"
#include "data/tables/WingenhanceCsvData.h"

namespace AttributeRules {
namespace {

// Values of the equip row's equiptype, which select the branches below.
constexpr int32_t kCommonEquip = 1;
constexpr int32_t kMagicItem = 2;
constexpr int32_t kMedal = 3;
constexpr int32_t kWing = 4;
constexpr int32_t kDeifyEquip = 5;
// Artifact buffs and gems count only on pieces of this quality.
constexpr int32_t kArtifactQuality = 6;
// From this strengthen level a piece adds its first advance attribute.
constexpr int32_t kAdvanceLevel = 12;

// Attribute ids: ApplyVip adds to the first three, and ApplyBase reads the last three back as
// bonuses.
constexpr int32_t kDropRateId = 9;
constexpr int32_t kCoinRateId = 10;
constexpr int32_t kExpRateId = 11;
constexpr int32_t kAtkBonusId = 30;
constexpr int32_t kHpBonusId = 31;
constexpr int32_t kDefBonusId = 32;

std::string PieceName(const EquipSvrData& piece) {
  return "装备 " + std::to_string(piece.Id) + "（表 " + std::to_string(piece.CsvId) + "）";
}

// The two kinds that add a recast value, can count gems and hold a single enchantment buff id.
bool HasMainAttribute(int32_t equipType) { return equipType == kCommonEquip || equipType == kDeifyEquip; }

// One branch runs per piece. A medal needs a level row even at level 0. A wing at level 0 falls
// through to the quality buffs; from level 1 on, the buffs of its level row take their place.
void ApplyKindContribution(AttributeMap& map, const EquipSvrData& piece, const EquipCsvData& row) {
  if (row.equiptype == kMedal) {
    const MedalenhanceCsvData* medal = DataAPI::GetMedalAttribute(piece.CsvId, piece.strengthLv);
    if (medal == nullptr) {
      Debuger::LogWarning("勋章强化表缺少等级 " + std::to_string(piece.strengthLv), PieceName(piece));
      return;
    }
    for (const auto& [type, value] : medal->effectVal()) map.Add(type, value);
  } else if (row.equiptype == kWing && piece.strengthLv > 0) {
    const WingenhanceCsvData* wing = DataAPI::GetWingAttribute(piece.CsvId, piece.strengthLv);
    if (wing == nullptr) {
      Debuger::LogWarning("翅膀强化表缺少等级 " + std::to_string(piece.strengthLv), PieceName(piece));
      return;
    }
    ApplyBuffs(map, wing->buffid);
  } else {
    ApplyBuffs(map, piece.qualityBuffId());
  }
}

void ApplyMainAttribute(AttributeMap& map, const EquipSvrData& piece, const EquipCsvData& row) {
  if (HasMainAttribute(row.equiptype)) {
    const int32_t level = piece.strengthLv;
    // The level indexes the ratio table, so both ends are checked first. A level past the end
    // loses only the recast value; the advance attribute below is still added.
    if (level < 0 || level >= static_cast<int32_t>(GlobalData::EquipStrengRatio.size())) {
      Debuger::LogError("强化等级超出强化系数表：" + std::to_string(level), PieceName(piece));
    } else {
      const float ratio = GlobalData::EquipStrengRatio[static_cast<std::size_t>(level)];
      // The product is rounded once, at the end: ratio 1.5 and recast value 200 add 300.
      const float value = ratio * static_cast<float>(piece.recastVal);
      map.Add(piece.recastId, StatMath::Round(value));
    }
    // Level 11 adds nothing here; level 12 and above add the same fixed amount. Only the first
    // group is read, as attribute id and then value.
    if (level >= kAdvanceLevel) {
      const auto& advance = row.advanceattribute;
      if (advance.empty() || advance.front().size() < 2) {
        Debuger::LogError("装备表进阶属性缺少数值", PieceName(piece));
      } else {
        map.Add(advance.front()[0], advance.front()[1]);
      }
    }
  } else if (row.equiptype == kWing) {
    // Unlike the wing's buffs, its Hp and Atk are looked up at level 0 too.
    const WingenhanceCsvData* wing = DataAPI::GetWingAttribute(row.Id, piece.strengthLv);
    if (wing == nullptr) {
      Debuger::LogWarning("翅膀强化表缺少等级 " + std::to_string(piece.strengthLv), PieceName(piece));
      return;
    }
    map.Add(1, wing->Hp);
    map.Add(2, wing->Atk);
  }
}

// A gem's item row holds its buff ids joined by ";".
void ApplyGem(AttributeMap& map, int32_t itemId) {
  if (itemId <= 0) return;  // an empty hole
  const ItemCsvData* item = DataManager::Get<ItemCsvData>(RecordKey::Int(itemId));
  if (item == nullptr) {
    Debuger::LogWarning("宝石没有物品表行：" + std::to_string(itemId));
    return;
  }
  std::string_view rest = item->arg2;
  // Each pass cuts off one id: "101;205" gives 101, then 205. A trailing ";" leaves nothing over
  // and ends the loop without an empty id.
  while (!rest.empty()) {
    const std::size_t cut = rest.find(';');
    const std::string_view part = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    // Caught per id, so an unreadable one is logged and those after it still count.
    try {
      ApplyBuff(map, DataHelper::ParseInt32(part));
    } catch (const DataParseError&) {
      Debuger::LogError("宝石 " + std::to_string(itemId) + " 的增益编号不是整数：" + std::string(part));
    }
  }
}

void ApplyArtifactAndGems(AttributeMap& map, const EquipSvrData& piece, const EquipCsvData& row) {
  // The quality must equal 6 exactly; a higher number is turned away like a lower one.
  if (!HasMainAttribute(row.equiptype) || piece.quality != kArtifactQuality) return;
  ApplyBuffs(map, piece.artifactBuffId());
  for (const auto& [hole, itemId] : piece.dicHole) ApplyGem(map, itemId);
}

// Common and deify pieces hold one buff id, magic items a list; medals and wings get nothing here.
void ApplyEnchantment(AttributeMap& map, const EquipSvrData& piece, const EquipCsvData& row) {
  if (HasMainAttribute(row.equiptype)) {
    ApplyBuff(map, piece.enchantVal);
  } else if (row.equiptype == kMagicItem) {
    ApplyBuffs(map, piece.enchantBuffId());
  }
}

}  // namespace

void ApplyBuff(AttributeMap& map, int32_t buffId) {
  if (buffId <= 0) return;
  const BuffCsvData* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(buffId));
  if (buff == nullptr) {
    Debuger::LogWarning("增益表缺少：" + std::to_string(buffId));
    return;
  }
  // Type is the attribute id. The amount is the row's lower limit, not a rolled value.
  map.Add(buff->Type, buff->lowerlimit);
}

void ApplyBuffs(AttributeMap& map, std::span<const int32_t> buffIds) {
  for (const int32_t buffId : buffIds) ApplyBuff(map, buffId);
}

// The order of the four calls is part of the result, since it decides which ids enter the map
// first. A piece without its equip row adds nothing, because its kind is read from that row.
void ApplyEquipPiece(AttributeMap& map, const EquipSvrData& piece) {
  const EquipCsvData* row = piece.EquipCsv;
  if (row == nullptr) {
    Debuger::LogWarning("装备没有装备表行，不计属性", PieceName(piece));
    return;
  }
  ApplyKindContribution(map, piece, *row);
  ApplyMainAttribute(map, piece, *row);
  ApplyArtifactAndGems(map, piece, *row);
  ApplyEnchantment(map, piece, *row);
}

void ApplySuit(AttributeMap& map, int32_t suitId, int32_t pieces) {
  const SuitCsvData* suit = DataManager::Get<SuitCsvData>(RecordKey::Int(suitId));
  if (suit == nullptr) {
    Debuger::LogWarning("套装表缺少：" + std::to_string(suitId));
    return;
  }
  // Tiers add up rather than replace each other: with tiers at 2, 4 and 6, five pieces earn those
  // at 2 and 4.
  for (const auto& [needed, attribute] : suit->dicActiveAttri) {
    if (pieces >= needed) map.Add(attribute.attributeId, attribute.value);
  }
}

void ApplyFightPet(AttributeMap& map, int32_t position, const PetSvrData& pet) {
  const std::array<int32_t, 8> base = DataHelper::GetPetAttribute(&pet);
  const float factor = GlobalData::GetPetLoyalVal(pet.iFidelityValue) * GlobalData::GetPetPosVal(position);
  // Element i belongs to attribute id i + 1, and each product is rounded by itself. Loyalty 0.5
  // and position 0.5 make the factor 0.25, so a base of 200 adds 50.
  for (std::size_t i = 0; i < base.size(); ++i) {
    const float value = factor * static_cast<float>(base[i]);
    map.Add(static_cast<int32_t>(i) + 1, StatMath::Round(value));
  }
}

void ApplyTitle(AttributeMap& map, int32_t titleId) {
  const TitleCsvData* title = DataManager::Get<TitleCsvData>(RecordKey::Int(titleId));
  if (title == nullptr) {
    Debuger::LogWarning("称号表缺少：" + std::to_string(titleId));
    return;
  }
  ApplyBuffs(map, title->Buff);
}

// One list or the other: a deified skin does not add its plain buffs as well.
void ApplySkin(AttributeMap& map, const SkinCsvData& skin, bool deified) {
  ApplyBuffs(map, deified ? skin.deifybuff : skin.bufflv);
}

void AddPoints(AttributeMap& map, const OrderedMap<int32_t, int32_t>& points) {
  for (const auto& [id, value] : points) map.Add(id, value);
}

void ApplyVip(AttributeMap& map, int32_t vipLevel) {
  const VipCsvData* vip = DataManager::Get<VipCsvData>(RecordKey::Int(vipLevel));
  if (vip == nullptr) {
    Debuger::LogWarning("特权表缺少等级：" + std::to_string(vipLevel));
    return;
  }
  // A rate of 0 is not added, so its id does not enter the map just to hold 0.
  if (vip->exprate > 0) map.Add(kExpRateId, vip->exprate);
  if (vip->droprate > 0) map.Add(kDropRateId, vip->droprate);
  if (vip->moneyrate > 0) map.Add(kCoinRateId, vip->moneyrate);
}

void ApplyBase(AttributeMap& map, int32_t level, int32_t deifyLevel) {
  const PlayerCsvData* player = DataManager::Get<PlayerCsvData>(RecordKey::Int(level));
  // Returning here drops the deify values too, even when their row exists.
  if (player == nullptr) {
    Debuger::LogWarning("玩家表缺少等级，不计基础属性：" + std::to_string(level));
    return;
  }
  BattleStatFields deify;
  if (deifyLevel > 0) {
    if (const DeifyCsvData* row = DataManager::Get<DeifyCsvData>(RecordKey::Int(deifyLevel))) {
      // Copies only the battle stats out of the row.
      deify = *row;
    } else {
      Debuger::LogWarning("封神表缺少等级，不计封神属性：" + std::to_string(deifyLevel));
    }
  }
  // The bonus is in ten-thousandths and scales only the rows' base values.
  const auto scaled = [&map](int32_t bonusId, int32_t base) {
    // A bonus of 1500 gives the factor 1.15, so a base of 2000 becomes 2300. An absent bonus reads
    // as 0 and leaves the factor at 1.
    const float factor = static_cast<float>(map.Get(bonusId)) / 10000.0f + 1.0f;
    return StatMath::Round(factor * static_cast<float>(base));
  };
  using StatMath::WrappingAdd;
  // Player and deify values are summed before scaling, so they are rounded together. Ids 4 to 8
  // have no bonus and go in unscaled.
  map.Add(1, scaled(kHpBonusId, WrappingAdd(player->Hp, deify.Hp)));
  map.Add(2, scaled(kAtkBonusId, WrappingAdd(player->Atk, deify.Atk)));
  map.Add(3, scaled(kDefBonusId, WrappingAdd(player->Def, deify.Def)));
  map.Add(4, WrappingAdd(player->Hit, deify.Hit));
  map.Add(5, WrappingAdd(player->Doge, deify.Doge));
  map.Add(6, WrappingAdd(player->Crit, deify.Crit));
  map.Add(7, WrappingAdd(player->Critdamage, deify.Critdamage));
  map.Add(8, WrappingAdd(player->Debuffresist, deify.Debuffresist));
}

}  // namespace AttributeRules
