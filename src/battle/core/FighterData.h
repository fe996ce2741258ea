#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/BattleEnums.h"

class SkinCsvData;

// A fighter's stat block. "Rate" stats are in units of 1/10000. A new block
// has every number 0 and no references. The skill list is shared between a
// fighter and its simulation copies and never changed by the battle. Owned by
// its Fighter; a plain value, main thread.
class FighterData {
 public:
  // Reading CritHurt never gives more than this.
  static constexpr int32_t kMaxCritHurt = 300000;

  // 1 for the player; the monster or world boss row id; the wild boss row id
  // + 8100; the arena opponent's role id.
  int32_t Id = 0;
  int32_t MonsterDiff = 0;
  eFighterType fighterType = eFighterType::None;
  // Shown for the arena opponent.
  std::string fightName;
  int32_t Level = 0;
  // The arena opponent's skin, for its view only.
  const SkinCsvData* SkinCsv = nullptr;
  int64_t Hp = 0;
  int32_t Atk = 0;
  int32_t Def = 0;
  int32_t Hit = 0;
  int32_t Doge = 0;
  // Critical strength; divided by Level, then by 1000.
  int32_t Crit = 0;
  // Resistance to debuffs, against the caster's Level squared.
  int32_t NegativeDef = 0;
  // Skill chance bonus, a rate (the chance; Skillrate below is the damage).
  int32_t SkillPlayRate = 0;
  // Flat HP regained at the start of each own turn.
  int32_t HPRecover = 0;
  int32_t Damageup = 0;
  int32_t Damagedown = 0;
  // HP regained at the start of each own turn, a rate of Hp.
  int32_t HpRecoverRate = 0;
  // Debuff resistance in percent.
  int32_t Resist = 0;
  int32_t CritRate = 0;
  int32_t CritHurtRate = 0;
  int32_t HitRate = 0;
  int32_t DogeRate = 0;
  // Skill damage bonus, a rate.
  int32_t Skillrate = 0;
  // Bonuses to damage over time of effect codes 8 and 7, and to life steal.
  int32_t Skillelectric = 0;
  int32_t Skillblood = 0;
  int32_t Skillburning = 0;
  // Subtracted from the attacker's critical chance as a whole number.
  int32_t CritResist = 0;
  int32_t Treasurefound = 0;
  int32_t Reviveonce = 0;
  // The fighter's own skills; absent for the player, whose skills are the
  // equipped ones.
  std::shared_ptr<const std::vector<int32_t>> SkillId;
  // A boss's final skill.
  int32_t MasterSkill = 0;
  // Current modifiers of Atk and Def from buffs and debuffs, rates.
  int32_t AddAtk = 0;
  int32_t AddDef = 0;

  // Critical damage, read as at most kMaxCritHurt.
  [[nodiscard]] int32_t CritHurt() const { return critHurt_ > kMaxCritHurt ? kMaxCritHurt : critHurt_; }
  void SetCritHurt(int32_t value) { critHurt_ = value; }
  // The value as stored, above the cap included.
  [[nodiscard]] int32_t StoredCritHurt() const { return critHurt_; }

 private:
  int32_t critHurt_ = 0;
};
