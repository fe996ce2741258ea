#include <map>
#include <optional>
#include <vector>

#include "GameHandlerAreas.h"
#include "GameServerFixture.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Quest.pb.h"
#include "proto/client/Stage.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using testsupport::kFirstStage;
// The sample daily tasks: five adventure fights, ten forest wolves (the
// first stage's monster), the hand-in and two adventure fights; the weekly
// tower task.
using testsupport::kFiveFights;
using testsupport::kTenWolves;
using testsupport::kTwoFights;
constexpr int32_t kTowerWeek = 101;

// The game server's tasks, played by a bare client: what the role does is
// counted and told to the client as task updates.
class SandboxQuestsTest : public GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    if (HasFatalFailure()) return;
    Enter();
  }

  // The task updates a request brought, by task id (the last of each).
  std::map<int32_t, pb::QuestPB> Updates() {
    std::map<int32_t, pb::QuestPB> quests;
    for (size_t i = seen_; i < probe_->QuestUpdates().size(); ++i) {
      pb::SCQuestUpdate update;
      EXPECT_TRUE(update.ParseFromString(probe_->QuestUpdates()[i]));
      for (const pb::QuestPB& quest : update.quests()) quests[quest.id()] = quest;
    }
    seen_ = probe_->QuestUpdates().size();
    return quests;
  }

  // A fight of the first stage, reported; then a heartbeat, whose reply
  // comes after every update the report brought.
  void Fight(bool won) {
    pb::CSStageAdventureBegin begin;
    begin.set_stageid(kFirstStage);
    begin.set_times(1);
    probe_->Send(pb::CS_STAGE_ADVENTURE_BEGIN, begin);
    const auto begun = probe_->Expect<pb::SCStageAdventureBegin>(pb::SC_STAGE_ADVENTURE_BEGIN);
    ASSERT_TRUE(begun);
    pb::CSStageAdventureEnd end;
    end.set_stageid(kFirstStage);
    end.set_result(won);
    end.set_randomcode(begun->randomcode());
    probe_->Send(pb::CS_STAGE_ADVENTURE_END, end);
    ASSERT_TRUE(probe_->Expect<pb::SCStageAdventureEnd>(pb::SC_STAGE_ADVENTURE_END));
    Drain();
  }

  // Reads everything the server sent so far, up to a heartbeat's reply.
  void Drain() {
    probe_->Send(pb::CS_HEART_BEAT, pb::CSHeartbeat());
    for (auto reply = probe_->Next(); reply; reply = probe_->Next()) {
      if (reply->id == pb::SC_HEART_BEAT) return;
      if (reply->id == pb::SC_QUEST_UPDATE) probe_->Keep(*reply);
    }
    ADD_FAILURE() << "no heartbeat reply";
  }

  std::optional<pb::SCQuestReward> Claim(int32_t id) {
    pb::CSQuestReward claim;
    claim.set_questid(id);
    probe_->Send(pb::CS_QUEST_REWARD, claim);
    return probe_->Expect<pb::SCQuestReward>(pb::SC_QUEST_REWARD);
  }

  size_t seen_ = 0;
};

TEST_F(SandboxQuestsTest, TheSnapshotListsEveryTaskKindWithItsProgress) {
  std::map<int32_t, pb::QuestPB> listed;
  for (const pb::QuestPB& quest : detail_.quests()) listed[quest.id()] = quest;
  for (const int32_t id : {kFiveFights, kTenWolves, kTwoFights, kTowerWeek, 201}) {
    ASSERT_TRUE(listed.contains(id)) << id;
    EXPECT_EQ(listed[id].status(), pb::EQS_InProgress) << id;
    EXPECT_EQ(listed[id].progress(), id == 201 ? 1 : 0) << "the level 1 a new role has";
  }
}

// Two won fights of the first stage count towards the fight tasks and the
// wolves; the two-fight task finishes and is claimed; a lost fight counts
// nothing.
TEST_F(SandboxQuestsTest, WonAdventuresCountTowardsTheirTasksAndTheFinishedOneIsClaimed) {
  Fight(true);
  auto updates = Updates();
  EXPECT_EQ(updates[kFiveFights].progress(), 1);
  EXPECT_EQ(updates[kTenWolves].progress(), 1) << "the first stage fights one wolf";
  EXPECT_EQ(updates[kTwoFights].status(), pb::EQS_InProgress);

  Fight(false);
  EXPECT_TRUE(Updates().empty()) << "a lost fight counts nothing";

  ASSERT_FALSE(Claim(kTwoFights)) << "not finished yet";
  Fight(true);
  updates = Updates();
  EXPECT_EQ(updates[kFiveFights].progress(), 2);
  EXPECT_EQ(updates[kTenWolves].progress(), 2);
  EXPECT_EQ(updates[kTwoFights].progress(), 2);
  EXPECT_EQ(updates[kTwoFights].status(), pb::EQS_Finish);
  EXPECT_GT(updates[kTwoFights].finishtime(), 0);

  const auto claimed = Claim(kTwoFights);
  ASSERT_TRUE(claimed);
  EXPECT_EQ(claimed->quest().status(), pb::EQS_Reward);
  ASSERT_EQ(claimed->items_size(), 2);
  EXPECT_EQ(claimed->items(0).csvid(), 100001);
  EXPECT_EQ(claimed->items(0).count(), 2000);
  ASSERT_FALSE(Claim(kTwoFights)) << "taken once";
}

TEST_F(SandboxQuestsTest, ARefusedClaimSaysTheTaskIsNotDone) {
  pb::CSQuestReward claim;
  claim.set_questid(kFiveFights);
  probe_->Send(pb::CS_QUEST_REWARD, claim);
  ExpectTextCode(sandbox::kTaskNotDone);
}

// Every reported tower fight, won or lost, counts towards the weekly task.
TEST_F(SandboxQuestsTest, TowerFightsCountTowardsTheWeeklyTask) {
  pb::CSStageAbyssBegin begin;
  begin.set_stageid(10001);
  probe_->Send(pb::CS_STAGE_ABYSS_BEGIN, begin);
  const auto begun = probe_->Expect<pb::SCStageAbyssBegin>(pb::SC_STAGE_ABYSS_BEGIN);
  ASSERT_TRUE(begun);
  pb::CSStageAbyssEnd end;
  end.set_stageid(10001);
  end.set_result(false);
  end.set_randomcode(begun->randomcode());
  probe_->Send(pb::CS_STAGE_ABYSS_END, end);
  ASSERT_TRUE(probe_->Expect<pb::SCStageAbyssEnd>(pb::SC_STAGE_ABYSS_END));
  Drain();
  EXPECT_EQ(Updates()[kTowerWeek].progress(), 1);
}

}  // namespace
}  // namespace e2e
