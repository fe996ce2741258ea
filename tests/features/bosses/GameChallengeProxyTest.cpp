/*
 * Feeds scripted world boss and wild boss replies to the listeners of GameChallengeProxy and
 * checks records, events, requests and the game speed. The world boss lives in one record under a
 * fixed key, which a panel must create before most other replies have an effect. Wild bosses are a
 * table in message order that a panel rebuilds and the single-boss replies update. Starting a
 * fight with either kind also writes a StageSvrData record under its own key. Ranks arrive counted
 * from 0 and are stored counted from 1.
 */
#include "features/bosses/GameChallengeProxy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "app/ObserverToken.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/records/WildBossData.h"
#include "data/records/WorldBossData.h"
#include "engine/Time.h"
#include "net/NetAPI.h"
#include "net/NetListenerRegistry.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Rank.pb.h"
#include "proto/client/Stage.pb.h"
#include "proto/client/WildBoss.pb.h"
#include "proto/client/WorldBoss.pb.h"
#include "support/RequestsByType.h"
#include "support/ScriptedMessages.h"

namespace {

namespace pb = com::halcyon::protomsg;

constexpr int64_t kChallenger = 777;

// Takes the rank as sent, counted from 0, so the leader is passed as 0.
void AddRankRow(google::protobuf::RepeatedPtrField<pb::HumanRankInfoPB>& rows, int32_t rank, int64_t score,
                int64_t roleId) {
  pb::HumanRankInfoPB* row = rows.Add();
  row->set_rank(rank);
  row->set_score(score);
  row->mutable_baseinfo()->set_id(roleId);
  row->mutable_baseinfo()->set_name("p" + std::to_string(roleId));
}

// The revive time is derived from the id, which makes it traceable to its boss: boss 3 gets 5003.
pb::WildBossPB BossState(int32_t id, int64_t hp, int32_t status) {
  pb::WildBossPB state;
  state.set_bossid(id);
  state.set_bosscurrhp(hp);
  state.set_status(status);
  state.set_revivetime(5000 + id);
  return state;
}

// Looks under the fixed key whatever boss id the server sent. The result is null until a complete
// panel has been delivered.
const WorldBossData* WorldBoss() { return DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey)); }
const WildBossData* WildBoss(int32_t id) { return DataManager::Get<WildBossData>(RecordKey::Int(id)); }

// Keeps the order of the table and does not sort, because the tests check that order.
std::vector<int32_t> WildBossIds() {
  std::vector<int32_t> ids;
  if (const auto list = DataManager::GetList<WildBossData>()) {
    for (const WildBossData* boss : *list) ids.push_back(boss->Id);
  }
  return ids;
}

class GameChallengeProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto user = std::make_shared<UserInfoData>();
    user->roleId = kChallenger;
    DataManager::AddOrUpdateSvrData(user);
    NetAPI::SetSender(&requests_);
  }
  void TearDown() override {
    NetAPI::SetSender(nullptr);
    // The time scale is global and some tests change it, so it is put back here to keep one test
    // from affecting the next.
    engine::Time::SetTimeScale(1.0f);
  }

  // Creates the record that the fight, revive, cooldown and fight panel replies need. Level 30
  // matters later: it turns up as the stage id of the fight record.
  void StoreWorldBoss() {
    pb::SCWorldBossPanel panel;
    panel.mutable_boospb()->set_bossid(WorldBossData::kUpdatedKey);
    panel.mutable_boospb()->set_bosslevel(30);
    panel.mutable_personalpb()->set_rank(4);
    messages_.Deliver(pb::SC_WORLD_BOSS_PANEL, panel);
  }
  // Each pair in fights is a boss id and its kill cooldown. A pair may name a boss that is not in
  // the list, which one test uses to show that it creates nothing.
  void PanelOf(std::vector<pb::WildBossPB> bosses, std::vector<std::pair<int32_t, int64_t>> fights = {}) {
    pb::SCWildBossPanel panel;
    for (const auto& boss : bosses) *panel.add_boss() = boss;
    for (const auto& [id, cd] : fights) {
      pb::WildBossFightPB* fight = panel.add_fight();
      fight->set_bossid(id);
      fight->set_killedcdtime(cd);
    }
    messages_.Deliver(pb::SC_WILD_BOSS_PANEL, panel);
  }

  testsupport::ScriptedMessages messages_{[](NetListenerRegistry& registry) { return GameChallengeProxy::AddTo(registry); }};
  testsupport::RequestsByType requests_;
  // Bound to the log inside messages_, so it must stay declared below that member.
  std::vector<std::string>& calls_ = messages_.Calls();
  ObserverToken token_;
};

