/*
 * Checks the arithmetic of a blow and its effect on HP, mostly through tables of named cases.
 * CalHurtVal compares a hit number with the hit chance, then a critical number with the critical
 * chance, and scales the damage by a spread number; the resulting FightHurtData is what Hurt
 * applies to a fighter. Most cases pass the three numbers in directly, which needs no random
 * source. The tests about draws install a ScriptedSource first, and its leftover and overrun
 * counts show how many numbers were taken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/core/BattleMath.h"
#include "battle/core/FightContext.h"
#include "battle/core/Fighter.h"
#include "battle/BattleTestSupport.h"

using battletest::MakeFighter;

namespace {

FightContext Scene(eFightScene scene, ePVEType kind = ePVEType::Adventure, bool month = false, bool year = false) {
  FightContext context;
  context.FightScene = scene;
  context.pVEType = kind;
  context.monthCard = month;
  context.yearCard = year;
  return context;
}

// How far to either side of an expected chance the tests probe. Floats just below 1 lie about 6e-8
// apart, so rounding cannot cross this margin, while a chance that is off by more than 0.00001 is
// still noticed.
constexpr float kMargin = 1e-5f;

struct HitCase {
  const char* name;
  int32_t hit, hitRate, doge, dogeRate;
  eFightScene scene;
  float chance;  // NaN: every blow misses
};

// A blow lands when the hit number is below the chance, so each case probes just under and just
// over it. Rates count in ten-thousandths: a chance of 0.75 with hitRate 1000 and dogeRate 2000
// becomes 0.75 + 0.1 - 0.2 = 0.65. The arena then lifts that to its floor of 0.7, while the upper
// limit of 0.95 is the same in both scenes.
TEST(HitChance, IsLimitedToTheRangeWithTheArenaFloor) {
  const HitCase cases[] = {
      {"far above is capped", 1000, 0, 200, 0, eFightScene::PVE, 0.95f},
      {"capped in the arena too", 1000, 0, 200, 0, eFightScene::PVP, 0.95f},
      {"far below is raised", 100, 0, 300, 0, eFightScene::PVE, 0.1f},
      {"the arena raises to 0.7", 100, 0, 300, 0, eFightScene::PVP, 0.7f},
      {"inside the range", 1000, 0, 750, 0, eFightScene::PVE, 0.75f},
      {"the arena keeps a chance above its floor", 1000, 0, 750, 0, eFightScene::PVP, 0.75f},
      {"rates move the chance", 1000, 1000, 750, 2000, eFightScene::PVE, 0.65f},
      {"the arena floor under rates", 1000, 1000, 750, 2000, eFightScene::PVP, 0.7f},
      {"no accuracy against evasion", 0, 0, 100, 0, eFightScene::PVE, 0.1f},
      {"no accuracy against evasion in the arena", 0, 0, 100, 0, eFightScene::PVP, 0.7f},
      {"no accuracy against no evasion", 0, 0, 0, 0, eFightScene::PVE, NAN},
      {"no accuracy against no evasion in the arena", 0, 0, 0, 0, eFightScene::PVP, NAN},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fighter attacker = MakeFighter(eFighterType::Player, 1000, 100, 0);
    attacker.fighterData.Hit = c.hit;
    attacker.fighterData.HitRate = c.hitRate;
    Fighter target = MakeFighter(eFighterType::Monster, 1000, 100, 0);
    target.fighterData.Doge = c.doge;
    target.fighterData.DogeRate = c.dogeRate;
    const FightContext context = Scene(c.scene);
    // With accuracy and evasion both 0 the chance is not a number, and the limits do not turn it
    // into one, not even the arena floor. NaN equals nothing, itself included, hence isnan. The
    // hit number 0.0 is the most favourable there is, so if it misses, every other one does too.
    if (std::isnan(c.chance)) {
      EXPECT_EQ(attacker.CalHurtVal(target, 0.0f, 0.5f, 1.0f, context).hurtType, eHurtType::Doge);
      continue;
    }
    EXPECT_NE(attacker.CalHurtVal(target, c.chance - kMargin, 0.5f, 1.0f, context).hurtType, eHurtType::Doge);
    EXPECT_EQ(attacker.CalHurtVal(target, c.chance + kMargin, 0.5f, 1.0f, context).hurtType, eHurtType::Doge);
  }
}

struct CritCase {
  const char* name;
  int32_t critRate, crit, level, critResist;
  float chance;
};

// The chance is 0.01, plus critRate in ten-thousandths, plus crit / level in thousandths, minus
// critResist, limited to 0 to 0.8. For crit 5999 at level 60 the whole-number division gives 99,
// so 0.099 + 0.01 = 0.109. Without truncation it would be about 0.10998, far outside kMargin. A
// critResist of 1 counts as a full 1.0: 0.5 + 0.109 - 1 is negative and becomes 0.
TEST(CritChance, IsLimitedToZeroToEightTenths) {
  const CritCase cases[] = {
      {"strength over level, truncated", 0, 5999, 60, 0, 0.109f},
      {"level 0 gives no strength term", 0, 5999, 0, 0, 0.01f},
      {"rate adds", 2000, 0, 10, 0, 0.21f},
      {"capped", 9000, 0, 10, 0, 0.8f},
      {"a resistance of 1 takes a whole 1.0", 5000, 5999, 60, 1, 0.0f},
  };
  for (const CritCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fighter attacker = MakeFighter(eFighterType::Player, 1000, 100, 0);
    attacker.fighterData.CritRate = c.critRate;
    attacker.fighterData.Crit = c.crit;
    attacker.fighterData.Level = c.level;
    Fighter target = MakeFighter(eFighterType::Monster, 1000, 100, 0);
    target.fighterData.CritResist = c.critResist;
    const FightContext context = Scene(eFightScene::PVE);
    // For a chance of 0 the lower probe would be negative, a number no draw can give, so only the
    // upper side is checked.
    if (c.chance > 0) {
      EXPECT_EQ(attacker.CalHurtVal(target, 0.0f, c.chance - kMargin, 1.0f, context).hurtType, eHurtType::Crite);
    }
    EXPECT_EQ(attacker.CalHurtVal(target, 0.0f, c.chance + kMargin, 1.0f, context).hurtType, eHurtType::General);
  }
}

struct DamageCase {
  const char* name;
  int32_t atk, def, critHurt, damageup, damagedown;
  // The base chance of 0.01 lies above 0 and the cap of 0.8 below 0.9, so these two values settle
  // the matter in each case.
  float crit;  // 0: the blow is critical; 0.9: it is not
  float spread;
  FightContext context;
  eFighterType targetType;
  int32_t expected;
};

// The order of steps shows in the results. The minimum of 1 applies to the base damage, before the
// reduction, so a blow can still come out as 0 or negative: 100 * (1 + 0 - 2) = -100. Rounding
// comes last, after the arena's division by ten.
TEST(BlowDamage, FollowsTheFormulaInOrder) {
  const auto pve = Scene(eFightScene::PVE);
  const auto pvp = Scene(eFightScene::PVP);
  // Some cases traced: 133.33 * 1.1 = 146.67 gives 147. Damage up 5000 and down 2500 give 100 * (1
  // + 0.5 - 0.25) = 125. Critical damage 330000 is read as 300000; uncapped it would give a
  // multiplier of 11.5 and 1150. In the arena the multiplier stops at 2, so 100 * 2 / 10 = 20.
  // Each card adds a half against a demon scene's monster: 150 with one, 200 with both.
  const DamageCase cases[] = {
      // base = a * a / (a + d): 200 * 200 / 300 = 133.33
      {"plain", 200, 100, 0, 0, 0, 0.9f, 1.0f, pve, eFighterType::Monster, 133},
      {"lowest spread", 200, 100, 0, 0, 0, 0.9f, 0.9f, pve, eFighterType::Monster, 120},
      {"highest spread", 200, 100, 0, 0, 0, 0.9f, 1.1f, pve, eFighterType::Monster, 147},
      // 300000 / 33000 + 0.5 = 9.59, multiplier 10.59
      {"critical damage is read capped", 100, 0, 330000, 0, 0, 0.0f, 1.0f, pve, eFighterType::Monster, 1059},
      {"the arena caps the critical multiplier at 2", 100, 0, 330000, 0, 0, 0.0f, 1.0f, pvp, eFighterType::Monster, 20},
      {"no attack still deals 1", 0, 100, 0, 0, 0, 0.9f, 1.0f, pve, eFighterType::Monster, 1},
      {"damage up and down", 100, 0, 0, 5000, 2500, 0.9f, 1.0f, pve, eFighterType::Monster, 125},
      {"reduction equal to the bonus plus 1 cancels", 100, 0, 0, 0, 10000, 0.9f, 1.0f, pve, eFighterType::Monster, 0},
      {"reduction beyond it turns negative", 100, 0, 0, 0, 20000, 0.9f, 1.0f, pve, eFighterType::Monster, -100},
      {"arena 14 is 1.4", 14, 0, 0, 0, 0, 0.9f, 1.0f, pvp, eFighterType::Monster, 1},
      {"arena 25 is 2.5, to even", 25, 0, 0, 0, 0, 0.9f, 1.0f, pvp, eFighterType::Monster, 2},
      {"arena 35 is 3.5, to even", 35, 0, 0, 0, 0, 0.9f, 1.0f, pvp, eFighterType::Monster, 4},
      {"demon with both cards doubles", 100, 0, 0, 0, 0, 0.9f, 1.0f,
       Scene(eFightScene::PVE, ePVEType::Demon, true, true), eFighterType::Monster, 200},
      {"demon with one card", 100, 0, 0, 0, 0, 0.9f, 1.0f, Scene(eFightScene::PVE, ePVEType::Demon, true, false),
       eFighterType::Monster, 150},
      {"demon bonus not on the player", 100, 0, 0, 0, 0, 0.9f, 1.0f,
       Scene(eFightScene::PVE, ePVEType::Demon, true, true), eFighterType::Player, 100},
      {"a huge blow saturates", 2000000000, 0, 300000, 0, 0, 0.0f, 1.0f, pve, eFighterType::Monster,
       std::numeric_limits<int32_t>::max()},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fighter attacker = MakeFighter(eFighterType::Player, 1000, c.atk, 0);
    attacker.fighterData.SetCritHurt(c.critHurt);
    attacker.fighterData.Damageup = c.damageup;
    Fighter target = MakeFighter(c.targetType, 1000, 100, c.def);
    target.fighterData.Damagedown = c.damagedown;
    // The hit number 0.0 lies below even the lowest chance of 0.1, so the blow lands in every
    // case.
    EXPECT_EQ(attacker.CalHurtVal(target, 0.0f, c.crit, c.spread, c.context).HurtVal, c.expected);
  }
}

TEST(BlowDamage, AMissIsMinusOneOutsideTheArenaAndZeroInIt) {
  Fighter attacker = MakeFighter(eFighterType::Player, 1000, 100, 0);
  Fighter target = MakeFighter(eFighterType::Monster, 1000, 100, 0);
  // A hit number of 1.0 is above the cap of 0.95 and therefore misses whatever the fighters'
  // values are.
  const FightHurtData pve = attacker.CalHurtVal(target, 1.0f, 0.5f, 1.0f, Scene(eFightScene::PVE));
  const FightHurtData pvp = attacker.CalHurtVal(target, 1.0f, 0.5f, 1.0f, Scene(eFightScene::PVP));
  EXPECT_EQ(pve.hurtType, eHurtType::Doge);
  EXPECT_EQ(pve.HurtVal, -1);
  EXPECT_EQ(pvp.hurtType, eHurtType::Doge);
  EXPECT_EQ(pvp.HurtVal, 0);
}

// Three blows take seven draws: one for the miss, three for each hit. A miss that also drew the
// critical or the spread would shift all later numbers, and the following blows would come out
// wrong.
TEST(BlowDraws, AMissDrawsOnlyTheHitAndAHitDrawsAllThreeInOrder) {
  // Installed before the first blow, and the previous source returns when the test ends, so the
  // script cannot leak into other tests.
  battletest::RandomScope<battletest::ScriptedSource> random;
  Fighter attacker = MakeFighter(eFighterType::Player, 1000, 100, 0);
  Fighter target = MakeFighter(eFighterType::Monster, 1000, 100, 0);
  // The ends of the spread range are drawn too.
  random->Real(0.99f).Real(0.2f).Real(0.0f).Raw(0).Real(0.3f).Real(0.5f).Raw(0xFFFFFFFFu);
  const FightContext context = Scene(eFightScene::PVE);

  const FightHurtData miss = attacker.CalHurtVal(target, context);
  EXPECT_EQ(miss.hurtType, eHurtType::Doge);
  EXPECT_FLOAT_EQ(miss.hitRate, 0.99f);
  // These two were never drawn for a miss and keep their 0.
  EXPECT_EQ(miss.critRate, 0.0f);
  EXPECT_EQ(miss.hurtRate, 0.0f);

  const FightHurtData low = attacker.CalHurtVal(target, context);
  EXPECT_EQ(low.hurtType, eHurtType::Crite);
  EXPECT_FLOAT_EQ(low.hitRate, 0.2f);
  // The raw draw 0 gives the lower end of the spread, and the one with all bits set gives the
  // upper end, 1.1, in the third blow.
  EXPECT_FLOAT_EQ(low.hurtRate, 0.9f);
  // 100 * 0.9, times 1 + 0 + 0.5
  EXPECT_EQ(low.HurtVal, 135);

  const FightHurtData high = attacker.CalHurtVal(target, context);
  EXPECT_FLOAT_EQ(high.hurtRate, 1.1f);
  // The critical number 0.5 is above the base chance of 0.01, so this is a plain 100 * 1.1.
  EXPECT_EQ(high.HurtVal, 110);
  // Nothing left and no overruns together prove that exactly the scripted number of draws was
  // taken.
  EXPECT_EQ(random->Left(), 0u);
  EXPECT_EQ(random->overruns, 0);
}

TEST(BlowDamage, TheGivenNumbersGiveTheSameEventAsTheDrawnOnes) {
  battletest::RandomScope<battletest::ScriptedSource> random;
  // 0.005 is below the base chance of 0.01, so the compared blow is a critical one and the
  // comparison covers all three numbers.
  random->Blow(0.4f, 0.005f, 1.05f);
  Fighter attacker = MakeFighter(eFighterType::Player, 1000, 321, 0);
  attacker.fighterData.SetCritHurt(50000);
  Fighter target = MakeFighter(eFighterType::Monster, 1000, 100, 77);
  const FightContext context = Scene(eFightScene::PVE);
  const FightHurtData drawn = attacker.CalHurtVal(target, context);
  // In the result, hitRate, critRate and hurtRate hold the numbers drawn, not the chances they
  // were compared with. That is what allows a blow to be recalculated from its event.
  const FightHurtData given = attacker.CalHurtVal(target, drawn.hitRate, drawn.critRate, drawn.hurtRate, context);
  EXPECT_EQ(drawn.hurtType, given.hurtType);
  EXPECT_EQ(drawn.HurtVal, given.HurtVal);
}

// The script stays empty, so a single draw would already show up as an overrun at the end.
TEST(DotBase, IsTheBaseDamageAtLeastOneWithoutDraws) {
  battletest::RandomScope<battletest::ScriptedSource> random;
  Fighter caster = MakeFighter(eFighterType::Monster, 1000, 200, 0);
  Fighter holder = MakeFighter(eFighterType::Player, 1000, 100, 100);
  // 200 * 200 / (200 + 100) = 133.33, with neither a spread nor a critical applied.
  EXPECT_EQ(caster.CalBuffHurtVal(holder).HurtVal, 133);
  caster.fighterData.Atk = 0;
  EXPECT_EQ(caster.CalBuffHurtVal(holder).HurtVal, 1);
  // Attack raised by a half: 300 * 300 / 400.
  caster.fighterData.Atk = 200;
  caster.fighterData.AddAtk = 5000;
  EXPECT_EQ(caster.CalBuffHurtVal(holder).HurtVal, 225);
  EXPECT_EQ(random->overruns, 0);
}

struct HurtCase {
  const char* name;
  eFighterType type;
  eFighterState state;
  int64_t hp;
  eHurtType hurtType;
  int32_t value;
  int64_t expectedHp;
  int32_t expectedBossHurt;
};

// The tally takes the size of the blow, not the HP lost: 250 against 10 HP counts 250, while HP
// stops at 0. A heal ends at Hp, 900 + 500 giving 1000, but a negative blow has no such upper
// limit: 990 + 100 gives 1090. The state and the 0 HP check come before the tally, so an ignored
// blow leaves BossHurt alone too.
TEST(Hurt, AppliesEventsAsTheRulesSay) {
  const HurtCase cases[] = {
      {"a monster's tally counts the full blow", eFighterType::Monster, eFighterState::Normal, 10, eHurtType::General,
       250, 0, 250},
      {"criticals and ticks count too", eFighterType::Monster, eFighterState::Normal, 500, eHurtType::Dot, 30, 470, 30},
      {"the player keeps no tally", eFighterType::Player, eFighterState::Normal, 500, eHurtType::Crite, 30, 470, 0},
      {"a heal stops at Hp", eFighterType::Player, eFighterState::Normal, 900, eHurtType::Heal, 500, 1000, 0},
      {"a negative blow raises HP above Hp", eFighterType::Player, eFighterState::Normal, 990, eHurtType::General, -100,
       1090, 0},
      {"a miss changes nothing", eFighterType::Monster, eFighterState::Normal, 500, eHurtType::Doge, -1, 500, 0},
      {"nothing at 0 HP, not even the tally", eFighterType::Monster, eFighterState::Normal, 0, eHurtType::General, 50,
       0, 0},
      {"no heal at 0 HP", eFighterType::Player, eFighterState::Normal, 0, eHurtType::Heal, 50, 0, 0},
      {"an unbound fighter ignores blows", eFighterType::Monster, eFighterState::Iden, 500, eHurtType::General, 50, 500,
       0},
      {"an unbound fighter ignores heals", eFighterType::Player, eFighterState::Iden, 500, eHurtType::Heal, 50, 500, 0},
      {"an invincible fighter ignores blows", eFighterType::Monster, eFighterState::Invincible, 500,
       eHurtType::General, 50, 500, 0},
  };
  for (const HurtCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fighter fighter = MakeFighter(c.type, 1000, 100, 0);
    fighter.fighterState = c.state;
    // MakeFighter sets both Hp and curHp to 1000; only curHp is replaced here, so 1000 remains the
    // limit for heals.
    fighter.curHp = c.hp;
    FightHurtData hurt;
    hurt.hurtType = c.hurtType;
    hurt.HurtVal = c.value;
    // Hurt has to work without an attacker, since nullptr is passed in each case.
    fighter.Hurt(nullptr, hurt);
    EXPECT_EQ(fighter.curHp, c.expectedHp);
    EXPECT_EQ(fighter.BossHurt, c.expectedBossHurt);
  }
}

// Converting a float outside the int32 range, or NaN, is undefined in C++, so RoundToInt has to
// settle those inputs itself: 3e9 and -3e9 give the nearest limit, NaN gives 0. The arena cases
// above, 2.5 to 2 and 3.5 to 4, rest on the same rounding to even.
TEST(Rounding, HalvesGoToEvenAndOutOfRangeSaturates) {
  EXPECT_EQ(BattleMath::RoundToInt(2.5f), 2);
  EXPECT_EQ(BattleMath::RoundToInt(3.5f), 4);
  EXPECT_EQ(BattleMath::RoundToInt(-0.5f), 0);
  EXPECT_EQ(BattleMath::RoundToInt(-1.5f), -2);
  EXPECT_EQ(BattleMath::RoundToInt(3e9f), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(BattleMath::RoundToInt(-3e9f), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(BattleMath::RoundToInt(NAN), 0);
  EXPECT_EQ(BattleMath::DivOrZero(5999, 0), 0);
}

}  // namespace
