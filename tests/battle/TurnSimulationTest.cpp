/*
 * Scripts the random draws a fighter's turn will take, runs that turn through SimCheckState and
 * compares the returned record and the fighters' remaining state with values worked out by hand.
 * Skills are rows a test adds to the book, whose context carries them into the turn. Draws are
 * consumed in a fixed order, skill choice, index, blows, resistance, so they have to be queued
 * before the turn runs. Both fighters keep HP, buffs and stats between the turns of one test,
 * which the multi-turn cases rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleTestSupport.h"

namespace {

using battletest::MakeFighter;
using battletest::ScriptedSource;

// With these stats a plain blow of the player deals 200 * 200 / 300 = 133 and one of the monster
// 100 * 100 / 200 = 50. GoogleTest builds a new fixture for each test, so changed fighters do not
// leak into the next one.
class TurnSimulation : public ::testing::Test {
 protected:
  TurnSimulation()
      : player_(MakeFighter(eFighterType::Player, 1000, 200, 100)),
        monster_(MakeFighter(eFighterType::Monster, 1000, 100, 100)) {}

  // A plain attack of the player with fresh draws: choice, hit, crit, spread.
  void ScriptPlainTurn() { random_->Real(0.99f).Blow(0.5f, 0.5f, 1.0f); }

  FighterBehavior PlayerTurn(int32_t round) { return player_.SimCheckState(monster_, round, book_.Context()); }

  // A draw left over means the turn skipped a step the test expected, an overrun that it took more
  // than was scripted. Either can happen while the HP values still match.
  void ExpectAllDrawsUsed() {
    EXPECT_EQ(random_->Left(), 0u);
    EXPECT_EQ(random_->overruns, 0);
  }

  battletest::RandomScope<ScriptedSource> random_;
  battletest::SkillBook book_;
  Fighter player_;
  Fighter monster_;
};

// The count goes down before the fighter acts, so a duration of 2 costs one turn and a duration of
// 1 none, although the state reads Dizzy right after the stun is applied. A duration of 0 does not
// run out within the three turns tried.
TEST_F(TurnSimulation, AStunSkipsOneActionLessThanItsDuration) {
  struct Case {
    int32_t bufftime;
    std::vector<bool> acts;  // per turn of the holder
  };
  const Case cases[] = {{2, {false, true, true}}, {1, {true, true}}, {0, {false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bufftime);
    player_ = MakeFighter(eFighterType::Player, 1000, 200, 100);
    const SkillCsvData& stun = book_.Add(battletest::Skill(70).ExtraBuff(10).BuffTarget(2).BuffTime(c.bufftime));
    monster_.ApplyDebuff(player_, stun);
    EXPECT_EQ(player_.fighterState, eFighterState::Dizzy);
    for (size_t turn = 0; turn < c.acts.size(); ++turn) {
      // A stunned turn takes no draws, not even the skill choice, so scripting one would leave
      // four over.
      if (c.acts[turn]) ScriptPlainTurn();
      const FighterBehavior record = PlayerTurn(static_cast<int32_t>(turn) + 2);
      EXPECT_EQ(record.fighterState, c.acts[turn] ? eFighterState::Normal : eFighterState::Dizzy) << turn;
      EXPECT_EQ(record.listHit.size(), c.acts[turn] ? 1u : 0u) << turn;
    }
    ExpectAllDrawsUsed();
  }
}

// The shorter stun runs out on the second turn and sets the state back to Normal, although the
// longer one is still in the debuff list. The state is not worked out again from the stuns that
// remain.
TEST_F(TurnSimulation, TwoOverlappingStunsEndWithTheFirstToExpire) {
  monster_.ApplyDebuff(player_, book_.Add(battletest::Skill(70).ExtraBuff(10).BuffTarget(2).BuffTime(2)));
  monster_.ApplyDebuff(player_, book_.Add(battletest::Skill(71).ExtraBuff(10).BuffTarget(2).BuffTime(4)));
  EXPECT_EQ(PlayerTurn(2).fighterState, eFighterState::Dizzy);
  ScriptPlainTurn();
  const FighterBehavior record = PlayerTurn(4);
  EXPECT_EQ(record.fighterState, eFighterState::Normal);
  EXPECT_EQ(player_.listDeBuff.size(), 1u);
  ExpectAllDrawsUsed();
}

// A BuffValue of 20 is stored as 2000, in ten-thousandths, and lifts 200 Atk to 240. The second
// application leaves one entry and 2000, not 4000.
TEST_F(TurnSimulation, ABuffLastsItsDurationAndReapplyingReplacesIt) {
  const SkillCsvData& atkUp = book_.Add(battletest::Skill(80).Target(1).ExtraBuff(1).BuffTarget(1).BuffValue(20).BuffTime(3));
  player_.ApplyCasterEffect(atkUp, nullptr);
  player_.ApplyCasterEffect(atkUp, nullptr);
  EXPECT_EQ(player_.fighterData.AddAtk, 2000);
  ASSERT_EQ(player_.listBuff.size(), 1u);
  EXPECT_EQ(player_.listBuff[0].buffVal, 2000);

  const int32_t counts[] = {2, 1};
  for (const int32_t left : counts) {
    ScriptPlainTurn();
    // The same round number is passed twice on purpose of the count: durations fall with each
    // simulated turn, not with the round.
    PlayerTurn(2);
    ASSERT_EQ(player_.listBuff.size(), 1u);
    EXPECT_EQ(player_.listBuff[0].buffTime, left);
    EXPECT_EQ(player_.fighterData.AddAtk, 2000);
  }
  // Gone before the third turn's blow: the first two hit for 240 * 240 / 340
  // = 169, the third for 200 * 200 / 300 = 133.
  ScriptPlainTurn();
  const FighterBehavior third = PlayerTurn(6);
  EXPECT_TRUE(player_.listBuff.empty());
  EXPECT_EQ(player_.fighterData.AddAtk, 0);
  EXPECT_EQ(third.tarHp, 1000 - 169 - 169 - 133);
  ExpectAllDrawsUsed();
}

// The tick of 50 takes the 20 HP to 0 rather than -30, but death is only looked for at the start
// of a turn. The fighter therefore still strikes for 133, and its record shows the 20 HP from
// before the tick.
TEST_F(TurnSimulation, AFighterKilledByItsDotStillActsAndIsFoundDeadNextTurn) {
  player_.curHp = 20;
  player_.fighterData.HPRecover = 50;
  // Tick: 50 * 100 / 100 = 50 from the monster's current stats.
  monster_.ApplyDebuff(player_, book_.Add(battletest::Skill(90).ExtraBuff(9).BuffTarget(2).BuffValue(100).BuffTime(5)));
  ScriptPlainTurn();
  const FighterBehavior dying = PlayerTurn(2);
  EXPECT_EQ(dying.curHp, 20);
  EXPECT_EQ(dying.result, 0);
  EXPECT_EQ(dying.listHit.size(), 1u);
  EXPECT_EQ(dying.newHp, 0);  // no regeneration at 0 HP
  EXPECT_EQ(dying.tarHp, 1000 - 133);

  // Nothing is scripted for this turn: a dead fighter's record is closed before the first draw,
  // with tarHp left at 0 although the monster still has 867 HP.
  const FighterBehavior dead = PlayerTurn(4);
  EXPECT_EQ(dead.result, 2);
  EXPECT_EQ(dead.SkillId, 0);
  EXPECT_TRUE(dead.listHit.empty());
  EXPECT_EQ(dead.tarHp, 0);
  EXPECT_EQ(dead.newHp, 0);
  // The result tells which side died: 1 for the monster, 2 for the player above.
  monster_.curHp = 0;
  EXPECT_EQ(monster_.SimCheckState(player_, 5, book_.Context()).result, 1);
  ExpectAllDrawsUsed();
}

TEST_F(TurnSimulation, EachDamageOverTimeCodeGrowsOnlyWithItsOwnCasterRate) {
  struct Case {
    int32_t code;
    int32_t burning;
    int32_t electric;
    int32_t tick;
  };
  // The base is the caster's 100 Atk on 100 Def: 50, at 100 % of it. Code 7
  // grows with the caster's Skillburning, code 8 with its Skillelectric,
  // code 9 with neither.
  const Case cases[] = {{7, 5000, 0, 75}, {7, 0, 5000, 50}, {8, 0, 5000, 75},
                        {8, 5000, 0, 50}, {9, 5000, 5000, 50}};
  int32_t skillId = 90;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " burning " + std::to_string(c.burning) + " electric " +
                 std::to_string(c.electric));
    player_ = MakeFighter(eFighterType::Player, 1000, 200, 100);
    // Both rates are written for each case because the monster, unlike the player, is carried over
    // from the case before. 5000 means 50 %, so a matching rate gives 50 * 1.5 = 75.
    monster_.fighterData.Skillburning = c.burning;
    monster_.fighterData.Skillelectric = c.electric;
    monster_.ApplyDebuff(
        player_, book_.Add(battletest::Skill(skillId++).ExtraBuff(c.code).BuffTarget(2).BuffValue(100).BuffTime(5)));
    ScriptPlainTurn();
    EXPECT_EQ(PlayerTurn(2).newHp, 1000 - c.tick);
  }
  ExpectAllDrawsUsed();
}

// Three candidates start from a chance of 0.25. A rate of 3000 adds 0.3 for 0.55, while 6000 would
// give 0.85 and is held at 0.7. A draw equal to the chance still uses the skill.
TEST_F(TurnSimulation, ThePlayersSkillChanceGrowsWithItsRateUpToTheCap) {
  book_.Add(battletest::Skill(1));
  book_.Add(battletest::Skill(2));
  book_.Add(battletest::Skill(3));
  struct Case {
    int32_t skillPlayRate;
    float draw;
    bool usesSkill;
  };
  const Case cases[] = {{3000, 0.55f, true}, {3000, 0.551f, false}, {6000, 0.7f, true}, {6000, 0.701f, false}};
  FightContext context = book_.Context();
  context.playerSkills = {1, 2, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    player_.fighterData.SkillPlayRate = c.skillPlayRate;
    random_->Real(c.draw);
    // The index is drawn only once a skill is to be used; index 1 of three candidates is skill 2.
    if (c.usesSkill) random_->Index(1, 3);
    random_->Blow(0.5f, 0.5f, 1.0f);
    EXPECT_EQ(player_.SimCheckState(monster_, 2, context).SkillId, c.usesSkill ? 2 : 0);
  }
  ExpectAllDrawsUsed();
}

TEST_F(TurnSimulation, ACandidateListLongerThanTheChanceTableIsCutToIt) {
  for (int32_t id = 1; id <= 5; ++id) book_.Add(battletest::Skill(id));
  monster_.fighterData.SkillId = battletest::Skills({1, 2, 3, 4, 5});
  // The table's last chance, 0.25, and an index among the first three.
  random_->Real(0.25f).Index(2, 3).Blow(0.5f, 0.5f, 1.0f);
  // In the arena the monster goes by the chance table: the draw of 0.25 would fail against the
  // fixed 0.2 it has in the next test.
  const FighterBehavior record = monster_.SimCheckState(player_, 1, book_.Context(eFightScene::PVP));
  EXPECT_EQ(record.SkillId, 3);
  ExpectAllDrawsUsed();
}

TEST_F(TurnSimulation, AMonsterUsesASkillAtOneFifth) {
  book_.Add(battletest::Skill(7));
  book_.Add(battletest::Skill(8));
  monster_.fighterData.SkillId = battletest::Skills({7, 8});
  random_->Real(0.2f).Index(1, 2).Blow(0.5f, 0.5f, 1.0f);
  EXPECT_EQ(monster_.SimCheckState(player_, 1, book_.Context()).SkillId, 8);
  random_->Real(0.21f).Blow(0.5f, 0.5f, 1.0f);
  EXPECT_EQ(monster_.SimCheckState(player_, 3, book_.Context()).SkillId, 0);
  // An empty list still draws the choice, then attacks plainly.
  monster_.fighterData.SkillId = battletest::Skills({});
  // A list that is set but empty is not the same as no list: a monster without one skips the
  // choice draw as well.
  random_->Real(0.0f).Blow(0.5f, 0.5f, 1.0f);
  EXPECT_EQ(monster_.SimCheckState(player_, 5, book_.Context()).SkillId, 0);
  ExpectAllDrawsUsed();
}

// The choice and index draws are already spent when the row turns out to be missing. The record
// then carries SkillId 0, not 404.
TEST_F(TurnSimulation, ASkillWithoutARowIsAPlainAttack) {
  FightContext context = book_.Context();
  context.playerSkills = {404};
  random_->Real(0.0f).Index(0, 1).Blow(0.5f, 0.5f, 1.0f);
  const FighterBehavior record = player_.SimCheckState(monster_, 2, context);
  EXPECT_EQ(record.SkillId, 0);
  EXPECT_EQ(record.listHit.size(), 1u);
  ExpectAllDrawsUsed();
}

TEST_F(TurnSimulation, ADebuffLandsWhenTheResistanceChanceBeatsTheDraw) {
  // Caster level 10 against NegativeDef 5000 and Resist 20: 1 - 0.5 - 0.2.
  player_.fighterData.NegativeDef = 5000;
  player_.fighterData.Resist = 20;
  EXPECT_NEAR(monster_.ResistChance(player_), 0.3f, 1e-6f);
  const SkillCsvData& defDown = book_.Add(battletest::Skill(60).ExtraBuff(4).BuffTarget(2).BuffValue(30).BuffTime(2));
  monster_.fighterData.SkillId = battletest::Skills({60});
  // The resistance draw comes after the blow's three draws, and the record keeps the draw itself,
  // not the chance it was compared with.
  random_->Real(0.0f).Index(0, 1).Blow(0.5f, 0.5f, 1.0f).Resist(0.31f);
  EXPECT_FLOAT_EQ(monster_.SimCheckState(player_, 1, book_.Context()).skillResist, 0.31f);
  EXPECT_TRUE(player_.listDeBuff.empty());
  random_->Real(0.0f).Index(0, 1).Blow(0.5f, 0.5f, 1.0f).Resist(0.29f);
  (void)monster_.SimCheckState(player_, 3, book_.Context());
  ASSERT_EQ(player_.listDeBuff.size(), 1u);
  EXPECT_EQ(player_.listDeBuff[0].skillId, defDown.Id);
  EXPECT_EQ(player_.fighterData.AddDef, -3000);
  ExpectAllDrawsUsed();
}

// Such a skill strikes no blow, so no hit, crit or spread is drawn. The debuff still goes to the
// opponent, where a value of 10 becomes -1000 AddAtk.
TEST_F(TurnSimulation, ASelfTargetedSkillWithADebuffCountsAsLandedAndDrawsResistance) {
  book_.Add(battletest::Skill(61).Target(1).ExtraBuff(2).BuffTarget(2).BuffValue(10).BuffTime(2));
  monster_.fighterData.SkillId = battletest::Skills({61});
  random_->Real(0.0f).Index(0, 1).Resist(0.5f);
  const FighterBehavior record = monster_.SimCheckState(player_, 1, book_.Context());
  EXPECT_EQ(record.SkillId, 61);
  EXPECT_TRUE(record.listHit.empty());
  EXPECT_EQ(player_.fighterData.AddAtk, -1000);
  ExpectAllDrawsUsed();
}

TEST_F(TurnSimulation, ASkillWhoseBlowsAllMissInTheArenaHasNoEffectAndNoResistanceDraw) {
  book_.Add(battletest::Skill(62).HitTimes(2).ExtraBuff(6).BuffTarget(2).BuffValue(50));
  book_.Add(battletest::Skill(63).HitTimes(2).ExtraBuff(4).BuffTarget(2).BuffValue(50).BuffTime(2));
  for (const int32_t id : {62, 63}) {
    SCOPED_TRACE(id);
    monster_.fighterData.SkillId = battletest::Skills({id});
    monster_.curHp = 500;
    // A missed blow takes its hit draw only, so two misses are two draws. No resistance draw is
    // queued, and taking one would count as an overrun.
    random_->Real(0.0f).Index(0, 1).Real(0.99f).Real(0.99f);
    const FighterBehavior record = monster_.SimCheckState(player_, 1, book_.Context(eFightScene::PVP));
    EXPECT_EQ(record.listHit.size(), 2u);
    EXPECT_EQ(record.skillResist, 0.0f);
    EXPECT_EQ(record.newHp, 500);
    EXPECT_TRUE(player_.listDeBuff.empty());
  }
  ExpectAllDrawsUsed();
}

// Life steal looks at the first blow alone. At 100 % the miss value would take the caster to 499,
// and counting the second blow would give 550; the HP has to stay at 500.
TEST_F(TurnSimulation, LifeStealAfterAMissedFirstBlowNeverWoundsTheCaster) {
  // Second blow lands, so the skill counts as landed; the first blow's value
  // is the miss value -1.
  book_.Add(battletest::Skill(64).HitTimes(2).ExtraBuff(6).BuffTarget(2).BuffValue(100));
  monster_.fighterData.SkillId = battletest::Skills({64});
  monster_.curHp = 500;
  random_->Real(0.0f).Index(0, 1).Real(0.99f).Blow(0.5f, 0.5f, 1.0f);
  const FighterBehavior record = monster_.SimCheckState(player_, 1, book_.Context());
  EXPECT_EQ(record.newHp, 500);
  EXPECT_EQ(record.tarHp, 1000 - 50);
  ExpectAllDrawsUsed();
}

// The share is taken from the maximum: 400 + 25 % of 1000 = 650, where a share of the current HP
// would give 500.
TEST_F(TurnSimulation, ACasterHealIsAShareOfHpWithoutABuffEntry) {
  player_.curHp = 400;
  const SkillCsvData& heal = book_.Add(battletest::Skill(65).Target(1).ExtraBuff(5).BuffTarget(1).BuffValue(25));
  player_.ApplyCasterEffect(heal, nullptr);
  EXPECT_EQ(player_.curHp, 650);
  EXPECT_TRUE(player_.listBuff.empty());
}

}  // namespace
