#pragma once

#include <cstdint>
#include <map>
#include <span>

#include "data/AttributeMap.h"
#include "data/OrderedMap.h"

class EquipSvrData;
class PetSvrData;
class SkinCsvData;

// The building blocks that the player's attribute map, another player's and
// the equipment score share, so each rule is written once. Each adds to the
// map it is given and reads only table rows (and the piece or pet passed in).
// Main thread only.
namespace AttributeRules {

// Adds the buff row's amount to the attribute it raises; ids of 0 or less
// mean "no buff", an id without a row is logged and skipped.
void ApplyBuff(AttributeMap& map, int32_t buffId);
void ApplyBuffs(AttributeMap& map, std::span<const int32_t> buffIds);

// One equipment piece: the contribution of its kind, its main attribute, its
// artifact and gem buffs and its enchantment.
void ApplyEquipPiece(AttributeMap& map, const EquipSvrData& piece);

// The suit's bonuses that count pieces placed.
void ApplySuit(AttributeMap& map, int32_t suitId, int32_t pieces);

// A fighting pet's base values, scaled by its loyalty and its fight position.
void ApplyFightPet(AttributeMap& map, int32_t position, const PetSvrData& pet);

void ApplyTitle(AttributeMap& map, int32_t titleId);

// The skin's deified buffs or its plain ones.
void ApplySkin(AttributeMap& map, const SkinCsvData& skin, bool deified);

// Alchemy or deify points: each id gets its points.
void AddPoints(AttributeMap& map, const OrderedMap<int32_t, int32_t>& points);

// The VIP level's experience, drop and coin rates.
void ApplyVip(AttributeMap& map, int32_t vipLevel);

// The player and deify rows' base values, the bonuses 30 to 32 of the map
// scaling Atk, Hp and Def. Nothing without a player row for the level.
void ApplyBase(AttributeMap& map, int32_t level, int32_t deifyLevel);

}  // namespace AttributeRules
