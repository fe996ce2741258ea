/*
 * Checks how a role's pieces are worn, taken off, locked and decomposed, and how its loadouts are
 * switched. Each test enters the game first, which fills detail_ with a snapshot of the role, then
 * sends requests and reads the replies and pushes in order. The snapshot does not follow later
 * changes, so a test that wants the stored state enters again. Refusals are checked beside
 * successes, often on the same piece.
 */
#include <algorithm>
#include <map>

#include "GameServerFixture.h"
#include "RoleEquipment.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using namespace sandbox::StartingPiece;
// Slots are sent counted from 0, so the armour slot used below is 1.
constexpr int32_t kHelmetSlot = 0;
using testsupport::kCoin;

class SandboxEquipTest : public GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    if (HasFatalFailure()) return;
    Enter();
  }

  std::optional<pb::SCHumanWearEquip> Wear(int32_t team, int32_t slot, int32_t id) {
    pb::CSHumanWearEquip wear;
    wear.set_teamindex(team);
    wear.set_locate(slot);
    wear.set_equipid(id);
    probe_->Send(pb::CS_HUMAN_WEAR_EQUIP, wear);
    return probe_->Expect<pb::SCHumanWearEquip>(pb::SC_HUMAN_WEAR_EQUIP);
  }

  // Ids go out as given, repeats included, so that a test can send a piece twice. A refused
  // request gives an empty optional.
  std::optional<pb::SCEquipDecompose> Decompose(std::initializer_list<int32_t> ids) {
    pb::CSEquipDecompose request;
    for (const int32_t id : ids) request.add_id(id);
    probe_->Send(pb::CS_EQUIP_DECOMPOSE, request);
    return probe_->Expect<pb::SCEquipDecompose>(pb::SC_EQUIP_DECOMPOSE);
  }
};

TEST_F(SandboxEquipTest, ANewRoleHasThreeLoadoutsAndPiecesOfEveryKind) {
  ASSERT_EQ(detail_.teams_size(), 3);
  EXPECT_TRUE(detail_.teams(0).used());
  EXPECT_FALSE(detail_.teams(1).used());
  ASSERT_EQ(detail_.locates_size(), 1);
  EXPECT_EQ(detail_.locates(0).equipid(), kWornHelmet);
  std::map<pb::EquipPB::EquipOneCase, int> kinds;
  // A kind seen for the first time starts at 0, so a kind the role lacks would compare as 0 below.
  for (const pb::EquipPB& piece : detail_.equips()) ++kinds[piece.equipOne_case()];
  EXPECT_EQ(kinds[pb::EquipPB::kCommon], 6);
  EXPECT_EQ(kinds[pb::EquipPB::kMagic], 1);
  EXPECT_EQ(kinds[pb::EquipPB::kMedal], 1);
  EXPECT_EQ(kinds[pb::EquipPB::kWing], 1);
  // A new role's pieces are listed by id starting from 1, so id - 1 is the index.
  const pb::EquipPB& top = detail_.equips(kLockedTopHelmet - 1);
  EXPECT_TRUE(top.lock());
  EXPECT_EQ(top.quality(), 6);
  EXPECT_EQ(top.common().gem().hole0(), 0) << "a top piece has its first hole drilled";
}

TEST_F(SandboxEquipTest, WearingAndTakingOffChangeTheRolesLoadout) {
  // The slot already holds the starting helmet: wearing another replaces it, with no need to take
  // the first one off.
  const auto worn = Wear(0, kHelmetSlot, kBetterHelmet);
  ASSERT_TRUE(worn);
  EXPECT_EQ(worn->locate().equipid(), kBetterHelmet);

  pb::CSHumanDownEquip down;
  down.set_teamindex(0);
  down.set_locate(kHelmetSlot);
  probe_->Send(pb::CS_HUMAN_DOWN_EQUIP, down);
  const auto off = probe_->Expect<pb::SCHumanDownEquip>(pb::SC_HUMAN_DOWN_EQUIP);
  ASSERT_TRUE(off);
  // Id 0 stands for an empty slot in this reply.
  EXPECT_EQ(off->locate().equipid(), 0);
  // The same request again finds the slot empty and is refused.
  probe_->Send(pb::CS_HUMAN_DOWN_EQUIP, down);
  ExpectPlainFailure();

  // Entering again fetches a fresh snapshot. An emptied slot is left out of it entirely, so the
  // list has no entry instead of one with id 0.
  Enter();
  EXPECT_EQ(detail_.locates_size(), 0) << "the role keeps its state between entries";
}

