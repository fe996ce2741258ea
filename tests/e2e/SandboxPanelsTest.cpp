/*
 * Checks how a role fills its skill slots, changes its worn title and gives up a buff. The set-up
 * writes a level, a buff and two titles straight into the stored role, then enters again so that
 * the client's detail shows them. The tests send requests, read acceptances or refusals, and enter
 * once more at the end to see that the changes were kept.
 */
#include <vector>

#include "GameServerFixture.h"
#include "RoleBook.h"
#include "proto/client/Buff.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Skill.pb.h"
#include "proto/client/Title.pb.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

// The skill slots, titles and buffs of a role of the local game server.
class SandboxPanelsTest : public GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    if (HasFatalFailure()) return;
    Enter();
    // Enter can fail fatally too, and the checks below read the detail it fills.
    if (HasFatalFailure()) return;
    EXPECT_EQ(detail_.titles_size(), 0) << "a new role has no title";
    // Title 500001 is worn and 500002 merely owned, so the title test has one to take off and one
    // to put on. Level 10 is the limit the skill test runs into.
    ASSERT_TRUE(server_->Roles().Update(kUserId, [](sandbox::Role& role) {
      role.level = 10;
      role.buffs[9] = {3, 0};
      role.panels.titles[500001] = {true, 1700000000};
      role.panels.titles[500002] = {false, 1700000000};
    }));
    // The detail from the first Enter predates the update; the tests would see no titles or buff
    // without this second one.
    Enter();
  }
  // Sends without reading the answer: Place expects the change, the refusal loop expects a
  // failure.
  void SendSkill(int32_t slot, int32_t skillId) {
    pb::CSHumanChangeSkill request;
    request.set_index(slot);
    request.set_skillid(skillId);
    probe_->Send(pb::CS_HUMAN_CHANGE_SKILL, request);
  }
  void Place(int32_t slot, int32_t skillId) {
    SendSkill(slot, skillId);
    const auto reply = probe_->Expect<pb::SCHumanChangeSkill>(pb::SC_HUMAN_CHANGE_SKILL);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->skill().index(), slot);
    EXPECT_EQ(reply->skill().skillid(), skillId);
  }
  void Wear(int32_t titleId) {
    pb::CSHumanChangeTitle request;
    request.set_id(titleId);
    probe_->Send(pb::CS_HUMAN_CHANGE_TITLE, request);
  }
};

TEST_F(SandboxPanelsTest, SkillsGoIntoSlotsWithinTheRolesLevelAndTheirExclusions) {
  ASSERT_EQ(detail_.skills_size(), 3) << "three empty slots";
  Place(0, 4);
  struct Refusal {
    int32_t slot;
    int32_t skillId;
  };
  // Slot 3; a skill above level 10; skill 4 again in another slot; skill 6,
  // which excludes 4; a monster skill.
  for (const Refusal refused : {Refusal{3, 1}, Refusal{1, 5}, Refusal{1, 4}, Refusal{1, 6}, Refusal{1, 1001}}) {
    // Skill 4 sits in slot 0 throughout the loop, which is what makes the repeat and the exclusion
    // in slot 1 fail. Slots run from 0 to 2, so 3 is the first one past the end.
    SendSkill(refused.slot, refused.skillId);
    ExpectPlainFailure();
  }
  // Skill 0 empties a slot. Skill 1, refused above for slot 3, is then accepted in slot 2, which
  // gives 0, 0, 1 on the next entry.
  Place(0, 0);
  Place(2, 1);

  Enter();
  std::vector<int32_t> slots;
  for (const pb::SkillPB& skill : detail_.skills()) slots.push_back(skill.skillid());
  EXPECT_EQ(slots, (std::vector<int32_t>{0, 0, 1}));
}

TEST_F(SandboxPanelsTest, ARoleWearsAnOwnedTitleAndGivesUpOnlyARunningBuff) {
  ASSERT_EQ(detail_.titles_size(), 2);
  // Both owned titles are listed, but a single long property names the one being worn.
  ASSERT_EQ(detail_.offlinelongprops_size(), 1);
  EXPECT_EQ(detail_.offlinelongprops(0).value(), 500001) << "the worn title";
  EXPECT_TRUE(detail_.activities().bopenstate());

  Wear(500002);
  const auto changed = probe_->Expect<pb::SCHumanChangeTitle>(pb::SC_HUMAN_CHANGE_TITLE);
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->downtitleid(), 500001);
  EXPECT_EQ(changed->uptitleid(), 500002);
  for (const int32_t refused : {500002, 500003}) {  // worn already; not owned
    Wear(refused);
    ExpectPlainFailure();
  }

  pb::CSBuffDelete giveUp;
  giveUp.set_id(9);
  probe_->Send(pb::CS_HUMAN_BUFF_DELETE, giveUp);
  const auto deleted = probe_->Expect<pb::SCBuffDelete>(pb::SC_HUMAN_BUFF_DELETE);
  ASSERT_TRUE(deleted);
  ASSERT_EQ(deleted->id_size(), 1);
  EXPECT_EQ(deleted->id(0), 9);
  // The same request again: the buff is gone by now, so there is nothing to give up.
  probe_->Send(pb::CS_HUMAN_BUFF_DELETE, giveUp);
  ExpectPlainFailure();

  Enter();
  EXPECT_EQ(detail_.buffs_size(), 0);
  ASSERT_EQ(detail_.offlinelongprops_size(), 1);
  EXPECT_EQ(detail_.offlinelongprops(0).value(), 500002);
}

}  // namespace
}  // namespace e2e