// The final blow takes place 0 whatever rank it was sent with, here 9, and the ranking rows 0, 1
// and 2 move to 1, 2 and 3. Row 0 is marked as the player's because its role id is kChallenger.
TEST_F(GameChallengeProxyTest, WorldBossPanelPutsTheFinalBlowFirstAndStoresPlacesOneBased) {
  pb::SCWorldBossPanel panel;
  panel.mutable_boospb()->set_bossid(1);
  panel.mutable_boospb()->set_bosslevel(30);
  panel.mutable_boospb()->set_bosscurrhp(900);
  panel.mutable_personalpb()->set_rank(-1);
  panel.mutable_personalpb()->set_damage(120);
  panel.mutable_personalpb()->set_killedcdtime(4242);
  panel.mutable_personalpb()->set_revivenum(2);
  panel.set_starttime(10);
  panel.set_endtime(20);
  panel.set_joinnum(7);
  for (int32_t rank = 0; rank < 3; ++rank) AddRankRow(*panel.mutable_rank(), rank, 1000 - rank, 100 + rank);
  panel.mutable_final()->set_rank(9);
  panel.mutable_final()->set_score(55);
  panel.mutable_final()->mutable_baseinfo()->set_id(kChallenger);

  std::vector<int32_t> ids;
  const WorldBossData* seen = nullptr;
  // Reading the record inside the event proves that it was stored before listeners ran; the ASSERT
  // after delivery proves that the event came at all.
  messages_.OnEvent(GameStageEvents::WorldBossPanel, [&] {
    seen = WorldBoss();
    for (const RankInfoData& row : seen->listRank) ids.push_back(row.Id);
  });
  messages_.Deliver(pb::SC_WORLD_BOSS_PANEL, panel);

  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(ids, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_TRUE(seen->listRank[0].IsSelf);
  // Index 1 is the first ranking row, sent with rank 0 and score 1000 - 0.
  EXPECT_EQ(seen->listRank[1].rankVal, 1000);
  EXPECT_EQ(seen->Rank, 0);  // -1 on the wire: not ranked
  EXPECT_EQ(seen->BossLv, 30);
  EXPECT_EQ(seen->BossHp, 900);
  EXPECT_EQ(seen->cdTime, 4242);
  EXPECT_EQ(seen->reviveNum, 2);
  EXPECT_EQ(seen->totalHurt, 120);
  EXPECT_EQ(seen->joinNum, 7);
  EXPECT_TRUE(seen->Live);
}

TEST_F(GameChallengeProxyTest, WorldBossPanelOfAnotherBossIdStillFillsTheOneRecord) {
  pb::SCWorldBossPanel panel;
  panel.mutable_boospb()->set_bossid(5);
  panel.mutable_boospb()->set_bosslevel(40);
  // Touching the sub-message marks it as present even though it holds no values. Without it the
  // panel would be ignored, as the next test shows.
  panel.mutable_personalpb();
  messages_.Deliver(pb::SC_WORLD_BOSS_PANEL, panel);

  ASSERT_NE(WorldBoss(), nullptr);
  EXPECT_EQ(WorldBoss()->BossLv, 40);
  EXPECT_EQ(DataManager::Get<WorldBossData>(RecordKey::Int(5)), nullptr);
}

TEST_F(GameChallengeProxyTest, WorldBossRepliesWithoutARecordChangeNothingAndRaiseNothing) {
  // The revive event is not watched here, because it is raised with its code even when there is no
  // record.
  for (const char* event : {GameStageEvents::WorldBossPanel, GameStageEvents::WorldBossFight,
                            GameStageEvents::WorldBossCleanCd, GameStageEvents::WorldBossFightPanel}) {
    messages_.Watch(event);
  }
  // A panel with the boss but no personal part creates no record, so the replies after it also
  // find none.
  pb::SCWorldBossPanel noPersonal;
  noPersonal.mutable_boospb()->set_bossid(1);
  messages_.Deliver(pb::SC_WORLD_BOSS_PANEL, noPersonal);
  messages_.Deliver(pb::SC_WORLD_BOSS_FIGHT, pb::SCWorldBossFight());
  pb::SCWorldBossRevive revive;  // code 0: would update the record
  messages_.Deliver(pb::SC_WORLD_BOSS_REVIVE, revive);
  messages_.Deliver(pb::SC_WORLD_BOSS_CLEAN_CD, pb::SCWorldBossCleanCd());
  messages_.Deliver(pb::SC_WORLD_BOSS_FIGHT_PANEL, pb::SCWorldBossFightPanel());

  EXPECT_EQ(calls_, std::vector<std::string>{});
  EXPECT_EQ(WorldBoss(), nullptr);
  EXPECT_EQ(DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::kWorldBossFight)), nullptr);
}

