#include <cstdint>
#include <map>

#include "GameServerFixture.h"
#include "RoleEquipment.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using testsupport::kCoin;
using testsupport::kStone;

constexpr int32_t kCraftRefineStone = 100175;

class SandboxCraftTest : public GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    if (HasFatalFailure()) return;
    Enter();
  }
  void Synthesise(int32_t id, int32_t count) {
    pb::CSItemSynthesis body;
    body.set_id(id);
    body.set_count(count);
    ASSERT_TRUE(probe_->Send(pb::CS_ITEM_SYNTHESIS, body));
  }
  void Smelt(int32_t type, std::initializer_list<std::pair<int32_t, int64_t>> costs) {
    pb::CSItemSmelt body;
    body.set_type(type);
    for (const auto& [id, count] : costs) {
      pb::ItemCostPB* cost = body.add_costs();
      cost->set_id(id);
      cost->set_count(count);
    }
    ASSERT_TRUE(probe_->Send(pb::CS_ITEM_SMELT, body));
  }
};

TEST_F(SandboxCraftTest, ASynthesisPaysMaterialsAndCoinPerUnitAndEquipmentIsMadeOneAtATime) {
  ASSERT_TRUE(server_->Roles().Update(kUserId, [](sandbox::Role& role) {
    role.items[kStone] = 20;
    role.items[kCoin] = 50000;
    role.items[kCraftRefineStone] = 10;
  }));
  Synthesise(7, 3);  // ten stones a star stone: 20 held
  ExpectPlainFailure();
  Synthesise(7, 2);
  const auto stacks = ExpectStacks();
  EXPECT_EQ(stacks.at(kStone), 0);
  EXPECT_EQ(stacks.at(kCoin), 48000);
  EXPECT_EQ(ExpectProps(), (std::map<int, int64_t>{{pb::COIN, 48000}}));
  const auto reply = probe_->Expect<pb::SCItemSynthesis>(pb::SC_ITEM_SYNTHESIS);
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->items_size(), 1);
  EXPECT_EQ(reply->items(0).csvid(), 100016);
  EXPECT_EQ(reply->items(0).count(), 2);

  Synthesise(3, 2);
  ExpectPlainFailure();
  Synthesise(3, 1);
  EXPECT_EQ(ExpectStacks(), (std::map<int32_t, int64_t>{{kCraftRefineStone, 5}, {kCoin, 38000}}));
  ExpectProps();
  const auto piece = probe_->Expect<pb::SCEquipUpdate>(pb::SC_EQUIP_UPDATE);
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece->equip(0).csvid(), 201003);
  ASSERT_TRUE(probe_->Expect<pb::SCItemSynthesis>(pb::SC_ITEM_SYNTHESIS));
  Synthesise(99, 1);
  ExpectPlainFailure();
}

TEST_F(SandboxCraftTest, ASmeltTakesTheStakeAndItsCoinAndOnlyEligiblePieces) {
  ASSERT_TRUE(server_->Roles().Update(kUserId, [](sandbox::Role& role) {
    role.items[kStone] = 250;
    role.items[kCoin] = 700000;
  }));
  Smelt(2, {{kStone, 10}, {kStone, 10}});
  ExpectPlainFailure();
  Smelt(2, {{kStone, 251}});
  ExpectPlainFailure();
  Smelt(2, {{kStone, 200}});  // 100 percent for 650000
  const auto stacks = ExpectStacks();
  EXPECT_EQ(stacks.at(kStone), 50);
  EXPECT_EQ(stacks.at(kCoin), 50000);
  ExpectProps();
  const auto reply = probe_->Expect<pb::SCItemSmelt>(pb::SC_ITEM_SMELT);
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->result());
  ASSERT_EQ(reply->items_size(), 2);
  EXPECT_EQ(reply->items(0).csvid(), 100016);
  EXPECT_EQ(reply->items(1).csvid(), 100017);
  Smelt(2, {{kStone, 10}});  // 80000 with 50000 left
  ExpectPlainFailure();

  ASSERT_TRUE(server_->Roles().Update(kUserId, [](sandbox::Role& role) { role.items[kCoin] = 5000000; }));
  Smelt(0, {{sandbox::StartingPiece::kLockedTopHelmet, 1}});
  ExpectPlainFailure();
  Smelt(0, {{sandbox::StartingPiece::kWornHelmet, 1}});
  ExpectPlainFailure();
  Smelt(0, {});
  ExpectPlainFailure();
}

}  // namespace
}  // namespace e2e
