/*
 * Plays the tower, the dungeons and an offline reward track against the local game server by
 * sending client messages and checking the replies. Each test enters the game first, then sends
 * requests through probe_ and reads the answers, with ChangeRole setting up states directly in the
 * server's book. Where items change, the helpers read an item update and, for coins and gold, a
 * property update as well. ClimbLayer ties the two halves of a tower fight together with the
 * random code from the begin reply.
 */
#include <cstdint>
#include <map>
#include <optional>

#include "GameServerFixture.h"
#include "RoleBook.h"
#include "data/records/UserInfoData.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/OfflineReward.pb.h"
#include "proto/client/Stage.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using testsupport::kCoin;
using testsupport::kGold;
using testsupport::kGoldTicket;

// The tower, dungeons and offline tracks of the local game server, asked as
// the client asks them.
class SandboxStagePlaysTest : public GameServerFixture {
 protected:
  void ChangeRole(const std::function<void(sandbox::Role&)>& change) {
    // A failed ASSERT leaves only this helper, and the test that called it goes on.
    ASSERT_TRUE(server_->Roles().Update(kUserId, change));
  }
  // The stacks an item update names, by table id.
  std::map<int32_t, int64_t> ExpectStacks() {
    // The counts are totals after the change and not gains: a sweep worth 1000 coins shows up as
    // 51000. If no update comes, the failure is recorded and the map stays empty.
    std::map<int32_t, int64_t> stacks;
    const auto update = probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE);
    EXPECT_TRUE(update);
    if (update) {
      for (const pb::ItemPB& item : update->items()) stacks[item.csvid()] = item.count();
    }
    return stacks;
  }
  // Checks only that the update comes, not its value; the amounts are checked through the stacks.
  void ExpectGoldProp() { EXPECT_TRUE(probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE)); }

  // A tower fight from its begin to its end report; the end reply.
  std::optional<pb::SCStageAbyssEnd> ClimbLayer(int32_t layer, bool won) {
    pb::CSStageAbyssBegin begin;
    begin.set_stageid(layer);
    EXPECT_TRUE(probe_->Send(pb::CS_STAGE_ABYSS_BEGIN, begin));
    const auto begun = probe_->Expect<pb::SCStageAbyssBegin>(pb::SC_STAGE_ABYSS_BEGIN);
    EXPECT_TRUE(begun);
    // Without the begin reply there is no random code to put in the end report.
    if (!begun) return std::nullopt;
    EXPECT_EQ(begun->stageid(), layer);
    pb::CSStageAbyssEnd end;
    end.set_stageid(layer);
    end.set_result(won);
    end.set_randomcode(begun->randomcode());
    EXPECT_TRUE(probe_->Send(pb::CS_STAGE_ABYSS_END, end));
    auto reply = probe_->Expect<pb::SCStageAbyssEnd>(pb::SC_STAGE_ABYSS_END);
    // A lost fight is not expected to bring updates, so waiting for them here would fail the test.
    if (won) {
      EXPECT_EQ(ExpectStacks().count(kCoin), 1u) << "a won layer gives its coins";
      ExpectGoldProp();
    }
    return reply;
  }
};

TEST_F(SandboxStagePlaysTest, TheTowerClimbsLayerByLayerUntilAFightIsLostAndAResetStartsANewRun) {
  Enter();
  // Asked first because protobuf reads an absent message as its defaults, which would hide that
  // the tower part is not there.
  ASSERT_TRUE(detail_.stage().has_abyss());
  EXPECT_TRUE(detail_.stage().abyss().result()) << "a new role's run may begin";

  const auto first = ClimbLayer(10001, true);
  ASSERT_TRUE(first);
  // The id is the last layer cleared in this run and maxlayer the best of all runs; they part at
  // the reset below, where the id returns to 0 and maxlayer stays at 10001.
  EXPECT_EQ(first->abyss().id(), 10001);
  EXPECT_EQ(first->abyss().maxlayer(), 10001);
  EXPECT_TRUE(first->result());

  pb::CSStageAbyssBegin skip;
  // With 10001 cleared the next layer is 10002, so 10003 would skip one and is refused.
  skip.set_stageid(10003);
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_ABYSS_BEGIN, skip));
  ExpectPlainFailure();

  const auto lost = ClimbLayer(10002, false);
  ASSERT_TRUE(lost);
  EXPECT_FALSE(lost->result());
  EXPECT_FALSE(lost->abyss().result());
  // The lost layer does not count, so the id stays at 10001. The run itself is over, which is why
  // even the right next layer is refused below.
  EXPECT_EQ(lost->abyss().id(), 10001);
  pb::CSStageAbyssBegin again;
  again.set_stageid(10002);
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_ABYSS_BEGIN, again));
  ExpectPlainFailure();

  // Layer 1 cleared: the reset costs its reset cost, 10 gold.
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_ABYSS_RESET, pb::CSStageAbyssReset()));
  // The whole map is compared, so the update may name gold alone: 500 less the cost of 10.
  EXPECT_EQ(ExpectStacks(), (std::map<int32_t, int64_t>{{kGold, 490}}));
  ExpectGoldProp();
  const auto reset = probe_->Expect<pb::SCStageAbyssReset>(pb::SC_STAGE_ABYSS_RESET);
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->abyss().id(), 0);
  EXPECT_TRUE(reset->abyss().result());
  EXPECT_EQ(reset->abyss().resetnum(), 1);
  EXPECT_EQ(reset->abyss().maxlayer(), 10001);
  // The new run starts from the first layer again. Winning it also leaves the run alive, which the
  // refusal below depends on.
  ASSERT_TRUE(ClimbLayer(10001, true));

  // A live run is not reset.
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_ABYSS_RESET, pb::CSStageAbyssReset()));
  ExpectPlainFailure();
}

