/*
 * Sends growth requests as a role that has entered the game, and checks the spending of deify
 * points, the deified role's place on the level board and equipment enhancement. Accepted requests
 * are answered by stack or property updates ahead of the reply proper, so the tests read those
 * updates in that order even where they ignore the contents. The role keeps its state through a
 * test, and each step builds on what the earlier ones spent or unlocked.
 */
#include <map>

#include "GameServerFixture.h"
#include "RoleBook.h"
#include "proto/client/Deify.pb.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Rank.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using testsupport::kMedal;
constexpr int32_t kEssence = 100018;

// The growth requests of a new role of the local game server: what they
// take, what they give and what they refuse.
class SandboxGrowthTest : public GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that call alone, so without this check Enter
    // would run on a half-built fixture.
    if (HasFatalFailure()) return;
    Enter();
  }
  // The unlock's or allocation's property update: the points and the level.
  std::map<int, int64_t> DeifyProps() { return ExpectProps(); }
  // Sends without reading an answer, so the caller can expect either a refusal or an allocation.
  // The amount is in levels, not points: 4 levels ask for 40 points.
  void Change(int32_t attrId, int32_t levels) {
    pb::CSDeifyAttrChange change;
    pb::DeifyAttr* attr = change.add_attr();
    attr->set_attrid(attrId);
    attr->set_value(levels);
    probe_->Send(pb::CS_DEIFY_ATTR_CHANGE, change);
  }
};

TEST_F(SandboxGrowthTest, DeifyIsUnlockedOnceAndPointsAreSpentWithinWhatTheRoleHas) {
  Change(1, 1);
  ExpectPlainFailure();  // still locked

  probe_->Send(pb::CS_DEIFY_OPEN, pb::CSDeifyOpen());
  const auto paid = ExpectStacks();
  // An emptied stack is still named in the update with count 0; were it left out, at() would
  // throw.
  EXPECT_EQ(paid.at(100020), 0) << "the ten deify stones of the cost";
  auto props = DeifyProps();
  EXPECT_EQ(props[pb::DEIFY], sandbox::RoleDeify::kUnlockPoints);
  EXPECT_EQ(props[pb::DEIFY_LEVEL], 1);
  ASSERT_TRUE(probe_->Expect<pb::SCDeifyOpen>(pb::SC_DEIFY_OPEN));
  probe_->Send(pb::CS_DEIFY_OPEN, pb::CSDeifyOpen());
  ExpectPlainFailure();

  probe_->Send(pb::CS_DEIFY_ATTR_RESET, pb::CSDeifyAttrReset());
  ExpectPlainFailure();  // nothing allocated
  Change(1, 4);
  ExpectPlainFailure();  // 40 points of 30
  Change(999, 1);
  ExpectPlainFailure();  // no such attribute
  // Three levels at 10 points use up exactly the 30, the largest request that fits. The 0 left
  // also shows that the refused requests took nothing.
  Change(2, 3);
  EXPECT_EQ(DeifyProps()[pb::DEIFY], 0);
  const auto changed = probe_->Expect<pb::SCDeifyAttrChange>(pb::SC_DEIFY_ATTR_CHANGE);
  ASSERT_TRUE(changed);
  ASSERT_EQ(changed->attr_size(), 1);
  EXPECT_EQ(changed->attr(0).value(), 150) << "three levels of 50";

  // The answer has four parts: the stacks, the gold property, the points property and the reply.
  // The two property updates are separate messages, hence two reads.
  probe_->Send(pb::CS_DEIFY_ATTR_RESET, pb::CSDeifyAttrReset());
  EXPECT_EQ(ExpectStacks().at(100002), 200) << "300 of the 500 gold";
  ExpectProps();  // the gold as a property
  EXPECT_EQ(DeifyProps()[pb::DEIFY], sandbox::RoleDeify::kUnlockPoints);
  EXPECT_TRUE(probe_->Expect<pb::SCDeifyAttrReset>(pb::SC_DEIFY_ATTR_RESET));
}

TEST_F(SandboxGrowthTest, ADeifiedRoleRanksByItsDeifyLevelOnTheLevelBoard) {
  const auto board = [this] {
    probe_->Send(pb::CS_HUMAN_RANK_HUMAN, pb::CSRankHuman());
    return probe_->Expect<pb::SCRankHuman>(pb::SC_HUMAN_RANK_HUMAN);
  };
  const auto before = board();
  ASSERT_TRUE(before);
  // The rank serves as an index into the list, counted from 0, so a negative one must end the test
  // here.
  ASSERT_GE(before->myrank(), 0);
  probe_->Send(pb::CS_DEIFY_OPEN, pb::CSDeifyOpen());
  ExpectStacks();
  DeifyProps();
  ASSERT_TRUE(probe_->Expect<pb::SCDeifyOpen>(pb::SC_DEIFY_OPEN));

  const auto after = board();
  ASSERT_TRUE(after);
  ASSERT_GE(after->myrank(), 0);
  const pb::HumanRankInfoPB& own = after->ranklist(after->myrank());
  EXPECT_EQ(own.score2(), 1) << "the deify level the client shows as 神1";
  EXPECT_EQ(own.baseinfo().deifylevel(), 1);
  // A smaller index is a higher place. The strict comparison needs at least one role above the new
  // one before the unlock.
  EXPECT_LT(after->myrank(), before->myrank()) << "above every role that is not deified";
  for (int place = 0; place < after->myrank(); ++place) EXPECT_GE(after->ranklist(place).score2(), 1) << place;
}

TEST_F(SandboxGrowthTest, AMedalStopsAtItsLastLevel) {
  ASSERT_TRUE(server_->Roles().Update(kUserId, [](sandbox::Role& role) { role.items[kEssence] = 100; }));
  for (int32_t level = 1; level <= 5; ++level) {
    pb::CSEquipEnhance enhance;
    enhance.set_id(kMedal);
    probe_->Send(pb::CS_EQUIP_ENHANCE, enhance);
    ExpectStacks();
    ExpectProps();
    const auto reply = probe_->Expect<pb::SCEquipEnhance>(pb::SC_EQUIP_ENHANCE);
    ASSERT_TRUE(reply) << level;
    EXPECT_TRUE(reply->result());
    EXPECT_EQ(reply->equip().medal().enhancelevel(), level);
  }
  // The loop left the medal at level 5, so this sixth request is the one past the end.
  pb::CSEquipEnhance enhance;
  enhance.set_id(kMedal);
  probe_->Send(pb::CS_EQUIP_ENHANCE, enhance);
  ExpectPlainFailure();
  // The same request raises a common helmet through the strengthen rows.
  enhance.set_id(1);
  probe_->Send(pb::CS_EQUIP_ENHANCE, enhance);
  // No property update is read for the helmet, unlike the medal above.
  ExpectStacks();
  const auto helmet = probe_->Expect<pb::SCEquipEnhance>(pb::SC_EQUIP_ENHANCE);
  ASSERT_TRUE(helmet);
  EXPECT_EQ(helmet->equip().common().enhancelevel(), 1);
}

}  // namespace
}  // namespace e2e
