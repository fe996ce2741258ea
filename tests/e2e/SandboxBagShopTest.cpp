/*
 * Checks using, selling and buying items against the sample player's bag. A successful request is
 * answered by several messages in a fixed order: the changed stacks, then the changed properties
 * or the buff if there are any, then the reply itself; a refused one brings a plain failure. Each
 * test calls Enter() to load detail_ and compares the pushed totals with it. Entering again shows
 * what the server kept.
 */
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "GameServerFixture.h"
#include "proto/client/Buff.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Shop.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using testsupport::kCoin;
using testsupport::kGold;

class SandboxBagShopTest : public GameServerFixture {
 protected:
  // Only sends: the caller has to read the pushes and the reply in order, or they are still
  // waiting when the next step reads.
  void Use(int32_t id, int32_t count) {
    pb::CSItemUse use;
    use.set_id(id);
    use.set_count(count);
    ASSERT_TRUE(probe_->Send(pb::CS_ITEM_USE, use));
  }

  void Buy(int32_t id, int32_t num) {
    pb::CSShopBuy buy;
    buy.set_id(id);
    buy.set_num(num);
    ASSERT_TRUE(probe_->Send(pb::CS_SHOP_BUY, buy));
  }

  // Reads the details of the last Enter(), not the updates pushed since. A property that is not
  // listed counts as 0, so 0 does not prove that it was sent.
  int64_t Prop(pb::EHumanPropLong type) const {
    for (const pb::HumanPropLongPB& prop : detail_.longprops()) {
      if (prop.type() == type) return prop.value();
    }
    return 0;
  }

  // Also the state at the last Enter(), which lets a test use it as the starting count after the
  // pushes have been read.
  int64_t Held(int32_t csvId) const {
    for (const pb::ItemPB& item : detail_.items()) {
      if (item.csvid() == csvId) return item.count();
    }
    return 0;
  }
};

TEST_F(SandboxBagShopTest, UsingItemsChangesTheStacksBeforeTheUseReply) {
  Enter();
  const int64_t coins = Held(kCoin);
  ASSERT_EQ(Held(100200), 5) << "the sample player holds five gold bags";

  Use(100200, 2);
  // Stacks are pushed as new totals, not as differences: two bags give 2 x 10,000 coins and leave
  // 5 - 2 = 3.
  EXPECT_EQ(ExpectStacks(), (std::map<int32_t, int64_t>{{kCoin, coins + 20000}, {100200, 3}}));
  // Coins are both a stack and a property, so a change of them is pushed twice.
  EXPECT_EQ(ExpectProps(), (std::map<int, int64_t>{{pb::COIN, coins + 20000}}));
  const auto used = probe_->Expect<pb::SCItemUse>(pb::SC_ITEM_USE);
  ASSERT_TRUE(used);
  ASSERT_EQ(used->items_size(), 1);
  EXPECT_EQ(used->items(0).csvid(), kCoin);
  EXPECT_EQ(used->items(0).count(), 20000);

  // The last of a stack leaves a count of 0, which removes it.
  Use(100201, 1);
  EXPECT_EQ(ExpectStacks(), (std::map<int32_t, int64_t>{{kGold, Held(kGold) + 50}, {100201, 0}}));
  // The values do not matter here, but the push has to be read before the reply that follows it.
  ExpectProps();
  ASSERT_TRUE(probe_->Expect<pb::SCItemUse>(pb::SC_ITEM_USE));
  Use(100201, 1);
  ExpectPlainFailure();
  Enter();
  for (const pb::ItemPB& item : detail_.items()) EXPECT_NE(item.csvid(), 100201) << "a used-up stack is gone";
}

// Experience is the level's progress, never a stack of the bag: 1,000 from
// level 1 passes the rows of 120, 280 and 480 and leaves 120 towards level 5.
TEST_F(SandboxBagShopTest, AnExperiencePillRaisesTheLevelAndLeavesNoExperienceStack) {
  Enter();
  ASSERT_EQ(Prop(pb::LEVEL), 1);
  ASSERT_EQ(Prop(pb::EXP), 0);
  const int64_t pills = Held(100202);
  ASSERT_GT(pills, 0) << "the sample player holds experience pills";

  Use(100202, 1);
  EXPECT_EQ(ExpectStacks(), (std::map<int32_t, int64_t>{{100202, pills - 1}}));
  EXPECT_EQ(ExpectProps(), (std::map<int, int64_t>{{pb::LEVEL, 4}, {pb::EXP, 120}}));
  const auto used = probe_->Expect<pb::SCItemUse>(pb::SC_ITEM_USE);
  ASSERT_TRUE(used);
  ASSERT_EQ(used->items_size(), 1);
  // The reply still names the experience gained as an item, although no stack of it was pushed
  // above or is listed at the next entry.
  EXPECT_EQ(used->items(0).csvid(), 100003);
  EXPECT_EQ(used->items(0).count(), 1000);

  Enter();
  EXPECT_EQ(Prop(pb::LEVEL), 4);
  EXPECT_EQ(Prop(pb::EXP), 120);
  EXPECT_EQ(Held(100003), 0);
}

TEST_F(SandboxBagShopTest, ABuffItemStartsItsBuffAndTheRoleKeepsIt) {
  Enter();
  Use(100211, 1);
  EXPECT_EQ(ExpectStacks(), (std::map<int32_t, int64_t>{{100211, 1}}));
  // A buff item changes no property, so the buff's push takes that place in the order, and the
  // reply lists no items.
  const auto buff = probe_->Expect<pb::SCBuffUpdate>(pb::SC_HUMAN_BUFF_UPDATE);
  ASSERT_TRUE(buff);
  EXPECT_EQ(buff->buff().id(), 10);
  EXPECT_EQ(buff->buff().times(), 10);
  const auto used = probe_->Expect<pb::SCItemUse>(pb::SC_ITEM_USE);
  ASSERT_TRUE(used);
  EXPECT_EQ(used->items_size(), 0);

  Enter();
  ASSERT_EQ(detail_.buffs_size(), 1);
  EXPECT_EQ(detail_.buffs(0).id(), 10);
  EXPECT_EQ(Held(100211), 1);
}

