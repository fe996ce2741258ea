/*
 * Builds a fresh Fighter by copying another's battle stats one by one into a default-constructed
 * one. Whatever is not assigned here keeps its default, so a new stat that the simulation reads
 * has to be added to the list.
 */
#include "battle/core/DataHelperFighter.h"

#include "battle/core/Fighter.h"

namespace DataHelper {

Fighter CloneFighter(const Fighter& target) {
  Fighter copy;
  const FighterData& from = target.fighterData;
  // Taken from the maximum: a source at 300 of 1000 HP gives a copy at 1000 until the caller sets
  // curHp, as FightManager::ContinueExchange does.
  copy.curHp = from.Hp;
  copy.fighterState = eFighterState::Normal;
  FighterData& to = copy.fighterData;
  to.AddAtk = from.AddAtk;
  to.AddDef = from.AddDef;
  to.Atk = from.Atk;
  to.Crit = from.Crit;
  to.SetCritHurt(from.CritHurt());
  to.CritHurtRate = from.CritHurtRate;
  to.CritRate = from.CritRate;
  to.CritResist = from.CritResist;
  to.Damagedown = from.Damagedown;
  to.Damageup = from.Damageup;
  to.Def = from.Def;
  to.Doge = from.Doge;
  to.DogeRate = from.DogeRate;
  to.fighterType = from.fighterType;
  to.Hit = from.Hit;
  to.HitRate = from.HitRate;
  to.Hp = from.Hp;
  to.HPRecover = from.HPRecover;
  to.HpRecoverRate = from.HpRecoverRate;
  to.Id = from.Id;
  to.Level = from.Level;
  to.MonsterDiff = from.MonsterDiff;
  to.NegativeDef = from.NegativeDef;
  to.Resist = from.Resist;
  to.SkillPlayRate = from.SkillPlayRate;
  to.Skillrate = from.Skillrate;
  to.Skillelectric = from.Skillelectric;
  to.Skillblood = from.Skillblood;
  to.Skillburning = from.Skillburning;
  to.SkillId = from.SkillId;
  return copy;
}

}  // namespace DataHelper