TEST_F(SandboxStagePlaysTest, ALostTowerFightIsRevivedWithItsTokenAndTheRevivesAreCounted) {
  Enter();
  // The messages are sent by hand because ClimbLayer leaves no gap between begin and end in which
  // to revive.
  pb::CSStageAbyssBegin begin;
  begin.set_stageid(10001);
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_ABYSS_BEGIN, begin));
  const auto begun = probe_->Expect<pb::SCStageAbyssBegin>(pb::SC_STAGE_ABYSS_BEGIN);
  ASSERT_TRUE(begun);
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_ABYSS_REVIVE, pb::CSStageAbyssRevive()));
  const auto revived = probe_->Expect<pb::SCStageAbyssRevive>(pb::SC_STAGE_ABYSS_REVIVE);
  ASSERT_TRUE(revived);
  EXPECT_EQ(revived->abyss().revivenum(), 1);
  EXPECT_TRUE(revived->abyss().result());

  pb::CSStageAbyssEnd end;
  end.set_stageid(10001);
  end.set_result(true);
  // The code from the begin reply still holds after the revive; the fight goes on and is not begun
  // anew.
  end.set_randomcode(begun->randomcode());
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_ABYSS_END, end));
  const auto won = probe_->Expect<pb::SCStageAbyssEnd>(pb::SC_STAGE_ABYSS_END);
  ASSERT_TRUE(won);
  ExpectStacks();
  ExpectGoldProp();
  EXPECT_EQ(won->abyss().id(), 10001);

  // No fight under way, nothing to revive.
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_ABYSS_REVIVE, pb::CSStageAbyssRevive()));
  ExpectPlainFailure();
}

TEST_F(SandboxStagePlaysTest, ASweepClearsTheLayersUpToSixBelowTheBestInOneReward) {
  Enter();
  // A best of 10010 less six gives 10004, so a new role sweeps the four layers 10001 to 10004.
  ChangeRole([](sandbox::Role& role) { role.plays.tower.maxLayer = 10010; });
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_ABYSS_SWEEP, pb::CSStageAbyssSweep()));
  const auto swept = probe_->Expect<pb::SCStageAbyssSweep>(pb::SC_STAGE_ABYSS_SWEEP);
  ASSERT_TRUE(swept);
  const auto stacks = ExpectStacks();
  ExpectGoldProp();
  EXPECT_EQ(swept->abyss().id(), 10004);
  EXPECT_TRUE(swept->abyss().result());
  ASSERT_EQ(swept->views_size(), 1);
  EXPECT_EQ(swept->views(0).csvid(), kCoin);
  // The four layers' coins are merged into one view, 1000 in all, and the stack then reads 51000.
  EXPECT_EQ(swept->views(0).count(), 100 + 200 + 300 + 400);
  EXPECT_EQ(stacks.at(kCoin), 50000 + 1000);

  // From layer 5 the best is six above: nothing left to sweep.
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_ABYSS_SWEEP, pb::CSStageAbyssSweep()));
  ExpectPlainFailure();
}

// Two resets a day by the constant and one by the running activity's buff
// 18; the month card ran out ten days ago, the year card runs: four in all.
TEST_F(SandboxStagePlaysTest, TowerResetsADayAreTheConstantTheRunningCardsAndTheActivitysBuffAsTheClientCountsThem) {
  Enter();
  // The server's own time is used, since the server judges whether a card still runs.
  const int64_t now = ServerNow();
  ChangeRole([now](sandbox::Role& role) {
    role.plays.tower.alive = false;
    // Three of the four resets are used, so the next one is the last of the day. The run is set as
    // lost above because a live run cannot be reset.
    role.plays.tower.resetNum = 3;
    // Bought 40 days ago and run out for ten, so it lasts 30 days; the refusal at the end shows
    // that it no longer adds a reset.
    role.charge.cards[UserInfoData::kMonthCardId] = {now - 40 * 86'400, 0};
    role.charge.cards[UserInfoData::kYearCardId] = {now - 86'400, 0};
  });
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_ABYSS_RESET, pb::CSStageAbyssReset()));
  ExpectStacks();
  ExpectGoldProp();
  const auto reset = probe_->Expect<pb::SCStageAbyssReset>(pb::SC_STAGE_ABYSS_RESET);
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->abyss().resetnum(), 4);

  // The reset made the run live again. Without ending it here, the refusal could come from the
  // live run and not from the daily limit.
  ChangeRole([](sandbox::Role& role) { role.plays.tower.alive = false; });
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_ABYSS_RESET, pb::CSStageAbyssReset()));
  ExpectPlainFailure();
}