TEST_F(GameChallengeProxyTest, WorldBossFightReviveCleanAndFightPanelUpdateTheRecordOfKeyOne) {
  StoreWorldBoss();
  pb::SCWorldBossFight fight;
  fight.set_killed(true);
  fight.set_bosscurrhp(500);
  fight.set_nextfighttime(99);
  // Rank 0 on the wire is first place and is stored as 1.
  fight.set_myrank(0);
  fight.set_mydamage(300);
  fight.set_joinnum(3);
  pb::WorldBossRollPB* roll = fight.add_rolls();
  roll->set_name("a");
  roll->set_damage(12);
  messages_.OnEvent(GameStageEvents::WorldBossFight, [&] {
    EXPECT_FALSE(WorldBoss()->Live);
    EXPECT_EQ(WorldBoss()->BossHp, 500);
    EXPECT_EQ(WorldBoss()->cdTime, 99);
    EXPECT_EQ(WorldBoss()->Rank, 1);
    EXPECT_EQ(WorldBoss()->dicBossRoll, (std::vector<std::pair<std::string, int64_t>>{{"a", 12}}));
  });
  messages_.Deliver(pb::SC_WORLD_BOSS_FIGHT, fight);

  std::vector<int32_t> reviveNums;
  // The event carries the code, so the listener has to be registered with that argument type. It
  // reads the revive count at the time of each event.
  messages_.OnEvent<int32_t>(GameStageEvents::WorldBossRevive, [&] { reviveNums.push_back(WorldBoss()->reviveNum); });
  pb::SCWorldBossRevive refused;
  // A non-zero code is a refusal: the sent count of 9 is not taken over and the boss record stays
  // not live, but the event still comes. That is why the counts seen are 0 and then 1.
  refused.set_code(3);
  refused.set_revivenum(9);
  messages_.Deliver(pb::SC_WORLD_BOSS_REVIVE, refused);
  EXPECT_FALSE(WorldBoss()->Live);
  pb::SCWorldBossRevive revived;
  revived.set_revivenum(1);
  messages_.Deliver(pb::SC_WORLD_BOSS_REVIVE, revived);
  EXPECT_EQ(reviveNums, (std::vector<int32_t>{0, 1}));
  EXPECT_TRUE(WorldBoss()->Live);
  // An accepted revive also empties the rolls that the fight reply had stored.
  EXPECT_TRUE(WorldBoss()->dicBossRoll.empty());

  messages_.Deliver(pb::SC_WORLD_BOSS_CLEAN_CD, pb::SCWorldBossCleanCd());
  EXPECT_EQ(WorldBoss()->cdTime, 0);

  pb::SCWorldBossFightPanel begin;
  pb::PetBuffPB* buff = begin.add_petbuff();
  buff->set_petid(11);
  buff->add_buffids(3);
  buff->add_buffids(4);
  messages_.Watch(GameStageEvents::WorldBossFightPanel);
  messages_.Deliver(pb::SC_WORLD_BOSS_FIGHT_PANEL, begin);
  const StageSvrData* record = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::kWorldBossFight));
  ASSERT_NE(record, nullptr);
  // The stage id of a world boss fight is the boss level from StoreWorldBoss, not the boss id.
  EXPECT_EQ(record->curStageId, 30);
  EXPECT_EQ(record->dicPetBuff.at(11), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(calls_.back(), "event WorldBossFightPanel");
}

