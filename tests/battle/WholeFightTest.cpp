#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/BattleTestSupport.h"
#include "battle/core/FightSimulator.h"

namespace {

using battletest::MakeFighter;
using battletest::ScriptedSource;

// The fields of a record the golden lists pin down.
struct Expected {
  int32_t round;
  eFighterType type;
  int64_t curHp;
  eFighterState state;
  int32_t skillId;
  float skillResist;
  int64_t tarHp;
  int64_t newHp;
  int32_t result;
  std::vector<float> hits, crits, spreads;
};

void ExpectRecords(const std::vector<FighterBehavior>& records, const std::vector<Expected>& expected) {
  ASSERT_EQ(records.size(), expected.size());
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i + 1));
    const FighterBehavior& r = records[i];
    const Expected& e = expected[i];
    EXPECT_EQ(r.curFightRound, e.round);
    EXPECT_EQ(r.fighterType, e.type);
    EXPECT_EQ(r.curHp, e.curHp);
    EXPECT_EQ(r.fighterState, e.state);
    EXPECT_EQ(r.SkillId, e.skillId);
    EXPECT_FLOAT_EQ(r.skillResist, e.skillResist);
    EXPECT_EQ(r.tarHp, e.tarHp);
    EXPECT_EQ(r.newHp, e.newHp);
    EXPECT_EQ(r.result, e.result);
    EXPECT_EQ(r.listHit, e.hits);
    EXPECT_EQ(r.listCrit, e.crits);
    EXPECT_EQ(r.listHurtRate, e.spreads);
  }
}

constexpr auto M = eFighterType::Monster;
constexpr auto P = eFighterType::Player;
constexpr auto N = eFighterState::Normal;
constexpr auto Unset = eFighterState::Iden;

// Two waves worked out by hand from the rules. The player hits for
// 200 * 200 / 300 = 133.3 and regains 10 a turn; both monsters hit for
// 100 * 100 / 200 = 50. The first monster's burn stays on the player into the
// second wave, where the second monster is the caster of its ticks.
TEST(WholeFight, TwoScriptedWavesMatchTheHandWorkedRecords) {
  battletest::RandomScope<ScriptedSource> random;
  battletest::SkillBook book;
  // Two blows at 1.5, life steal of 20 % of the first.
  book.Add(battletest::Skill(601).HitDamage(1500).HitTimes(2).ExtraBuff(6).BuffTarget(2).BuffValue(20));
  // One blow at 1.0 and a burn of 50 % of the base for 3 turns.
  book.Add(battletest::Skill(501).ExtraBuff(7).BuffTarget(2).BuffValue(50).BuffTime(3));
  FightContext context = book.Context();
  context.playerSkills = {601};

  Fighter player = MakeFighter(P, 1000, 200, 100);
  player.fighterData.HPRecover = 10;
  std::vector<Fighter> monsters;
  monsters.push_back(MakeFighter(M, 300, 100, 100));
  monsters[0].fighterData.Level = 5;
  monsters[0].fighterData.SetCritHurt(33000);
  monsters[0].fighterData.Skillburning = 2000;
  monsters[0].fighterData.SkillId = battletest::Skills({501});
  monsters.push_back(MakeFighter(M, 100, 100, 100));

  // Wave 1.
  random->Real(0.5f).Blow(0.5f, 0.5f, 1.0f);                                     // monster: plain, 50
  random->Real(0.1f).Index(0, 1).Blow(0.2f, 0.9f, 1.1f).Real(0.99f);              // player: 601, hit and miss
  random->Real(0.1f).Index(0, 1).Blow(0.3f, 0.005f, 0.9f).Resist(0.5f);           // monster: 501, critical
  random->Real(0.9f).Blow(0.5f, 0.5f, 1.0f);                                     // player: plain, kills
  // Wave 2: the second monster has no skills and draws no choice.
  random->Blow(0.5f, 0.5f, 1.0f);
  random->Real(0.9f).Blow(0.5f, 0.5f, 1.0f);

  const auto waves = FightSimulator::SimulateFightResult(player, monsters, context);
  ASSERT_EQ(waves.size(), 2u);
  ExpectRecords(waves.at(0), {
      {1, M, 300, N, 0, 0, 950, 300, 0, {0.5f}, {0.5f}, {1.0f}},
      // 960 after regeneration; 1.1 * 133.3 = 146.7 -> 147, * 1.5 = 220.5 -> 220
      // (to even); steals 220 * 20 / 100 = 44, capped at 1000.
      {2, P, 950, N, 601, 0, 80, 1000, 0, {0.2f, 0.99f}, {0.9f, 0.0f}, {1.1f, 0.0f}},
      // Critical: 1 + 33000 / 33000 + 0.5 = 2.5 times 0.9 * 50 = 112.5 -> 112.
      {3, M, 80, N, 501, 0.5f, 888, 80, 0, {0.3f}, {0.005f}, {0.9f}},
      // Burn 50 * 50 / 100 = 25 * 1.2 = 30, then +10.
      {4, P, 888, N, 0, 0, 0, 868, 0, {0.5f}, {0.5f}, {1.0f}},
      {5, M, 0, Unset, 0, 0, 0, 0, 1, {}, {}, {}},
  });
  ExpectRecords(waves.at(1), {
      {1, M, 100, N, 0, 0, 950, 100, 0, {0.5f}, {0.5f}, {1.0f}},
      // The carried burn ticks 25 now: the second monster has no burning bonus.
      {2, P, 950, N, 0, 0, 0, 935, 0, {0.5f}, {0.5f}, {1.0f}},
      {3, M, 0, Unset, 0, 0, 0, 0, 1, {}, {}, {}},
  });
  EXPECT_EQ(player.curHp, 1000);
  ASSERT_EQ(player.listDeBuff.size(), 1u);
  EXPECT_EQ(player.listDeBuff[0].buffTime, 1);
  EXPECT_EQ(monsters[0].BossHurt, 220 + 133);
  EXPECT_EQ(random->Left(), 0u);
  EXPECT_EQ(random->overruns, 0);
}