TEST_F(SandboxBagShopTest, UsesTheServerWouldNotAllowAreRefused) {
  Enter();
  Use(100200, 6);  // five held
  ExpectPlainFailure();
  Use(100205, 1);  // opens at level 30
  ExpectPlainFailure();
  Use(100010, 1);  // a material
  ExpectPlainFailure();
  Use(100200, 0);
  ExpectPlainFailure();
  // A plain failure gives the test no reason; the log shows that the level was what refused the
  // second use.
  EXPECT_TRUE(ServerLogged("needs level 30"));
}

// A sale is checked whole: each stack once, held, and of a row that names a
// price (a consumable's row names what using it gives); then every unit
// sells for the price.
TEST_F(SandboxBagShopTest, AStackSellsForItsRowsPriceAndABadSaleSellsNothing) {
  Enter();
  // Takes a list of pairs rather than a map so that one sale can name the same stack twice.
  const auto sell = [this](const std::vector<std::pair<int32_t, int64_t>>& stacks) {
    pb::CSItemSell sale;
    for (const auto& [id, count] : stacks) {
      pb::ItemCostPB* sold = sale.add_sells();
      sold->set_id(id);
      sold->set_count(count);
    }
    probe_->Send(pb::CS_ITEM_SELL, sale);
  };
  constexpr int32_t kStone = 100010;  // 50 coin a unit
  // Named twice; more than held; a consumable beside it; none at all.
  for (const auto& refused : {std::vector<std::pair<int32_t, int64_t>> {{kStone, 3}, {kStone, 1}},
                              std::vector<std::pair<int32_t, int64_t>> {{kStone, 21}},
                              std::vector<std::pair<int32_t, int64_t>> {{kStone, 1}, {100200, 1}},
                              std::vector<std::pair<int32_t, int64_t>> {{kStone, 0}}}) {
    sell(refused);
    ExpectPlainFailure();
  }
  sell({{kStone, 3}});
  const std::map<int32_t, int64_t> stacks = ExpectStacks();
  // Counting from the state at entry also proves that the four refused sales took nothing; 3
  // stones at 50 coins give 150.
  EXPECT_EQ(stacks, (std::map<int32_t, int64_t> {{kCoin, Held(kCoin) + 150}, {kStone, Held(kStone) - 3}}));
  ExpectProps();
  const auto sold = probe_->Expect<pb::SCItemSell>(pb::SC_ITEM_SELL);
  ASSERT_TRUE(sold);
  ASSERT_EQ(sold->items_size(), 1);
  EXPECT_EQ(sold->items(0).csvid(), kCoin);
  EXPECT_EQ(sold->items(0).count(), 150);
}

TEST_F(SandboxBagShopTest, APurchasePaysGivesAndCountsTheDailyLimit) {
  Enter();
  const int64_t gold = Held(kGold);
  const int64_t stones = Held(100163);
  // Row 5: one soul stone for 20 gold, under the shared limit of 5 a day.
  Buy(5, 4);
  // 4 x 20 = 80 gold. The stones appear among the stacks only, as the property push below holds
  // gold alone.
  EXPECT_EQ(ExpectStacks(), (std::map<int32_t, int64_t>{{kGold, gold - 80}, {100163, stones + 4}}));
  EXPECT_EQ(ExpectProps(), (std::map<int, int64_t>{{pb::GOLD, gold - 80}}));
  const auto bought = probe_->Expect<pb::SCShopBuy>(pb::SC_SHOP_BUY);
  ASSERT_TRUE(bought);
  ASSERT_TRUE(bought->has_shop());
  EXPECT_EQ(bought->shop().buynum(), 4);
  ASSERT_EQ(bought->items_size(), 1);
  EXPECT_EQ(bought->items(0).csvid(), 100163);
  EXPECT_EQ(bought->items(0).count(), 4);

  // 4 bought and 2 more would make 6, so the purchase is refused whole instead of being cut to the
  // one that is left.
  Buy(6, 2);  // another Type 2 row shares the limit
  ExpectPlainFailure();
  EXPECT_TRUE(ServerLogged("daily limit of 5"));
  Buy(6, 1);
  ExpectStacks();
  ExpectProps();
  ASSERT_TRUE(probe_->Expect<pb::SCShopBuy>(pb::SC_SHOP_BUY));

  Enter();
  EXPECT_EQ(detail_.shop().buynum(), 5);
}

TEST_F(SandboxBagShopTest, APurchaseTheBalanceCannotPayIsRefused) {
  Enter();
  Buy(3, 26);  // 26 strengthening stones at 2000 coins each: 52000 of 50000
  ExpectPlainFailure();
  // 25 x 2,000 is exactly the 50,000 held: a purchase may empty the balance, and the coins are
  // then pushed with a count of 0.
  Buy(3, 25);
  const auto stacks = ExpectStacks();
  EXPECT_EQ(stacks.at(kCoin), 0);
  EXPECT_EQ(stacks.at(100010), Held(100010) + 25);
  ExpectProps();
  const auto bought = probe_->Expect<pb::SCShopBuy>(pb::SC_SHOP_BUY);
  ASSERT_TRUE(bought);
  EXPECT_FALSE(bought->has_shop()) << "only limited rows report the day's count";
  Buy(99, 1);
  ExpectPlainFailure();
}

}  // namespace
}  // namespace e2e
