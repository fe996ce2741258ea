/*
 * Works out what one blow does and applies the result to a fighter's HP. Both CalHurtVal overloads
 * run the same Blow formula and differ only in where the three random numbers come from, so a blow
 * can be repeated from its recorded numbers. Calculating changes neither fighter; the
 * FightHurtData it returns takes effect when passed to Hurt, which updates curHp and BossHurt.
 * Hurt ignores an Iden fighter, the state SetFighterData leaves, so BlindElement has to follow
 * before events count.
 */
#include "battle/core/Fighter.h"

#include <charconv>
#include <string>

#include "app/Debuger.h"
#include "battle/core/BattleMath.h"
#include "battle/core/FightContext.h"
#include "engine/Random.h"

namespace {

constexpr float kMaxHitChance = 0.95f;
constexpr float kMinHitChance = 0.1f;
// The arena never lets a blow's chance fall below this.
constexpr float kMinPvpHitChance = 0.7f;
constexpr float kMaxCritChance = 0.8f;
constexpr float kCritHurtDivisor = 33000.0f;
constexpr float kMaxPvpCritMultiplier = 2.0f;
constexpr float kMinSpread = 0.9f;
constexpr float kMaxSpread = 1.1f;
constexpr float kPvpDamageDivisor = 10.0f;
constexpr float kCardDamageBonus = 0.5f;

// to_chars writes no terminating zero, so the string is built up to result.ptr. The shortest form
// of a float fits easily in 32 characters.
std::string FloatText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Where one blow's three numbers come from.
struct DrawnRolls {
  float Hit() { return engine::Random::Range(0.0f, 1.0f); }
  float Crit() { return engine::Random::Range(0.0f, 1.0f); }
  float Spread() { return engine::Random::Range(kMinSpread, kMaxSpread); }
};

// Offers the same three calls as DrawnRolls, so Blow needs no second version. Numbers Blow does
// not ask for, such as the critical one after a miss, are ignored.
struct GivenRolls {
  float hit;
  float crit;
  float spread;
  float Hit() const { return hit; }
  float Crit() const { return crit; }
  float Spread() const { return spread; }
};

// Effective attack or defence: the stat raised or lowered by its modifier.
float Effective(int32_t modifier, int32_t stat) { return (BattleMath::Rate(modifier) + 1.0f) * static_cast<float>(stat); }

// Defence reduces damage gradually and never subtracts from it: attack 100 gives 100 against
// defence 0, 50 against 100 and 25 against 300.
float BaseDamage(const FighterData& attacker, const FighterData& defender) {
  const float attack = Effective(attacker.AddAtk, attacker.Atk);
  const float defence = Effective(defender.AddDef, defender.Def);
  return attack * attack / (attack + defence);
}

// Rolls are requested in the order hit, critical, spread, and a miss requests only the first.
// Changing that order shifts which random number each later draw receives. logDemon affects the
// log alone, not the result.
template <typename Rolls>
FightHurtData Blow(const FighterData& a, const Fighter& targer, const FightContext& context, Rolls& rolls,
                   bool logDemon) {
  const FighterData& t = targer.fighterData;
  const bool pvp = context.IsPVP();
  FightHurtData hurt;
  hurt.hurtType = eHurtType::General;

  // The difference is taken in integers (wide, so no stat can overflow it);
  // a Hit of 0 gives an infinite or NaN ratio, as the rule intends.
  const float ratio = static_cast<float>(static_cast<int64_t>(a.Hit) - t.Doge) / static_cast<float>(a.Hit);
  // Equal Hit and Doge give 0.5 before the rates. Hit 100 against Doge 120 gives -0.2 + 0.5 = 0.3,
  // which the arena raises to 0.7.
  float hitChance = ratio + 0.5f + BattleMath::Rate(a.HitRate) - BattleMath::Rate(t.DogeRate);
  hitChance = BattleMath::ClampKeepNaN(hitChance, kMinHitChance, kMaxHitChance);
  if (pvp && hitChance < kMinPvpHitChance) hitChance = kMinPvpHitChance;

  float value = 0;
  hurt.hitRate = rolls.Hit();
  // Written as a negation so that a NaN chance, from Hit and Doge both 0, counts as a miss; a
  // plain greater-than test would let the blow land.
  if (!(hurt.hitRate <= hitChance)) {
    hurt.hurtType = eHurtType::Doge;
    // Recognise a miss by its hurtType, not by this value: the arena division below turns -1 into
    // -0.1, which rounds to 0.
    value = -1.0f;
  } else {
    // CritResist is subtracted unscaled: any positive resistance rules out
    // critical hits, as the rule is written.
    const float critStrength = static_cast<float>(BattleMath::DivOrZero(a.Crit, a.Level)) / 1000.0f;
    // Crit 5000 at Level 50 gives 100 / 1000 = 0.1, so with no CritRate or CritResist the chance
    // is 0.11.
    float critChance = BattleMath::Rate(a.CritRate) + (critStrength + 0.01f - static_cast<float>(t.CritResist));
    critChance = BattleMath::ClampKeepNaN(critChance, 0.0f, kMaxCritChance);
    hurt.critRate = rolls.Crit();
    float multiplier = 1.0f;
    if (hurt.critRate <= critChance) {
      hurt.hurtType = eHurtType::Crite;
      // CritHurt 33000 without CritHurtRate gives a bonus of 1.5 and a multiplier of 2.5, cut to 2
      // in the arena.
      const float bonus = static_cast<float>(a.CritHurt()) / kCritHurtDivisor + 0.5f + BattleMath::Rate(a.CritHurtRate);
      multiplier = 1.0f + bonus;
      if (pvp && multiplier > kMaxPvpCritMultiplier) multiplier = kMaxPvpCritMultiplier;
    }
    hurt.hurtRate = rolls.Spread();
    const float base = BaseDamage(a, t);
    // Not limited: a target's Damagedown far above the attacker's Damageup
    // makes the blow heal it, as the rule intends.
    const float damageFactor = (BattleMath::Rate(a.Damageup) + 1.0f) - BattleMath::Rate(t.Damagedown);
    // The minimum of 1 applies before the other factors, so a weak blow with damageFactor 0.3 can
    // still round to 0.
    value = multiplier * BattleMath::Max(hurt.hurtRate * base, 1.0f) * damageFactor;
  }

  if (pvp) value = value / kPvpDamageDivisor;
  if (context.FightScene == eFightScene::PVE && context.pVEType == ePVEType::Demon &&
      t.fighterType == eFighterType::Monster) {
    // The card bonuses add up: one card gives 1.5, both give 2.
    const float bonus = 1.0f + (context.monthCard ? kCardDamageBonus : 0.0f) + (context.yearCard ? kCardDamageBonus : 0.0f);
    value = value * bonus;
    if (logDemon) {
      const std::string text = FloatText(value);
      Debuger::Log("************攻击妖王最终伤害 " + text + " 加成后  " + text);
    }
  }
  hurt.HurtVal = BattleMath::RoundToInt(value);
  return hurt;
}

}  // namespace

