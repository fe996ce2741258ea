#include <string>

#include "RoleBook.h"
#include "data/DataAPI.h"
#include "StagePlayRoad.h"
#include "battle/screen/FightWindow.h"
#include "battle/screen/FighterElement.h"
#include "data/records/WildBossData.h"
#include "data/records/WorldBossData.h"
#include "features/bosses/FieldBossWindow.h"
#include "features/bosses/WorldBossWindow.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

// The world boss and the wild bosses as a player reaches them from the main
// screen, against the local servers: fights that the server's end pushes
// finish, the reward table, and the ways back.
class BossRoadTest : public StagePlayRoadTest {
 protected:
  // A role of the wild bosses' level (above the world boss's), on the main
  // screen.
  void OnTheMainScreen(const std::function<void(sandbox::Role&)>& change) {
    ReachTheGame();
    ASSERT_FALSE(HasFatalFailure());
    MoveRoleOn([&](sandbox::Role& role) {
      role.level = 40;
      change(role);
    });
    ASSERT_FALSE(HasFatalFailure());
    OpenMainScreen();
    ASSERT_NE(Windows().OpenWindow(WindowID::MainTitleWindow, {int32_t{1}}), nullptr);
    Settle();
  }
  void Server(const std::function<void(sandbox::Role&)>& change) {
    ASSERT_TRUE(server_->Roles().Update(DataManager::Get<UserInfoData>()->userId, change));
  }
  static bool Shown(const engine::Component* part) { return part && part->GetGameObject().ActiveInHierarchy(); }
  static bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
  // The battle of the boss fight, replayed until the result window opens.
  void FightUntilTheResult() {
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightWindow); })) << "no battle window";
    engine::Time::SetTimeScale(engine::Time::TimeScale() * 4);
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightResultWindow); }, kMaxFightTime))
        << "the fight never ended";
    Settle();
  }
};

TEST_F(BossRoadTest, AWorldBossFightInItsPeriodIsEndedByTheServerAndTheRewardTableReadsTheTables) {
  OnTheMainScreen([](sandbox::Role&) {});
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::MainWindow, "Btns/btn_Demon");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::WorldBossWindow); })) << "the main screen's world boss button";
  UntilNothingWaits();
  auto& boss = *dynamic_cast<WorldBossWindow*>(Windows().GetWindow(WindowID::WorldBossWindow));
  ASSERT_NE(DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey)), nullptr);
  EXPECT_TRUE(Shown(boss.btnChallenge.Get())) << "the period opens on the first look";
  EXPECT_EQ(boss.myRank->GetText(), "未上榜");
  const std::string level = boss.bossLv->GetText();
  Shot("world_boss");

  Tap(WindowID::WorldBossWindow, "Bottom/Btns/Reward");
  ASSERT_TRUE(IsOpen(WindowID::WorldBossRewardWindow));
  Settle();
  Shot("world_boss_reward");
  Tap(WindowID::WorldBossRewardWindow, "Center/WorldBossReward/Panel/btnClose");
  EXPECT_FALSE(IsOpen(WindowID::WorldBossRewardWindow));

  // A missed first blow would be the only one the period lets through, and
  // the damage dealt would stay 0: the road needs the blow to land.
  const MiddleDraws draws;
  Tap(WindowID::WorldBossWindow, "Center/State/Open/Challenge");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightWindow); })) << "no battle window";
  EXPECT_EQ(requests_.Bodies(pb::CS_WORLD_BOSS_FIGHT_PANEL).size(), 1u);
  const auto* fight = dynamic_cast<FightWindow*>(Windows().GetWindow(WindowID::FightWindow));
  ASSERT_TRUE(fight && fight->Stage().Controls().Monster && fight->Stage().Controls().Monster->fighterName);
  EXPECT_EQ(fight->Stage().Controls().Monster->fighterName->PlainText().rfind("等级" + level, 0), 0u)
      << "the fight shows the level the window shows: " << fight->Stage().Controls().Monster->fighterName->PlainText();
  input_->StepFrames(3);
  Shot("world_boss_fight");
  // The first turn's answer fills the figures beside the boss and its roll.
  engine::Time::SetTimeScale(engine::Time::TimeScale() * 4);
  ASSERT_TRUE(FramesUntil([this] { return !requests_.Bodies(pb::CS_WORLD_BOSS_FIGHT).empty(); }, kMaxFightTime));
  Settle();
  engine::Time::SetTimeScale(engine::Time::TimeScale() / 4);
  Shot("world_boss_fight_turn");
  // The period runs out on the server while the fight goes on: the next
  // turn's report is answered with the end push.
  Server([](sandbox::Role& role) { role.bosses.world.endTime = role.bosses.world.startTime; });
  FightUntilTheResult();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GE(requests_.Bodies(pb::CS_WORLD_BOSS_FIGHT).size(), 1u);
  EXPECT_TRUE(ServerLogged("saw the world boss period end"));
  Shot("world_boss_result");
  Tap(WindowID::FightResultWindow, "Center/WorldBossLoss/btnCloseWin");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::WorldBossWindow); })) << "back to the world boss";
  UntilNothingWaits();
  EXPECT_NE(boss.totalHurt->GetText(), "0") << "the damage dealt counts";

  Tap(WindowID::WorldBossWindow, "Bottom/btn_Back");
  EXPECT_FALSE(IsOpen(WindowID::WorldBossWindow));
  EXPECT_TRUE(IsOpen(WindowID::MainTitleWindow));
  ExpectNothingRefused();
}

