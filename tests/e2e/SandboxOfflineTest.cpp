#include <chrono>
#include <map>
#include <memory>

#include "GameHandlerAreas.h"
#include "GameServerFixture.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/OfflineReward.pb.h"
#include "ui/dialogs/PopupRules.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

using testsupport::kCoin;
using testsupport::kExp;

// The offline rewards of the game server, by a bare client that leaves and
// comes back while the servers' clock moves on. The sample tracks at level
// 0: 5 experience and 20 coin a minute, at most 480 minutes each, no bonus.
class SandboxOfflineTest : public GameServerFixture {
 protected:
  // The client goes; time passes; it comes back and enters again.
  void AwayFor(seconds away) {
    probe_.reset();
    PassServerTime(away);
    probe_ = std::make_unique<GameClientProbe>(server_->GamePort(), config_.bodyKey);
    ASSERT_TRUE(probe_->Connected());
    Enter();
  }
  // The claim's reply, after the stacks and properties it changed.
  std::optional<pb::SCOfflineRewardReceive> Claim() {
    probe_->Send(pb::CS_HUMAN_OFFLINE_REWARD_RECEIVE, pb::CSOfflineRewardReceive());
    for (auto reply = probe_->Next(); reply; reply = probe_->Next()) {
      if (reply->id != pb::SC_HUMAN_OFFLINE_REWARD_RECEIVE) continue;
      pb::SCOfflineRewardReceive received;
      if (!received.ParseFromString(reply->body)) return std::nullopt;
      return received;
    }
    return std::nullopt;
  }
  static std::map<int32_t, int64_t> Paid(const pb::SCOfflineRewardReceive& reply) {
    std::map<int32_t, int64_t> paid;
    for (const pb::ItemView& view : reply.items()) paid[view.csvid()] = view.count();
    return paid;
  }
};

TEST_F(SandboxOfflineTest, ANewRoleHasNoOfflineTime) {
  Enter();
  EXPECT_EQ(detail_.offlinereward().duration1(), 0);
  EXPECT_EQ(detail_.offlinereward().duration2(), 0);
  probe_->Send(pb::CS_HUMAN_OFFLINE_REWARD_RECEIVE, pb::CSOfflineRewardReceive());
  ExpectTextCode(sandbox::kNoOfflineReward);
}

// Whole minutes away join the snapshot's minutes; the claim pays them by the
// tracks and starts them over; the level rises with the experience.
TEST_F(SandboxOfflineTest, TheMinutesAwayArePaidByTheTracksOnce) {
  Enter();
  AwayFor(minutes(125) + seconds(59));
  EXPECT_EQ(detail_.offlinereward().duration1(), 125);
  EXPECT_EQ(detail_.offlinereward().duration2(), 125);

  const auto claimed = Claim();
  ASSERT_TRUE(claimed);
  EXPECT_EQ(Paid(*claimed), (std::map<int32_t, int64_t> {{kExp, 625}, {kCoin, 2500}}));
  EXPECT_EQ(claimed->reward().duration1(), 0);
  EXPECT_EQ(claimed->reward().duration2(), 0);
  const auto role = server_->Roles().Find(kUserId);
  ASSERT_TRUE(role);
  EXPECT_EQ(role->level, 3) << "625 experience: 120 to level 2, 280 to level 3";
  EXPECT_EQ(role->items.at(kCoin), 50000 + 2500);

  probe_->Send(pb::CS_HUMAN_OFFLINE_REWARD_RECEIVE, pb::CSOfflineRewardReceive());
  ExpectTextCode(sandbox::kNoOfflineReward);
}

// Each kind gathers up to the most of its track; a raised track pays more
// a minute, and a bonus track adds its share.
TEST_F(SandboxOfflineTest, MinutesStopAtTheirTracksMostAndRaisedTracksPayMore) {
  Enter();
  ASSERT_TRUE(server_->Roles().Update(kUserId, [](sandbox::Role& role) {
    role.plays.offline = {{1, 1}, {3, 1}, {5, 2}};
  }));
  AwayFor(std::chrono::hours(13));
  EXPECT_EQ(detail_.offlinereward().duration1(), 480) << "track 2 at level 0";
  EXPECT_EQ(detail_.offlinereward().duration2(), 720) << "track 5 at level 2";
  AwayFor(std::chrono::hours(1));
  EXPECT_EQ(detail_.offlinereward().duration1(), 480) << "the most stays the most";

  const auto claimed = Claim();
  ASSERT_TRUE(claimed);
  // What the client's popup shows for these tracks: (500 / 10000 + 1) x 8 x
  // 480 experience in single precision, 20 x 720 coin.
  EXPECT_EQ(Paid(*claimed), (std::map<int32_t, int64_t> {{kExp, PopupRules::OfflineEarnings(480, 8, 500)},
                                                         {kCoin, 14400}}));
}

// A request is all it takes to count as there: time with the connection
// open gathers nothing.
TEST_F(SandboxOfflineTest, TimeInTheGameIsNotOfflineTime) {
  Enter();
  PassServerTime(minutes(30));
  ASSERT_TRUE(probe_->Send(pb::CS_HEART_BEAT, pb::CSHeartbeat()));
  ASSERT_TRUE(probe_->Expect<pb::SCHeartbeat>(pb::SC_HEART_BEAT));
  AwayFor(seconds(59));
  EXPECT_EQ(detail_.offlinereward().duration1(), 0);
}

}  // namespace
}  // namespace e2e