TEST_F(SandboxEquipTest, WearingIsRefusedForAnotherSlotALowLevelOrAMissingPiece) {
  struct Refused {
    const char* what;
    int32_t team;
    int32_t slot;
    int32_t id;
  };
  // Each case spoils one condition. The last asks for loadout 3, one past the role's three, which
  // count from 0.
  const Refused cases[] = {
      {"a helmet into the armour slot", 0, 1, kBetterHelmet},
      {"a piece above the role's level", 0, kHelmetSlot, kLockedTopHelmet},
      {"a piece the role does not own", 0, kHelmetSlot, 99},
      {"a loadout the role does not have", 3, kHelmetSlot, kBetterHelmet},
  };
  for (const Refused& c : cases) {
    pb::CSHumanWearEquip wear;
    wear.set_teamindex(c.team);
    wear.set_locate(c.slot);
    wear.set_equipid(c.id);
    probe_->Send(pb::CS_HUMAN_WEAR_EQUIP, wear);
    SCOPED_TRACE(c.what);
    ExpectPlainFailure();
  }
}

TEST_F(SandboxEquipTest, LockingGuardsAPieceFromDecomposing) {
  EXPECT_FALSE(Decompose({kLockedTopHelmet}));
  EXPECT_FALSE(Decompose({kWornHelmet})) << "a worn piece stays";
  // The repeat refuses the whole request, so the armour is still there to be decomposed further
  // down.
  EXPECT_FALSE(Decompose({kArmour, kArmour})) << "a piece counts once";

  pb::CSEquipLock lock;
  lock.set_id(kLockedTopHelmet);
  // Clearing the flag is what lets the same helmet through in the next decomposition.
  lock.set_lock(false);
  probe_->Send(pb::CS_EQUIP_LOCK, lock);
  const auto unlocked = probe_->Expect<pb::SCEquipLock>(pb::SC_EQUIP_LOCK);
  ASSERT_TRUE(unlocked);
  EXPECT_FALSE(unlocked->equip().lock());
  EXPECT_EQ(unlocked->equip().csvid(), 200106);

  const auto decomposed = Decompose({kLockedTopHelmet, kArmour});
  ASSERT_TRUE(decomposed);
  EXPECT_EQ(decomposed->id_size(), 2);
  std::map<int32_t, int64_t> views;
  // The views carry what was gained, summed over both pieces: 6 + 1 = 7 stones and 3000 + 500 =
  // 3500 coin.
  for (const pb::ItemView& view : decomposed->views()) views[view.csvid()] = view.count();
  // The rows give 6 and 1 stones and 3000 and 500 coins.
  EXPECT_EQ(views, (std::map<int32_t, int64_t>{{100010, 7}, {kCoin, 3500}}));
  const auto items = probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE);
  ASSERT_TRUE(items);
  // Searched by id, so the test does not depend on the order of the stacks in the update.
  const auto coin = std::find_if(items->items().begin(), items->items().end(),
                                 [](const pb::ItemPB& item) { return item.csvid() == kCoin; });
  ASSERT_NE(coin, items->items().end());
  // Unlike the views, the update carries the new total: 50000 + 3500.
  EXPECT_EQ(coin->count(), 53500);
  EXPECT_FALSE(Decompose({kArmour})) << "a decomposed piece is gone";
}

// The coin a piece gives is a currency the client keeps as a property too,
// so the bag and the top bar both follow the decomposition.
TEST_F(SandboxEquipTest, DecomposedCoinReachesTheCoinPropertyAfterTheStacks) {
  ASSERT_TRUE(Decompose({kArmour}));
  const auto items = probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE);
  ASSERT_TRUE(items);
  const auto props = probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE);
  ASSERT_TRUE(props);
  // Only the coin is reported here; the stone the armour also gives has no entry among the
  // properties.
  ASSERT_EQ(props->props_size(), 1);
  EXPECT_EQ(props->props(0).type(), pb::COIN);
  EXPECT_EQ(props->props(0).value(), 50500) << "the starting 50000 and the armour's 500";
}

TEST_F(SandboxEquipTest, SwitchingLoadoutsMarksOneInUse) {
  pb::CSHumanChangeEquipTeam change;
  change.set_index(2);
  probe_->Send(pb::CS_HUMAN_CHANGE_EQUIPTEAM, change);
  const auto teams = probe_->Expect<pb::SCHumanChangeEquipTeam>(pb::SC_HUMAN_CHANGE_EQUIPTEAM);
  ASSERT_TRUE(teams);
  ASSERT_EQ(teams->teams_size(), 3);
  // Loadout 0 was in use on entry, so choosing loadout 2 has to clear its mark too.
  EXPECT_FALSE(teams->teams(0).used());
  EXPECT_TRUE(teams->teams(2).used());
  // Index 5 lies beyond the three loadouts.
  change.set_index(5);
  probe_->Send(pb::CS_HUMAN_CHANGE_EQUIPTEAM, change);
  ExpectPlainFailure();
}

}  // namespace
}  // namespace e2e