TEST_F(SandboxStagePlaysTest, ADungeonTakesItsTicketOnEntryAndIsMarkedClearedWhenWon) {
  Enter();
  pb::CSStageDungeonBegin begin;
  begin.set_stageid(2001);
  begin.set_times(1);
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_DUNGEON_BEGIN, begin));
  // Refused: level 1, and stage 1003 not cleared.
  ExpectPlainFailure();

  // Both conditions named above are met together, so the same message now goes through.
  ChangeRole([](sandbox::Role& role) {
    role.level = 10;
    role.clearedStage = 1003;
  });
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_DUNGEON_BEGIN, begin));
  // The count would be lower had the refused request before it taken a ticket too.
  EXPECT_EQ(ExpectStacks(), (std::map<int32_t, int64_t>{{kGoldTicket, 9}}));
  const auto begun = probe_->Expect<pb::SCStageDungeonBegin>(pb::SC_STAGE_DUNGEON_BEGIN);
  ASSERT_TRUE(begun);
  EXPECT_EQ(begun->stageid(), 2001);

  pb::CSStageDungeonEnd end;
  end.set_stageid(2001);
  end.set_result(true);
  end.set_randomcode(begun->randomcode());
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_DUNGEON_END, end));
  const auto ended = probe_->Expect<pb::SCStageDungeonEnd>(pb::SC_STAGE_DUNGEON_END);
  ASSERT_TRUE(ended);
  // The win adds 5000 to the starting 50000, so entering has cost no coins.
  EXPECT_EQ(ExpectStacks().at(kCoin), 50000 + 5000);
  ExpectGoldProp();
  EXPECT_EQ(ended->dungeon().type(), pb::EST_DungeonCommon);
  // Counts entries, while the stage ids below list what was cleared.
  EXPECT_EQ(ended->dungeon().num(), 1);
  ASSERT_EQ(ended->dungeon().stageids_size(), 1);
  EXPECT_EQ(ended->dungeon().stageids(0), 2001);

  // The next layer is open once the first is cleared, from its level on.
  ChangeRole([](sandbox::Role& role) { role.level = 15; });
  begin.set_stageid(2002);
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_DUNGEON_BEGIN, begin));
  ExpectStacks();
  EXPECT_TRUE(probe_->Expect<pb::SCStageDungeonBegin>(pb::SC_STAGE_DUNGEON_BEGIN));
}

TEST_F(SandboxStagePlaysTest, TheDailyDungeonCountsItsEntriesAgainstTheDailyLimit) {
  Enter();
  // Level and cleared stage are raised so that the count is what remains to refuse the entry: with
  // five already used, this would be the sixth.
  ChangeRole([](sandbox::Role& role) {
    role.level = 10;
    role.clearedStage = 1011;
    role.plays.dungeons[4].num = 5;
  });
  pb::CSStageDungeonBegin begin;
  begin.set_stageid(4001);
  begin.set_times(1);
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_DUNGEON_BEGIN, begin));
  // Refused: constant 9 allows five a day.
  ExpectPlainFailure();
}

TEST_F(SandboxStagePlaysTest, AnOfflineTrackRisesOneLevelForItsGoldWhileThePlayerLevelAllows) {
  Enter();
  pb::CSOfflineRewardUpgrade upgrade;
  upgrade.set_id(4);
  ASSERT_TRUE(probe_->Send(pb::CS_HUMAN_OFFLINE_REWARD_UPGRADE, upgrade));
  // The first level costs 50 of the starting 500 gold.
  EXPECT_EQ(ExpectStacks(), (std::map<int32_t, int64_t>{{kGold, 450}}));
  ExpectGoldProp();
  const auto raised = probe_->Expect<pb::SCOfflineRewardUpgrade>(pb::SC_HUMAN_OFFLINE_REWARD_UPGRADE);
  ASSERT_TRUE(raised);
  EXPECT_EQ(raised->leveldata().id(), 4);
  EXPECT_EQ(raised->leveldata().level(), 1);

  // The message names only the track, so sending it again asks for the level after the one just
  // reached.
  ASSERT_TRUE(probe_->Send(pb::CS_HUMAN_OFFLINE_REWARD_UPGRADE, upgrade));
  // Refused: level 2 needs player level 6.
  ExpectPlainFailure();

  // The next snapshot carries the level.
  Enter();
  // Only the raised track is listed; those never raised do not appear in the snapshot.
  ASSERT_EQ(detail_.offlinereward().leveldata_size(), 1);
  EXPECT_EQ(detail_.offlinereward().leveldata(0).id(), 4);
  EXPECT_EQ(detail_.offlinereward().leveldata(0).level(), 1);
}

}  // namespace
}  // namespace e2e