// Each reply that carries the player's 0-based rank stores it 1-based; a
// rank with no next number (or below 0) means not ranked.
TEST_F(GameChallengeProxyTest, WorldBossOwnRankWithNoNextPlaceIsNotRanked) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Fight, revive and fight panel replies need an existing record, so one is stored before the
  // loop.
  StoreWorldBoss();
  // Sends the rank in whichever message the id names; the last branch serves the fight panel.
  const auto deliver = [&](int32_t msgId, int32_t rank) {
    if (msgId == pb::SC_WORLD_BOSS_PANEL) {
      pb::SCWorldBossPanel panel;
      panel.mutable_boospb()->set_bossid(WorldBossData::kUpdatedKey);
      panel.mutable_personalpb()->set_rank(rank);
      messages_.Deliver(msgId, panel);
    } else if (msgId == pb::SC_WORLD_BOSS_FIGHT) {
      pb::SCWorldBossFight fight;
      fight.set_myrank(rank);
      messages_.Deliver(msgId, fight);
    } else if (msgId == pb::SC_WORLD_BOSS_REVIVE) {
      pb::SCWorldBossRevive revive;
      revive.set_myrank(rank);
      messages_.Deliver(msgId, revive);
    } else {
      pb::SCWorldBossFightPanel panel;
      panel.set_myrank(rank);
      messages_.Deliver(msgId, panel);
    }
  };
  for (const int32_t msgId :
       {pb::SC_WORLD_BOSS_PANEL, pb::SC_WORLD_BOSS_FIGHT, pb::SC_WORLD_BOSS_REVIVE, pb::SC_WORLD_BOSS_FIGHT_PANEL}) {
    // The largest rank has no successor in 32 bits and becomes 0, while one below it still fits
    // and becomes the largest value. Following it with -1 shows that an unranked reply overwrites
    // an earlier place instead of leaving it. An ordinary 2 becomes 3.
    for (const auto& [rank, place] : {std::pair{kMax, 0}, std::pair{kMax - 1, kMax}, std::pair{-1, 0},
                                      std::pair{std::numeric_limits<int32_t>::min(), 0}, std::pair{2, 3}}) {
      deliver(msgId, rank);
      ASSERT_NE(WorldBoss(), nullptr);
      EXPECT_EQ(WorldBoss()->Rank, place) << msgId << " rank " << rank;
    }
  }
}

// The typed revive event carries the code, also for a refusal.
TEST_F(GameChallengeProxyTest, WorldBossReviveRaisesItsCodeWhateverItIs) {
  std::vector<int32_t> codes;
  NotifierManager::Reg<int32_t>(GameStageEvents::WorldBossRevive, token_, [&](const std::string&, int32_t code) {
    codes.push_back(code);
    return false;
  });
  pb::SCWorldBossRevive refused;
  // No boss record exists in this test, so the event depends neither on the code nor on a stored
  // boss.
  refused.set_code(-2);
  messages_.Deliver(pb::SC_WORLD_BOSS_REVIVE, refused);
  EXPECT_EQ(codes, (std::vector<int32_t>{-2}));
}

