/*
 * Checks the fighter model without a manager or any views: how its data is read, copied, bound,
 * reset and filled from attributes. The copying rules matter most, since simulations run on clones
 * and must start from the same battle stats as the real fighters.
 */
#include <gtest/gtest.h>

#include "battle/BattleTestSupport.h"
#include "battle/core/DataHelperFighter.h"
#include "battle/core/FighterDataFill.h"
#include "data/AttributeMap.h"

namespace {

using battletest::MakeFighter;

// The cap is applied on reading, and the stored value stays as it was set. A copy is filled from
// the capped reading, so 400000 becomes 300000 for good in the clone.
TEST(FighterData, CritHurtReadsCappedAndTheCopyStoresTheCap) {
  Fighter source = MakeFighter(eFighterType::Player, 500, 100, 0);
  source.fighterData.SetCritHurt(400000);
  EXPECT_EQ(source.fighterData.CritHurt(), 300000);
  EXPECT_EQ(source.fighterData.StoredCritHurt(), 400000);
  EXPECT_EQ(DataHelper::CloneFighter(source).fighterData.StoredCritHurt(), 300000);
}

TEST(CloneFighter, CopiesTheBattleStatsAtFullHpAndDropsTheRest) {
  Fighter source = MakeFighter(eFighterType::Monster, 500, 120, 30);
  // Lower than the 500 maximum, so the test can tell a refilled copy from one that kept its HP.
  // Callers that need the wounded value have to set it again.
  source.curHp = 120;
  source.fighterState = eFighterState::Dizzy;
  source.fighterData.AddAtk = 2000;
  source.fighterData.AddDef = -1000;
  source.fighterData.Skillburning = 7;
  source.fighterData.fightName = "对手";
  source.fighterData.Treasurefound = 250;
  source.fighterData.Reviveonce = 2;
  source.fighterData.MasterSkill = 900;
  source.fighterData.SkillId = battletest::Skills({11, 12});
  // The lists are dropped while AddAtk and AddDef are kept, so a clone has the modifiers without
  // the entries behind them.
  source.listBuff.push_back(SkillBuffData{11, nullptr, 1, 2000, 3});
  source.listDeBuff.push_back(SkillBuffData{12, nullptr, 4, 1000, 3});
  Fighter opponent;
  source.target = &opponent;

  const Fighter copy = DataHelper::CloneFighter(source);
  EXPECT_EQ(copy.curHp, 500);
  EXPECT_EQ(copy.fighterState, eFighterState::Normal);
  EXPECT_EQ(copy.fighterData.Atk, 120);
  EXPECT_EQ(copy.fighterData.Def, 30);
  EXPECT_EQ(copy.fighterData.AddAtk, 2000);
  EXPECT_EQ(copy.fighterData.AddDef, -1000);
  EXPECT_EQ(copy.fighterData.Skillburning, 7);
  EXPECT_EQ(copy.fighterData.fighterType, eFighterType::Monster);
  // Shared, not duplicated.
  EXPECT_EQ(copy.fighterData.SkillId.get(), source.fighterData.SkillId.get());
  EXPECT_TRUE(copy.fighterData.fightName.empty());
  EXPECT_EQ(copy.fighterData.Treasurefound, 0);
  EXPECT_EQ(copy.fighterData.Reviveonce, 0);
  EXPECT_EQ(copy.fighterData.MasterSkill, 0);
  EXPECT_TRUE(copy.listBuff.empty());
  EXPECT_TRUE(copy.listDeBuff.empty());
  EXPECT_EQ(copy.target, nullptr);
  EXPECT_FALSE(copy.fighterElelment);
}

// In the Iden state damage is ignored, even with HP set. BlindElement moves the fighter to Normal,
// and the same blow then takes 100 off.
TEST(Fighter, ANewFighterIsUnboundAndTakesNothingUntilBound) {
  Fighter fighter;
  fighter.fighterData.Hp = 1000;
  fighter.curHp = 1000;
  EXPECT_EQ(fighter.fighterState, eFighterState::Iden);
  fighter.Hurt(nullptr, FightHurtData{eHurtType::General, 100, 0, 0, 0});
  EXPECT_EQ(fighter.curHp, 1000);
  fighter.BlindElement({});
  EXPECT_EQ(fighter.fighterState, eFighterState::Normal);
  fighter.Hurt(nullptr, FightHurtData{eHurtType::General, 100, 0, 0, 0});
  EXPECT_EQ(fighter.curHp, 900);
}

// Resetting only clears the list and returns the state to Iden. It does not undo the buff's 2000,
// so whoever needs a clean AddAtk must reset that separately.
TEST(Fighter, SetFighterDataEmptiesTheListsButKeepsTheirModifiers) {
  Fighter fighter = MakeFighter(eFighterType::Player, 1000, 100, 0);
  fighter.fighterData.AddAtk = 2000;
  fighter.listBuff.push_back(SkillBuffData{11, nullptr, 1, 2000, 3});
  fighter.SetFighterData();
  EXPECT_EQ(fighter.fighterState, eFighterState::Iden);
  EXPECT_TRUE(fighter.listBuff.empty());
  EXPECT_EQ(fighter.fighterData.AddAtk, 2000);
}

TEST(FighterDataFill, TakesEveryBattleStatFromTheAttributeMap) {
  AttributeMap attributes;
  // Pairs of attribute id and value. The values 10 to 24 occur once each, so a stat read from the
  // wrong id shows up: id 27 holds 20, which must arrive in Skillelectric.
  const std::pair<int32_t, int32_t> values[] = {{1, 5000}, {2, 300}, {3, 100}, {4, 1000}, {5, 200}, {6, 6000},
                                                {7, 66000}, {8, 40}, {12, 1000}, {14, 11}, {15, 12}, {17, 13},
                                                {18, 14}, {19, 15}, {20, 16}, {21, 17}, {22, 18}, {23, 10},
                                                {26, 19}, {27, 20}, {28, 21}, {29, 22}, {33, 23}, {34, 24}, {38, 1}};
  for (const auto& [id, value] : values) attributes.Add(id, value);
  FighterData data;
  FighterDataFill::FromAttributes(data, attributes);
  EXPECT_EQ(data.Hp, 5000);
  EXPECT_EQ(data.Atk, 300);
  EXPECT_EQ(data.CritHurt(), 66000);
  EXPECT_EQ(data.NegativeDef, 40);
  EXPECT_EQ(data.SkillPlayRate, 1000);
  EXPECT_EQ(data.Damageup, 11);
  // Two similar names with different sources: HpRecoverRate takes id 17 and HPRecover takes id 23.
  EXPECT_EQ(data.HpRecoverRate, 13);
  EXPECT_EQ(data.HPRecover, 10);
  EXPECT_EQ(data.Skillrate, 19);
  EXPECT_EQ(data.Skillelectric, 20);
  EXPECT_EQ(data.Skillburning, 22);
  EXPECT_EQ(data.CritResist, 23);
  EXPECT_EQ(data.Treasurefound, 24);
  EXPECT_EQ(data.Reviveonce, 1);
}

}  // namespace
