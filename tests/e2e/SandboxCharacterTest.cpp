/*
 * Covers changing and upgrading skins and the alchemy steps of a new role. SetUp enters the game,
 * so detail_ holds the starting state; a test then sends requests, reads the pushes in the order
 * the server sends them, and enters again where it checks what was stored. Raise keeps the result
 * of the latest alchemy step in paid_ and steps_, which the alchemy test compares with its own
 * count.
 */
#include <map>
#include <vector>

#include "GameServerFixture.h"
#include "RoleBook.h"
#include "proto/client/Human.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Skin.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

// Worn by the new role at entry, and at level 1 until the upgrade test raises it.
constexpr int32_t kWornSkin = 400001;
using testsupport::kSpareSkin;
// The herb each alchemy step uses one of; a new role holds five.
constexpr int32_t kHerb = 100021;
using testsupport::kSkinStone;

// The looks and alchemy of a new role of the local game server.
class SandboxCharacterTest : public GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    if (HasFatalFailure()) return;
    Enter();
  }

  // For a change that should succeed; a refusal brings a plain failure instead, so the refused
  // cases send the request themselves.
  std::optional<pb::SCHumanChangeSkin> WearSkin(int32_t skinId) {
    pb::CSHumanChangeSkin request;
    request.set_skinid(skinId);
    probe_->Send(pb::CS_HUMAN_CHANGE_SKIN, request);
    return probe_->Expect<pb::SCHumanChangeSkin>(pb::SC_HUMAN_CHANGE_SKIN);
  }
  // One alchemy step: the stack and count updates come first, the reply last.
  std::optional<pb::SCHumanAlchemy> Raise() {
    probe_->Send(pb::CS_HUMAN_ALCHEMY, pb::CSHumanAlchemy());
    const auto items = probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE);
    if (!items) return std::nullopt;
    // The pushed counts are what is left, not what was paid, and overwrite those of the step
    // before.
    for (const pb::ItemPB& item : items->items()) paid_[item.csvid()] = item.count();
    if (!probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE)) return std::nullopt;  // coin
    const auto count = probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE);
    // Two property pushes arrive under the same id, so the type is checked to be sure that this is
    // the step count and not the coins.
    if (!count || count->props_size() != 1 || count->props(0).type() != pb::ALCHEMY_NUM) return std::nullopt;
    steps_ = static_cast<int32_t>(count->props(0).value());
    return probe_->Expect<pb::SCHumanAlchemy>(pb::SC_HUMAN_ALCHEMY);
  }

  // Table id -> count after the last step.
  std::map<int32_t, int64_t> paid_;
  int32_t steps_ = 0;
};

TEST_F(SandboxCharacterTest, ARoleWearsOnlyASkinItOwnsAndDoesNotWear) {
  ASSERT_EQ(detail_.skins_size(), 2);
  const auto changed = WearSkin(kSpareSkin);
  ASSERT_TRUE(changed);
  // skin1 is the skin put on, skin2 the one taken off, which lets the client update both from one
  // reply.
  EXPECT_EQ(changed->skin1().id(), kSpareSkin);
  EXPECT_TRUE(changed->skin1().isup());
  EXPECT_EQ(changed->skin2().id(), kWornSkin);
  EXPECT_FALSE(changed->skin2().isup());

  for (const int32_t refused : {kSpareSkin, 400002}) {  // worn already; not owned
    pb::CSHumanChangeSkin request;
    request.set_skinid(refused);
    probe_->Send(pb::CS_HUMAN_CHANGE_SKIN, request);
    ExpectPlainFailure();
  }

  Enter();
  // Exactly one skin may be worn after entering again, and it is the new one.
  for (const pb::SkinPB& skin : detail_.skins()) EXPECT_EQ(skin.isup(), skin.id() == kSpareSkin) << skin.id();
}

// A skin rises a level for its level's cost, up to its last level; a skin
// not owned, or a cost not held, is refused.
TEST_F(SandboxCharacterTest, ASkinRisesALevelForItsCostUpToItsLast) {
  const auto raise = [this](int32_t skinId) {
    pb::CSHumanSkinUpgrade request;
    request.set_skinid(skinId);
    probe_->Send(pb::CS_HUMAN_SKIN_UPGRADE, request);
  };
  raise(kWornSkin);
  ExpectPlainFailure();  // no skin stone held
  // Enough stones for both upgrades below, so neither is refused for want of them.
  ASSERT_TRUE(server_->Roles().Update(kUserId, [](sandbox::Role& role) { role.items[kSkinStone] = 5; }));
  for (const int32_t level : {2, 3}) {
    raise(kWornSkin);
    const std::map<int32_t, int64_t> paid = ExpectStacks();
    // Only the presence of both stacks is checked, as the amounts depend on the row of the level.
    EXPECT_TRUE(paid.contains(kSkinStone) && paid.contains(100002)) << "the row's stones and gold";
    ExpectProps();
    const auto raised = probe_->Expect<pb::SCHumanSkinUpgrade>(pb::SC_HUMAN_SKIN_UPGRADE);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->skin().id(), kWornSkin);
    EXPECT_EQ(raised->skin().level(), level);
  }
  raise(kWornSkin);
  ExpectPlainFailure();  // the last level of the sample table
  raise(400002);
  ExpectPlainFailure();  // not owned
}

TEST_F(SandboxCharacterTest, AlchemyStepsArePaidRaiseAnAttributeOfTheRankAndLastBetweenEntries) {
  EXPECT_EQ(detail_.human().alchemylevel(), 1);
  std::map<int32_t, int32_t> points;
  int32_t herbsHeld = 5;
  for (int32_t step = 1; step <= herbsHeld; ++step) {
    const auto raised = Raise();
    ASSERT_TRUE(raised) << "step " << step;
    const int32_t id = raised->alchemy().attrid();
    EXPECT_GE(id, 1);
    EXPECT_LE(id, 4) << "rank 1 raises attributes 1 to 4";
    // A missing key starts at 0, so the first rise of an attribute is measured from 0. Each step
    // adds 1 to 3 points: an attribute at 2 has to come back as 3, 4 or 5.
    EXPECT_GT(raised->alchemy().value(), points[id]);
    EXPECT_LE(raised->alchemy().value() - points[id], 3);
    points[id] = raised->alchemy().value();
    EXPECT_EQ(paid_[kHerb], herbsHeld - step);
    EXPECT_EQ(steps_, step);
  }
  probe_->Send(pb::CS_HUMAN_ALCHEMY, pb::CSHumanAlchemy());
  ExpectPlainFailure();  // no herb left
  probe_->Send(pb::CS_HUMAN_ALCHEMY_LEVEL, pb::CSHumanAlchemyLevel());
  ExpectPlainFailure();  // the rank is not full

  Enter();
  std::map<int32_t, int32_t> stored;
  for (const pb::Alchemy& entry : detail_.alchemys()) stored[entry.attrid()] = entry.value();
  // Compares whole maps, so the stored list has to hold the raised attributes with their last
  // values and no others.
  EXPECT_EQ(stored, points);
  bool counted = false;
  for (const pb::HumanPropLongPB& prop : detail_.longprops()) {
    // The count has to last between entries too: five herbs, five steps.
    if (prop.type() == pb::ALCHEMY_NUM) counted = prop.value() == herbsHeld;
  }
  EXPECT_TRUE(counted) << "the count of steps prices the next one";
}

}  // namespace
}  // namespace e2e