TEST_F(GameChallengeProxyTest, WorldBossStartAndEndRequestThePanelOnlyWhenDueAndAlwaysResetTheSpeed) {
  messages_.Deliver(pb::SC_WORLD_BOSS_START, pb::SCWorldBossStart());
  EXPECT_EQ(requests_.Types(), (std::vector<std::string>{"CSWorldBossPanel"}));

  // A speed other than 1 is set before each end message, as the reset could not be seen otherwise.
  engine::Time::SetTimeScale(3.0f);
  pb::SCWorldBossEnd alive;
  messages_.Deliver(pb::SC_WORLD_BOSS_END, alive);
  // The count is still the one request from the start message: an end with the boss alive asks for
  // nothing, and a kill sends the second request.
  EXPECT_EQ(requests_.sent.size(), 1u);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

  engine::Time::SetTimeScale(2.0f);
  pb::SCWorldBossEnd killed;
  killed.set_bosskilled(true);
  messages_.Deliver(pb::SC_WORLD_BOSS_END, killed);
  EXPECT_EQ(requests_.Types(), (std::vector<std::string>{"CSWorldBossPanel", "CSWorldBossPanel"}));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameChallengeProxyTest, WildBossPanelRebuildsInMessageOrderAndDropsAnUnlistedBoss) {
  PanelOf({BossState(3, 100, 1), BossState(1, 50, 0)});
  pb::SCWildBossRank rank;
  rank.set_bossid(1);
  // Boss 1 gets a ranking first, so that its removal by the next panel covers data that came from
  // another reply.
  AddRankRow(*rank.mutable_rank(), 0, 10, kChallenger);
  messages_.Deliver(pb::SC_WILD_BOSS_RANK, rank);
  ASSERT_EQ(WildBoss(1)->listRank.size(), 1u);

  std::vector<int32_t> seen;
  messages_.OnEvent(GameStageEvents::WildBossPanel, [&] { seen = WildBossIds(); });
  // Boss 1 is named among the fights but not among the bosses, and is dropped. Boss 3 has a fight
  // entry and so counts as attacked with cooldown 888; boss 7 has none.
  PanelOf({BossState(7, 10, 1), BossState(3, 90, 1)}, {{3, 888}, {1, 999}});

  EXPECT_EQ(seen, (std::vector<int32_t>{7, 3}));
  EXPECT_EQ(WildBoss(1), nullptr);  // with its ranking
  EXPECT_TRUE(WildBoss(3)->attack);
  EXPECT_EQ(WildBoss(3)->killedCdTime, 888);
  EXPECT_FALSE(WildBoss(7)->attack);
  EXPECT_EQ(WildBoss(3)->curHp, 90);
  EXPECT_EQ(WildBoss(3)->reviveTime, 5003);

  PanelOf({});
  // A panel with no bosses removes the table itself, so the lookup gives null rather than an empty
  // table.
  EXPECT_EQ(DataManager::GetTable<WildBossData>(), nullptr);
}

// Follows boss 3 through an attack, a kill history and a single-boss update, then starts a fight
// with boss 9, which no panel listed.
TEST_F(GameChallengeProxyTest, OneBossAndAttackPanelKeepWhatTheyDoNotSendAndAddANewBossLast) {
  PanelOf({BossState(3, 100, 1), BossState(1, 50, 1)}, {{3, 70}});
  pb::SCWildBossAttack attack;
  attack.set_bossid(3);
  attack.set_killed(false);
  attack.set_bosscurrhp(80);
  attack.set_nextfighttime(12);
  messages_.Watch(GameStageEvents::WildBossAttack);
  messages_.Deliver(pb::SC_WILD_BOSS_ATTACK, attack);
  EXPECT_TRUE(WildBoss(3)->Live);
  EXPECT_EQ(WildBoss(3)->cdTime, 12);
  pb::SCWildBossKilled history;
  history.set_bossid(3);
  AddRankRow(*history.mutable_rank(), 4, 123456, 5);
  messages_.Deliver(pb::SC_WILD_BOSS_KILLED, history);
  EXPECT_EQ(WildBoss(3)->listHistory.at(0).Id, 5);

  pb::SCWildBossOne one;
  *one.mutable_boss() = BossState(3, 0, 0);
  int32_t oneId = 0;
  // Two listeners cover the two sides of this event: this one looks in the store, the next one at
  // the boss passed as argument.
  messages_.OnEvent<WildBossData>(GameStageEvents::WildBossOne, [&] { oneId = WildBoss(3)->Id; });
  NotifierManager::Reg<WildBossData>(GameStageEvents::WildBossOne, token_,
                                     [&](const std::string&, WildBossData boss) {
                                       EXPECT_EQ(boss.curHp, 0);
                                       EXPECT_TRUE(boss.End);
                                       return false;
                                     });
  messages_.Deliver(pb::SC_WILD_BOSS_ONE, one);
  EXPECT_EQ(oneId, 3);
  const WildBossData* boss = WildBoss(3);
  // The update carries no fight data or history, so the attack mark and the history row survive.
  // The cooldown of 70 from the panel is 0 by now.
  EXPECT_TRUE(boss->attack);
  EXPECT_TRUE(boss->Live);
  EXPECT_EQ(boss->killedCdTime, 0);
  EXPECT_EQ(boss->listHistory.size(), 1u);

  pb::SCWildBossAttackPanel begin;
  *begin.mutable_boss() = BossState(9, 40, 1);
  // A pet without buffs still gets an entry in the fight record, hence the size of 1 below.
  begin.add_petbuff()->set_petid(2);
  messages_.Deliver(pb::SC_WILD_BOSS_ATTACK_PANEL, begin);
  // Boss 9 is added behind the existing two and their order does not change.
  EXPECT_EQ(WildBossIds(), (std::vector<int32_t>{3, 1, 9}));
  const StageSvrData* fight = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::kWildBossFight));
  ASSERT_NE(fight, nullptr);
  // For a wild boss the stage id is the boss id, whereas the world boss uses its level.
  EXPECT_EQ(fight->curStageId, 9);
  EXPECT_EQ(fight->dicPetBuff.size(), 1u);
  EXPECT_EQ(calls_, (std::vector<std::string>{"event WildBossAttack"}));
}

