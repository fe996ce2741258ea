/*
 * Plays equipment development against a running game server: strengthening, recasting, enchanting,
 * drilling, setting gems and refining. Each test starts from a role that has just entered, sends a
 * request through the probe, and reads the answers in the order the server sends them: changed
 * stacks, currency properties if coin or gold moved, then the typed reply. The stack maps hold
 * what is left after paying, not what was paid. Where an outcome is drawn, a test may fix the
 * role's dice first, so that the exact result can be checked.
 */
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "GameServerFixture.h"
#include "RoleBook.h"
#include "RoleEquipment.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using namespace sandbox::StartingPiece;
using testsupport::kCoin;
using testsupport::kGold;
using testsupport::kStone;
constexpr int32_t kRecastStone = 100023;
constexpr int32_t kEnchantStone = 100171;
constexpr int32_t kRefineStone = 100175;
using testsupport::kDrill;
constexpr int32_t kGem = 100301;
// The new role's fifth piece, its magic treasure.
constexpr int32_t kTreasure = 5;

// The development requests against a new role: 50000 coin, 500 gold, 20
// strengthen stones, 10 recast stones, 5 enchant and refine stones, 5 drills
// and 2 gems.
class SandboxDevelopTest : public GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check Enter
    // would run on a fixture that never came up.
    if (HasFatalFailure()) return;
    Enter();
  }

  // A development that is answered: the stacks it spent first, then the
  // reply.
  template <typename Reply>
  std::optional<Reply> Developed(int32_t csId, const google::protobuf::MessageLite& request, int32_t scId,
                                 std::map<int32_t, int64_t>* stacks = nullptr) {
    probe_->Send(csId, request);
    // Read even when the caller passes no map, because this message comes ahead of the reply.
    const std::map<int32_t, int64_t> spent = ExpectStacks();
    if (stacks) *stacks = spent;
    // Coin and gold are also properties of the role, so paying with either brings one more message
    // before the reply. Paying with stones alone brings none.
    if (spent.contains(kCoin) || spent.contains(kGold)) ExpectProps();
    return probe_->Expect<Reply>(scId);
  }
  // With cost2 set, the request also pays the second cost, in coin. The optional is empty if the
  // expected reply does not come, so callers assert it before reading it.
  std::optional<pb::SCEquipEnhance> Strengthen(int32_t id, bool cost2, std::map<int32_t, int64_t>* stacks = nullptr) {
    pb::CSEquipEnhance request;
    request.set_id(id);
    request.set_cost2(cost2);
    return Developed<pb::SCEquipEnhance>(pb::CS_EQUIP_ENHANCE, request, pb::SC_EQUIP_ENHANCE, stacks);
  }
};

TEST_F(SandboxDevelopTest, StrengtheningSpendsItsCostsAndRaisesTheLevel) {
  std::map<int32_t, int64_t> stacks;
  // Level 1 of a level-1 helmet: one stone, and 201 coin with the second cost.
  auto reply = Strengthen(kWornHelmet, true, &stacks);
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->result());
  EXPECT_EQ(reply->equip().common().enhancelevel(), 1);
  // 20 - 1 = 19 stones and 50000 - 201 = 49799 coin. Comparing whole maps also shows that no other
  // stack was reported as changed.
  EXPECT_EQ(stacks, (std::map<int32_t, int64_t>{{kStone, 19}, {kCoin, 49799}}));
  // A draw inside level 2's rate.
  ASSERT_TRUE(server_->Roles().Update(kUserId, [](sandbox::Role& role) { role.dice.Fix({0}); }));
  reply = Strengthen(kWornHelmet, false, &stacks);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->equip().common().enhancelevel(), 2);
  EXPECT_EQ(stacks, (std::map<int32_t, int64_t>{{kStone, 18}})) << "the second cost only when asked";
}

TEST_F(SandboxDevelopTest, RefusedDevelopmentsChangeNothing) {
  pb::CSEquipEnhance missing;
  // No piece of a new role has id 99.
  missing.set_id(99);
  probe_->Send(pb::CS_EQUIP_ENHANCE, missing);
  ExpectPlainFailure();
  // A piece may open its holes in turn; the top helmet's hole 0 is open.
  pb::CSEquipGemHole open;
  open.set_id(kLockedTopHelmet);
  open.set_holeindex(0);
  probe_->Send(pb::CS_EQUIP_GEM_HOLE, open);
  ExpectPlainFailure();
  pb::CSEquipRefine foreign;
  foreign.set_id(kLockedTopHelmet);
  // Buff 101 is not among this helmet's quality buffs, so there is nothing to swap.
  foreign.set_qualitybuffid(101);
  probe_->Send(pb::CS_EQUIP_REFINE, foreign);
  ExpectPlainFailure();
  // Nothing was spent: the next strengthening still finds 20 stones.
  std::map<int32_t, int64_t> stacks;
  ASSERT_TRUE(Strengthen(kWornHelmet, false, &stacks));
  EXPECT_EQ(stacks.at(kStone), 19);
}

