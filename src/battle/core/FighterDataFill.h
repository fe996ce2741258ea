#pragma once

#include "battle/core/FighterData.h"

class AttributeMap;
class GodSlainCsvData;
class MonsterCsvData;
class WorldBossCsvData;

// Fills stat blocks from where the stats come from: the attribute map of the
// player or of the arena opponent (attribute id to value), or a monster or
// boss row. Stats a source does not name stay as they are. Stateless.
namespace FighterDataFill {

// The attribute ids of the battle stats.
namespace AttributeId {
inline constexpr int32_t Hp = 1;
inline constexpr int32_t Atk = 2;
inline constexpr int32_t Def = 3;
inline constexpr int32_t Hit = 4;
inline constexpr int32_t Doge = 5;
inline constexpr int32_t Crit = 6;
inline constexpr int32_t CritHurt = 7;
inline constexpr int32_t NegativeDef = 8;
inline constexpr int32_t SkillPlayRate = 12;
inline constexpr int32_t Damageup = 14;
inline constexpr int32_t Damagedown = 15;
inline constexpr int32_t HpRecoverRate = 17;
inline constexpr int32_t Resist = 18;
inline constexpr int32_t CritRate = 19;
inline constexpr int32_t CritHurtRate = 20;
inline constexpr int32_t HitRate = 21;
inline constexpr int32_t DogeRate = 22;
inline constexpr int32_t HPRecover = 23;
inline constexpr int32_t Skillrate = 26;
inline constexpr int32_t Skillelectric = 27;
inline constexpr int32_t Skillblood = 28;
inline constexpr int32_t Skillburning = 29;
inline constexpr int32_t CritResist = 33;
inline constexpr int32_t Treasurefound = 34;
inline constexpr int32_t Reviveonce = 38;
}  // namespace AttributeId

// Every stat that has an attribute id; an id missing from the map reads 0.
// Id, type, level and skills are the caller's.
void FromAttributes(FighterData& data, const AttributeMap& attributes);

// A monster: Hp and Atk times the difficulty factor, rounded.
void FromMonster(FighterData& data, const MonsterCsvData& row, float difficultyRatio);
// The bosses, without a difficulty factor; the wild boss's id is its row id
// plus 8100.
void FromWorldBoss(FighterData& data, const WorldBossCsvData& row);
void FromGodSlain(FighterData& data, const GodSlainCsvData& row);

}  // namespace FighterDataFill