TEST_F(GameChallengeProxyTest, WildBossRepliesForAnUnknownBossAreIgnored) {
  for (const char* event : {GameStageEvents::WildBossAttack, GameStageEvents::WildBossRank,
                            GameStageEvents::WildBossHistory, GameStageEvents::WildBossOne,
                            GameStageEvents::WildBossAttackPanel}) {
    messages_.Watch(event);
  }
  bool ended = false;
  // The end event has two arguments and needs its own typed listener; a flag is enough, since it
  // must not be raised.
  NotifierManager::Reg<bool, int32_t>(GameStageEvents::WildBossEnd, token_, [&](const std::string&, bool, int32_t) {
    ended = true;
    return false;
  });
  pb::SCWildBossAttack attack;
  attack.set_bossid(4);
  messages_.Deliver(pb::SC_WILD_BOSS_ATTACK, attack);
  pb::SCWildBossRank rank;
  rank.set_bossid(4);
  messages_.Deliver(pb::SC_WILD_BOSS_RANK, rank);
  pb::SCWildBossKilled history;
  history.set_bossid(4);
  messages_.Deliver(pb::SC_WILD_BOSS_KILLED, history);
  pb::SCWildBossEnd end;
  end.set_bossid(4);
  messages_.Deliver(pb::SC_WILD_BOSS_END, end);
  // An empty message names no boss at all, and is ignored like one with an unknown id.
  messages_.Deliver(pb::SC_WILD_BOSS_ONE, pb::SCWildBossOne());
  messages_.Deliver(pb::SC_WILD_BOSS_ATTACK_PANEL, pb::SCWildBossAttackPanel());

  EXPECT_EQ(calls_, std::vector<std::string>{});
  EXPECT_FALSE(ended);
  // Ignored replies must not leave an empty table behind either.
  EXPECT_EQ(DataManager::GetTable<WildBossData>(), nullptr);
}

TEST_F(GameChallengeProxyTest, WildBossEndWithoutABattleWindowRaisesTheEndWithTheBossAndResetsTheSpeed) {
  PanelOf({BossState(3, 100, 1)});
  std::vector<std::string> ends;
  NotifierManager::Reg<bool, int32_t>(GameStageEvents::WildBossEnd, token_,
                                      [&](const std::string&, bool killed, int32_t id) {
                                        // The status is read from the store during the event, so
                                        // the text shows that the record was updated first. "1 3
                                        // 0" means killed, boss 3, status 0; without a kill the
                                        // status is 1.
                                        ends.push_back(std::to_string(killed) + " " + std::to_string(id) + " " +
                                                       std::to_string(WildBoss(3)->status));
                                        return false;
                                      });
  engine::Time::SetTimeScale(2.0f);
  pb::SCWildBossEnd end;
  end.set_bossid(3);
  end.set_bosskilled(true);
  messages_.Deliver(pb::SC_WILD_BOSS_END, end);
  // The same message is sent again with just the kill flag changed. End is set after it too, so it
  // does not depend on the boss being killed.
  end.set_bosskilled(false);
  messages_.Deliver(pb::SC_WILD_BOSS_END, end);

  EXPECT_EQ(ends, (std::vector<std::string>{"1 3 0", "0 3 1"}));
  EXPECT_TRUE(WildBoss(3)->End);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

// An empty reply is enough to raise the event, with no boss stored.
TEST_F(GameChallengeProxyTest, WildBossBuyRaisesItsEvent) {
  messages_.Watch(GameStageEvents::WildBossBuy);
  messages_.Deliver(pb::SC_WILD_BOSS_BUY, pb::SCWildBossBuy());
  EXPECT_EQ(calls_, (std::vector<std::string>{"event WildBossBuy"}));
}

}  // namespace