// A stage simulated into the waves of an earlier, longer one: the same
// records as a fresh simulation from the same draws, and no wave left over.
TEST(WholeFight, SimulatingIntoAnEarlierStagesWavesGivesTheSameRecordsAndDropsTheRest) {
  battletest::SkillBook book;
  book.Add(battletest::Skill(601).HitDamage(1200).HitTimes(5).ExtraBuff(7).BuffTarget(2).BuffValue(30).BuffTime(2));
  book.Add(battletest::Skill(501).ExtraBuff(8).BuffTarget(2).BuffValue(40).BuffTime(3));
  FightContext context = book.Context();
  context.playerSkills = {601};
  auto stage = [](int waves) {
    std::vector<Fighter> monsters;
    for (int i = 0; i < waves; ++i) {
      monsters.push_back(MakeFighter(M, 3000 + 500 * i, 120, 80));
      monsters.back().fighterData.SkillId = battletest::Skills({501});
    }
    return monsters;
  };
  auto simulate = [&](std::map<int32_t, std::vector<FighterBehavior>>* into) {
    engine::Random::Seed(20240305);
    Fighter player = MakeFighter(P, 5000, 300, 100);
    player.fighterData.SkillPlayRate = 3000;
    std::vector<Fighter> monsters = stage(3);
    if (!into) return FightSimulator::SimulateFightResult(player, monsters, context);
    FightSimulator::SimulateFightResult(player, monsters, context, *into);
    return *into;
  };
  const auto fresh = simulate(nullptr);

  std::map<int32_t, std::vector<FighterBehavior>> reused;
  Fighter earlier = MakeFighter(P, 90000, 50, 100);
  std::vector<Fighter> longer = stage(5);
  FightSimulator::SimulateFightResult(earlier, longer, context, reused);
  ASSERT_EQ(reused.size(), 5u);
  simulate(&reused);

  ASSERT_EQ(reused.size(), fresh.size());
  for (const auto& [wave, records] : fresh) {
    const std::vector<FighterBehavior>& again = reused.at(wave);
    ASSERT_EQ(again.size(), records.size()) << "wave " << wave;
    for (size_t i = 0; i < records.size(); ++i) {
      SCOPED_TRACE("wave " + std::to_string(wave) + ", record " + std::to_string(i + 1));
      EXPECT_EQ(again[i].curHp, records[i].curHp);
      EXPECT_EQ(again[i].SkillId, records[i].SkillId);
      EXPECT_EQ(again[i].tarHp, records[i].tarHp);
      EXPECT_EQ(again[i].newHp, records[i].newHp);
      EXPECT_EQ(again[i].result, records[i].result);
      EXPECT_EQ(again[i].listHit, records[i].listHit);
      EXPECT_EQ(again[i].listCrit, records[i].listCrit);
      EXPECT_EQ(again[i].listHurtRate, records[i].listHurtRate);
    }
  }
}

// Blows that deal nothing: neither side can ever win.
TEST(WholeFight, APveFightUndecidedAfter360TurnsHas360RecordsWithoutResult) {
  battletest::RandomScope<battletest::ConstantSource> random;
  Fighter player = MakeFighter(P, 1000, 200, 100);
  Fighter monster = MakeFighter(M, 1000, 100, 100);
  player.fighterData.Damagedown = 10000;
  monster.fighterData.Damagedown = 10000;
  const auto records = FightSimulator::GetFighterBehavior(player, monster, battletest::SkillBook().Context());
  ASSERT_EQ(records.size(), 360u);
  for (const FighterBehavior& record : records) EXPECT_EQ(record.result, 0);
  EXPECT_EQ(records.back().curFightRound, 360);
  EXPECT_EQ(records.back().fighterType, P);
}

// The monster's blows against the player show the player's defence: 1000 *
// 1000 / (1000 + Def), a tenth of it in the arena. The player's own blows
// deal 0.1, rounded to 0, so the fight runs to the arena's limit.
TEST(WholeFight, TheArenaHalvesDefencesAfterTurn40EveryTenTurnsUpToTheLimit240) {
  battletest::RandomScope<battletest::ConstantSource> random;
  Fighter player = MakeFighter(P, 1000000, 0, 1001);
  Fighter monster = MakeFighter(M, 1000, 1000, 100);
  monster.fighterData.Level = 0;
  const auto records =
      FightSimulator::GetFighterBehavior(player, monster, battletest::SkillBook().Context(eFightScene::PVP));
  ASSERT_EQ(records.size(), 240u);
  int64_t hp = 1000000;
  // Monster turns are the odd ones; Def 1001, 500, 250, 125, 62, 31.
  const int32_t damageByDecade[] = {50, 50, 50, 50, 67, 80, 89, 94, 97};
  for (const FighterBehavior& record : records) {
    EXPECT_EQ(record.result, 0);
    if (record.fighterType != M) continue;
    const int32_t decade = (record.curFightRound - 1) / 10;
    if (decade < 9) {
      EXPECT_EQ(hp - record.tarHp, damageByDecade[decade]) << record.curFightRound;
    }
    hp = record.tarHp;
  }
  EXPECT_EQ(records.back().tarHp, 1000);  // the monster never lost HP
  // Halved after turns 40, 50, ..., 240: 21 times.
  EXPECT_EQ(player.fighterData.Def, 1001 >> 21);
  EXPECT_EQ(monster.fighterData.Def, 0);
}

}  // namespace