void Fighter::SetFighterData() {
  fighterState = eFighterState::Iden;
  listBuff.clear();
  listDeBuff.clear();
}

void Fighter::BlindElement(FighterViewRef elelment) {
  fighterElelment = elelment;
  fighterState = eFighterState::Normal;
}

FightHurtData Fighter::CalHurtVal(const Fighter& targer, const FightContext& context) const {
  DrawnRolls rolls;
  return Blow(fighterData, targer, context, rolls, false);
}

// rate is the spread factor itself, not a stat in 1/10000, and is used without limiting it to the
// drawn range.
FightHurtData Fighter::CalHurtVal(const Fighter& targer, float hitrand, float critrand, float rate,
                                  const FightContext& context) const {
  GivenRolls rolls{hitrand, critrand, rate};
  return Blow(fighterData, targer, context, rolls, true);
}

// Nothing is drawn, so a tick cannot miss or be critical, and Damageup, Damagedown and the arena
// division play no part.
FightHurtData Fighter::CalBuffHurtVal(const Fighter& targer) const {
  FightHurtData hurt;
  hurt.hurtType = eHurtType::General;
  hurt.HurtVal = BattleMath::RoundToInt(BattleMath::Max(BaseDamage(fighterData, targer.fighterData), 1.0f));
  return hurt;
}

// The early return also stops heals, so a fighter at 0 HP cannot be revived through here.
void Fighter::Hurt(const Fighter* /*attacker*/, const FightHurtData& fightHurt) {
  if (curHp <= 0 || fighterState == eFighterState::Iden || fighterState == eFighterState::Invincible) return;
  switch (fightHurt.hurtType) {
    case eHurtType::General:
    case eHurtType::Crite:
    case eHurtType::Dot:
      // Saturates so that a long fight cannot wrap the total round to a negative number.
      if (fighterData.fighterType == eFighterType::Monster) BossHurt = BattleMath::SaturatingAdd(BossHurt, fightHurt.HurtVal);
      // No upper limit: a negative value raises the HP, even above Hp.
      curHp -= fightHurt.HurtVal;
      // With 30 HP left, a blow of 50 ends at 0, and the early return then ignores later events.
      if (curHp < 0) curHp = 0;
      break;
    case eHurtType::Heal:
      curHp += fightHurt.HurtVal;
      if (curHp > fighterData.Hp) curHp = fighterData.Hp;
      break;
    case eHurtType::Doge:
      break;
  }
}