// Each recast pays its costs and draws a new grade (weights 50, 30, 15 and 5
// from the common grade up), which may be lower, and a value inside that
// grade's range of the base 400.
TEST_F(SandboxDevelopTest, ARecastDrawsAGradeAndAValueInsideItsRange) {
  struct Case {
    const char* what;
    // The first draw picks the grade and the second is added to that grade's low end. By the
    // summed weights, 0 to 49 is common, 50 to 79 the second grade, 80 to 94 the third and 95 to
    // 99 the best. So {50, 1} gives the second grade and 456 + 1 = 457.
    std::vector<uint32_t> draws;
    pb::ERecastLevel grade;
    int32_t value;
  };
  // Running balances: the cases share one role, so each recast pays from what the one before it
  // left.
  int64_t coin = 50000;
  int64_t stones = 10;
  for (const Case& c : {Case {"the best grade, a little above its low end", {99, 5}, pb::ERL_Best, 568 + 5},
                        Case {"the third grade at the top of its range", {80, 56}, pb::ERL_Excellent, 568},
                        Case {"back down to the common grade, at its low end", {0, 0}, pb::ERL_Common, 400},
                        Case {"the second grade", {50, 1}, pb::ERL_Standard, 456 + 1}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(server_->Roles().Update(kUserId, [&](sandbox::Role& role) { role.dice.Fix(c.draws); }));
    pb::CSEquipRecast request;
    request.set_id(kWornHelmet);
    std::map<int32_t, int64_t> stacks;
    const auto reply = Developed<pb::SCEquipRecast>(pb::CS_EQUIP_RECAST, request, pb::SC_EQUIP_RECAST, &stacks);
    ASSERT_TRUE(reply);
    // The expected balances step down inside the comparison: 49000 coin and 9 stones after the
    // first case, 46000 and 6 after the fourth.
    EXPECT_EQ(stacks, (std::map<int32_t, int64_t>{{kCoin, coin -= 1000}, {kRecastStone, --stones}}));
    EXPECT_EQ(reply->equip().common().recastlevel(), c.grade);
    EXPECT_EQ(reply->equip().common().recastattrvalue(), c.value);
  }
}

// Without the second material a strengthening succeeds by its row's rate
// (9500 of 10000 for level 2), paid either way.
TEST_F(SandboxDevelopTest, AStrengtheningWithoutTheSecondMaterialSucceedsByItsRowsRate) {
  // Brings the helmet to level 1, so that both draws below are made against level 2's row.
  ASSERT_TRUE(Strengthen(kWornHelmet, true));
  // A draw succeeds when it is below the rate, so 9499 passes and 9500 fails. The failing draw has
  // to come first: it leaves the helmet at level 1, while a success would move the second try on
  // to another row.
  for (const auto& [draw, succeeds] : {std::pair {9500u, false}, std::pair {9499u, true}}) {
    ASSERT_TRUE(server_->Roles().Update(kUserId, [draw](sandbox::Role& role) { role.dice.Fix({draw}); }));
    std::map<int32_t, int64_t> stacks;
    const auto reply = Strengthen(kWornHelmet, false, &stacks);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result(), succeeds) << draw;
    EXPECT_EQ(reply->equip().common().enhancelevel(), succeeds ? 2 : 1);
    EXPECT_EQ(stacks.size(), 1u) << "the stones are spent either way";
  }
}

