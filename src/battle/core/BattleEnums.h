#pragma once

#include <cstdint>

// The battle's enumerations. They travel as plain integers in every record,
// so each keeps its fixed value.

enum class eFightScene : int32_t { PVE = 1, PVP = 2 };

enum class ePVEType : int32_t { Adventure = 0, Dungeon = 1, Abyss = 2, Demon = 3, Treasure = 4, FieldBoss = 5 };

enum class eFighterType : int32_t { None = 0, Monster = 1, Player = 2 };

// Iden: built but not yet bound to a fight; it ignores every blow and heal,
// as an Invincible fighter does. Dizzy: stunned.
enum class eFighterState : int32_t { Iden = 0, Normal = 1, Dead = 2, Dizzy = 9, Invincible = 10 };

// Crite is a critical hit, Doge a miss.
enum class eHurtType : int32_t { General = 1, Crite = 2, Dot = 3, Heal = 4, Doge = 5 };

// The skill row's extrabuff: what a skill leaves behind besides its blows.
namespace SkillEffect {
inline constexpr int32_t AttackUp = 1;
inline constexpr int32_t AttackDown = 2;
inline constexpr int32_t DefenceUp = 3;
inline constexpr int32_t DefenceDown = 4;
inline constexpr int32_t Heal = 5;
inline constexpr int32_t LifeSteal = 6;
inline constexpr int32_t Burning = 7;
inline constexpr int32_t Electric = 8;
inline constexpr int32_t Bleed = 9;
inline constexpr int32_t Stun = 10;
}  // namespace SkillEffect