TEST_F(BossRoadTest, AWildBossAttackIsEndedByTheKillWithItsDropsAndLeadsBackToThatBoss) {
  OnTheMainScreen([](sandbox::Role& role) { role.bosses.wild[2].hp = 1; });
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::MainWindow, "Btns/btn_Practice");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FieldBossWindow); })) << "the main screen's wild boss button";
  UntilNothingWaits();
  auto& field = *dynamic_cast<FieldBossWindow*>(Windows().GetWindow(WindowID::FieldBossWindow));
  ASSERT_EQ(field.listMonster.size(), 4u);
  EXPECT_EQ(field.leftTime->GetText(), "3");
  Shot("wild_boss");

  Tap(WindowID::FieldBossWindow, "Center/BossGroup/ViewRank");
  UntilNothingWaits();
  EXPECT_FALSE(Shown(field.PopupRank.Get())) << "no ranking yet: a tip";

  // The second cell, as its tap chooses it.
  field.ShowChooseBoss(field.listMonster[1].Get());
  ASSERT_EQ(field.curWildBoss->Id, 2);
  const int64_t dropsBefore = DataAPI::GetCsvItemCount(100020);
  // The fixture's draws land the first blow (a miss would leave the boss
  // its last point, and twenty rounds later its final skill would win).
  Tap(WindowID::FieldBossWindow, "Center/State/Open/Challenge");
  FightUntilTheResult();
  ASSERT_FALSE(HasFatalFailure());
  // The attack reply that empties the boss opens the result at once; the end
  // push with the drops follows it and may come some frames later.
  ASSERT_TRUE(FramesUntil([&] { return DataAPI::GetCsvItemCount(100020) == dropsBefore + 1; }))
      << "the certain drops of the end push";
  Settle();
  EXPECT_TRUE(ServerLogged("killed wild boss 2"));
  Shot("wild_boss_result");

  Tap(WindowID::FightResultWindow, "Center/WildBossWin/btnCloseWin");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FieldBossWindow); })) << "back to the wild bosses";
  UntilNothingWaits();
  EXPECT_EQ(field.curWildBoss->Id, 2) << "the boss fought is chosen again";
  EXPECT_EQ(field.curWildBoss->status, 0);
  EXPECT_EQ(field.coolDownTitle->GetText(), "复活冷却中：");
  EXPECT_EQ(field.leftTime->GetText(), "2");
  Tap(WindowID::FieldBossWindow, "Center/BossGroup/ViewHistory");
  UntilNothingWaits();
  EXPECT_TRUE(Shown(field.PopupHistory.Get()));
  Shot("wild_boss_history");

  Tap(WindowID::FieldBossWindow, "Bottom/btn_Back");
  EXPECT_FALSE(IsOpen(WindowID::FieldBossWindow));
  EXPECT_TRUE(IsOpen(WindowID::MainTitleWindow));
  ExpectNothingRefused();
}

}  // namespace
}  // namespace e2e
