/*
 * Spends one role's score on exchanges and follows what each purchase pushes to the client. The
 * steps share a running balance, so their order matters: 1000, 940, 840, then 40. Stacks and
 * properties come first, then a bought piece or pet, then the exchange reply, and for a piece the
 * collection entry last. A final entry confirms that the server kept the result.
 */
#include <algorithm>
#include <cstdint>
#include <map>

#include "GameServerFixture.h"
#include "proto/client/Atlas.pb.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Pet.pb.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

constexpr int32_t kScore = 100005;

class SandboxExchangeTest : public GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    if (HasFatalFailure()) return;
    Enter();
  }

  // Only sends: what comes back differs between stacks, pieces, pets and refusals, so each step
  // reads its own messages.
  void Exchange(int32_t id, int32_t count) {
    pb::CSItemExchange exchange;
    exchange.set_id(id);
    exchange.set_count(count);
    ASSERT_TRUE(probe_->Send(pb::CS_ITEM_EXCHANGE, exchange));
  }
  // Reads the snapshot of the last Enter, so exchanges made since then do not show. An item that
  // is not listed counts as 0.
  int64_t Held(int32_t csvId) const {
    for (const pb::ItemPB& item : detail_.items()) {
      if (item.csvid() == csvId) return item.count();
    }
    return 0;
  }
};

TEST_F(SandboxExchangeTest, AnExchangePaysInScoreAndGivesStacksPiecesAndPets) {
  const int64_t score = Held(kScore);
  ASSERT_EQ(score, 1000);
  const int64_t stones = Held(100010);
  Exchange(201, 3);  // ten stones for 20 score, three times
  EXPECT_EQ(ExpectStacks(), (std::map<int32_t, int64_t>{{kScore, score - 60}, {100010, stones + 30}}));
  EXPECT_EQ(ExpectProps(), (std::map<int, int64_t>{{pb::SCORE, score - 60}}));
  auto reply = probe_->Expect<pb::SCItemExchange>(pb::SC_ITEM_EXCHANGE);
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->items_size(), 1);
  EXPECT_EQ(reply->items(0).csvid(), 100010);
  EXPECT_EQ(reply->items(0).count(), 30);

  // Two swords at once are refused and cost nothing: the single one below still pays from 940,
  // leaving 840.
  Exchange(101, 2);
  ExpectPlainFailure();
  Exchange(101, 1);  // a silver sword for 100
  EXPECT_EQ(ExpectStacks(), (std::map<int32_t, int64_t>{{kScore, score - 160}}));
  ExpectProps();
  const auto piece = probe_->Expect<pb::SCEquipUpdate>(pb::SC_EQUIP_UPDATE);
  ASSERT_TRUE(piece);
  ASSERT_EQ(piece->equip_size(), 1);
  EXPECT_EQ(piece->equip(0).csvid(), 200403);
  ASSERT_TRUE(probe_->Expect<pb::SCItemExchange>(pb::SC_ITEM_EXCHANGE));
  const auto collected = probe_->Expect<pb::SCAtlasUpdate>(pb::SC_ATLAS_UPDATE);
  ASSERT_TRUE(collected) << "the sword joins the collection, for the handbook";
  EXPECT_EQ(collected->type(), pb::EATT_SUIT_EQUIP);
  EXPECT_EQ(collected->csvid(), 200403);

  Exchange(301, 1);  // a pet for 800
  // 840 - 800 leaves 40, too little for the 50 asked next.
  EXPECT_EQ(ExpectStacks(), (std::map<int32_t, int64_t>{{kScore, score - 960}}));
  ExpectProps();
  const auto pet = probe_->Expect<pb::SCPetAdd>(pb::SC_PET_ADD);
  ASSERT_TRUE(pet);
  ASSERT_EQ(pet->petinfo_size(), 1);
  EXPECT_EQ(pet->petinfo(0).icsvid(), 300003);
  ASSERT_TRUE(probe_->Expect<pb::SCItemExchange>(pb::SC_ITEM_EXCHANGE));

  Exchange(202, 1);  // 50 with 40 left: the player reads 积分不足
  ExpectTextCode(10035);
  Exchange(999, 1);
  ExpectPlainFailure();
  // Refreshes detail_; without it Held would still report the starting 1000.
  Enter();
  EXPECT_EQ(Held(kScore), 40);
  EXPECT_EQ(detail_.pets().pets_size(), 4);
  const auto& suits = detail_.atlas().suitcsvids();
  EXPECT_NE(std::find(suits.begin(), suits.end(), 200403), suits.end());
}

}  // namespace
}  // namespace e2e