TEST_F(SandboxDevelopTest, EnchantingPaysByCoinGoldOrStoneAndRollsTheEnchantment) {
  pb::CSEquipEnchant byGold;
  byGold.set_id(kWornHelmet);
  byGold.set_equiptype(1);
  byGold.set_enchanttype(2);
  std::map<int32_t, int64_t> stacks;
  const auto common = Developed<pb::SCEquipEnchant>(pb::CS_EQUIP_ENCHANT, byGold, pb::SC_EQUIP_ENCHANT, &stacks);
  ASSERT_TRUE(common);
  // 500 gold less 1 x 1 + 2 = 3 leaves 497.
  EXPECT_EQ(stacks, (std::map<int32_t, int64_t>{{kGold, 497}})) << "quality 1 x 1 + 2";
  // The dice are not fixed here, so the rolled level and attribute are held to bounds instead of
  // exact values.
  EXPECT_GE(common->equip().common().enchantlevel(), 1);
  EXPECT_LE(common->equip().common().enchantlevel(), 7);
  EXPECT_GE(common->equip().common().enchantattrid(), 121);

  pb::CSEquipEnchant line;
  line.set_id(kTreasure);
  line.set_equiptype(2);
  line.set_enchanttype(1);
  // Counted from 0, so this is the second line, read back below as enchantbuffid(1).
  line.set_index(1);
  const auto magic = Developed<pb::SCEquipEnchant>(pb::CS_EQUIP_ENCHANT, line, pb::SC_EQUIP_ENCHANT, &stacks);
  ASSERT_TRUE(magic);
  // 50000 - 40 = 49960 coin and 5 - 1 = 4 stones. Gold is absent because this way of paying leaves
  // it alone.
  EXPECT_EQ(stacks, (std::map<int32_t, int64_t>{{kCoin, 49960}, {kEnchantStone, 4}}));
  // Fatal on purpose: reading entry 1 of a shorter list would be out of range.
  ASSERT_EQ(magic->equip().magic().enchantbuffid_size(), 2);
  EXPECT_GT(magic->equip().magic().enchantbuffid(1), 0);
}

TEST_F(SandboxDevelopTest, OpeningHolesAndSettingGemsUseTheRolesStacks) {
  pb::CSEquipGemHole open;
  open.set_id(kLockedTopHelmet);
  open.set_holeindex(2);
  std::map<int32_t, int64_t> stacks;
  const auto opened = Developed<pb::SCEquipGemHole>(pb::CS_EQUIP_GEM_HOLE, open, pb::SC_EQUIP_GEM_HOLE, &stacks);
  ASSERT_TRUE(opened);
  // The second hole's costs: two drills and 50000 coin.
  EXPECT_EQ(stacks, (std::map<int32_t, int64_t>{{kDrill, 3}, {kCoin, 0}}));
  // A hole reads 0 when open and empty, -1 when still closed, and the gem's id when filled. Hole 2
  // opens here while hole 1 stays closed.
  EXPECT_EQ(opened->equip().common().gem().hole2(), 0);
  EXPECT_EQ(opened->equip().common().gem().hole1(), -1);

  pb::CSEquipGemUp set;
  set.set_id(kLockedTopHelmet);
  set.set_holeindex(0);
  set.set_gemid(kGem);
  const auto filled = Developed<pb::SCEquipGemUp>(pb::CS_EQUIP_GEM_UP, set, pb::SC_EQUIP_GEM_UP, &stacks);
  ASSERT_TRUE(filled);
  EXPECT_EQ(filled->equip().common().gem().hole0(), kGem);
  EXPECT_EQ(stacks, (std::map<int32_t, int64_t>{{kGem, 1}}));
  pb::CSEquipGemDown take;
  take.set_id(kLockedTopHelmet);
  take.set_holeindex(0);
  const auto emptied = Developed<pb::SCEquipGemDown>(pb::CS_EQUIP_GEM_DOWN, take, pb::SC_EQUIP_GEM_DOWN, &stacks);
  ASSERT_TRUE(emptied);
  // Back to 0 and not -1: the hole stays open, and the gem returns to its stack, 1 + 1 = 2.
  EXPECT_EQ(emptied->equip().common().gem().hole0(), 0);
  EXPECT_EQ(stacks, (std::map<int32_t, int64_t>{{kGem, 2}}));
}

TEST_F(SandboxDevelopTest, RefiningSwapsTheChosenQualityBuffAndKeepsToIt) {
  // The top helmet's quality buffs are 104, 105 and 106.
  pb::CSEquipRefine refine;
  refine.set_id(kLockedTopHelmet);
  refine.set_qualitybuffid(105);
  std::map<int32_t, int64_t> stacks;
  const auto refined = Developed<pb::SCEquipRefine>(pb::CS_EQUIP_REFINE, refine, pb::SC_EQUIP_REFINE, &stacks);
  ASSERT_TRUE(refined);
  // 6 x 50 x 50 x 2 = 30000, which leaves 20000 of the 50000 coin.
  EXPECT_EQ(stacks, (std::map<int32_t, int64_t>{{kCoin, 20000}, {kRefineStone, 4}})) << "6 x 50 x 50 x 2 coin";
  // The new buff takes the place of the old one: 105 was the second of the three, hence index 1.
  const int32_t now = refined->equip().qualitybuffid(1);
  EXPECT_NE(now, 105);
  EXPECT_EQ(refined->equip().common().refinequalitybuffid(), now);
  refine.set_qualitybuffid(104);
  probe_->Send(pb::CS_EQUIP_REFINE, refine);
  ExpectPlainFailure();
}

}  // namespace
}  // namespace e2e
