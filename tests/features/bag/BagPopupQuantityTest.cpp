/*
 * Exercises the quantity panel for buying and exchanging and the similar synthesis panel. The
 * popup works out the largest count from what the player can pay and from limits, the bar and
 * buttons choose within it, and the confirm button sends the row's id with the count. The player's
 * coins or score must be set before opening, as the expected largest counts follow from them. What
 * happens after the tap differs: synthesis and limited purchases close at once, ordinary purchases
 * wait for the shop's reply, and exchanges stay open.
 */
#include <gtest/gtest.h>

#include "BagPopupFixture.h"
#include "app/EventNames.h"
#include "data/GlobalData.h"
#include "data/records/PetSvrData.h"
#include "proto/client/Item.pb.h"
#include "proto/client/Shop.pb.h"
#include "ui/icon/PropElement.h"

namespace bagtest {
namespace {

namespace pb = com::halcyon::protomsg;

constexpr const char* kSellConfirm = "Center/PropSell/PropSell/btnSell";
constexpr const char* kPlus = "Center/PropSell/PropSell/Main/Choose/btnAdd1";

using Requests = std::vector<std::pair<int32_t, int32_t>>;

// Sample shop rows: 3 sells one strengthening stone for 2000 coins; 4 one
// ingot bag for 50000 coins under the shared daily limit.
constexpr int32_t kStoneRow = 3;
constexpr int32_t kDailyRow = 4;

TEST_F(BagPopupTest, ALimitedPurchaseClosesOnTheTap) {
  // 100000 coins pay for two bags at 50000, fewer than the daily five, so money sets the largest
  // count and one tap on plus reaches it.
  user_->coin = 100000;
  BagPopupWindow& popup = Open(Args(kDailyRow, eBagPopup::Buy));
  EXPECT_FALSE(Shown(popup.Info().Controls().PropInfo));
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellTitle), "物品购买");
  EXPECT_EQ(TextOf(popup.Sell().Controls().btnSellLabel), "购买");
  EXPECT_EQ(TextOf(popup.Sell().Controls().propNameSell), "每日元宝袋");
  EXPECT_EQ(popup.Sell().Controls().propNameSell->GetColor(), GlobalData::QualityColor[3])
      << "the colour of the goods' quality";
  EXPECT_EQ(TextOf(popup.Sell().Controls().propTypeSell), "商品");
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellCostTitle), "消耗：");
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellCostVal), "50000");
  // Two affordable of the five a day.
  Tap(kPlus);
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellNum), "2");
  EXPECT_FALSE(Usable(popup.Sell().Controls().btnAddsell));
  Tap(kSellConfirm);
  EXPECT_EQ(Sent<pb::CSShopBuy>("CSShopBuy"), (Requests{{kDailyRow, 2}}));
  EXPECT_FALSE(IsOpen());
}

TEST_F(BagPopupTest, AnOrdinaryPurchaseWaitsForTheShopReply) {
  user_->coin = 1000000;
  BagPopupWindow& popup = Open(Args(kStoneRow, eBagPopup::Buy));
  Tap(kPlus);
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellCostVal), "4000");
  Tap(kSellConfirm);
  EXPECT_EQ(Sent<pb::CSShopBuy>("CSShopBuy"), (Requests{{kStoneRow, 2}}));
  EXPECT_TRUE(IsOpen());
  // Nothing but the shop's notification comes between the two checks, so it is what closes the
  // popup.
  NotifierManager::Notify(GameItemEvents::GameShopBuy);
  EXPECT_FALSE(IsOpen());
}

TEST_F(BagPopupTest, TheBuySliderSnapsToTheChosenStep) {
  user_->coin = 10000;  // five stones
  BagPopupWindow& popup = Open(Args(kStoneRow, eBagPopup::Buy));
  // One of five stones is chosen at first, hence 1/5.
  EXPECT_FLOAT_EQ(popup.Sell().Controls().sellSb->Value(), 0.2f);
  // Half of five is 2.5, which goes to the even 2. The handle then snaps to 2/5 and the cost
  // follows at 2 times 2000; the use panel, by contrast, leaves a dragged handle alone.
  popup.Sell().Controls().sellSb->SetValue(0.5f);
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellNum), "2");
  EXPECT_FLOAT_EQ(popup.Sell().Controls().sellSb->Value(), 0.4f);
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellCostVal), "4000");
  EXPECT_TRUE(Usable(popup.Sell().Controls().btnCutsell));
  EXPECT_TRUE(Usable(popup.Sell().Controls().btnAddsell));
}

TEST_F(BagPopupTest, NothingAffordableShowsZeroAndBuysNothing) {
  // One coin short of a single stone, so the largest count is 0 and the usual start at 1 does not
  // apply.
  user_->coin = 1999;
  BagPopupWindow& popup = Open(Args(kStoneRow, eBagPopup::Buy));
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellNum), "0");
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellCostVal), "0");
  EXPECT_FALSE(Usable(popup.Sell().Controls().btnCutsell));
  EXPECT_FALSE(Usable(popup.Sell().Controls().btnAddsell));
  // With a largest count of 0 there is no fraction to show, and the handle rests at the right end.
  EXPECT_FLOAT_EQ(popup.Sell().Controls().sellSb->Value(), 1.0f);
  popup.Sell().Controls().sellSb->SetValue(0.3f);
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellNum), "0") << "a drag cannot choose what cannot be bought";
  Tap(kSellConfirm);
  EXPECT_TRUE(requests_.sent.empty());
  EXPECT_TRUE(IsOpen());
}

TEST_F(BagPopupTest, ExchangingPaysWithScoreAndKeepsThePopupOpen) {
  user_->score = 100;  // five of row 201 at 20 each
  BagPopupWindow& popup = Open(Args(201, eBagPopup::Exchange));
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellTitle), "物品兑换");
  EXPECT_EQ(TextOf(popup.Sell().Controls().btnSellLabel), "兑换");
  EXPECT_EQ(TextOf(popup.Sell().Controls().propNameSell), "强化石");
  popup.Sell().Controls().sellSb->SetValue(1.0f);
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellNum), "5");
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellCostVal), "100");
  Tap(kSellConfirm);
  EXPECT_EQ(Sent<pb::CSItemExchange>("CSItemExchange"), (Requests{{201, 5}}));
  // The popup stays open after the request, so another exchange can follow without reopening it.
  EXPECT_TRUE(IsOpen());
}

TEST_F(BagPopupTest, APetExchangeLeavesRoomUnderThePetLimit) {
  user_->score = 4000;  // five pets of row 301 at 800 each
  // The score would pay for five pets, but with 298 kept the count stops at 2, which brings them
  // to 300.
  for (int32_t id = 1; id <= 298; ++id) {
    auto pet = std::make_shared<PetSvrData>();
    pet->Id = id;
    DataManager::AddOrUpdateSvrData(pet);
  }
  BagPopupWindow& popup = Open(Args(301, eBagPopup::Exchange));
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellTitle), "宠物兑换");
  popup.Sell().Controls().sellSb->SetValue(1.0f);
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellNum), "2");
  Open(Args(350, eBagPopup::Exchange));  // the fourth kind: exchanged as items, with no pet cap
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellTitle), "物品兑换");
  popup.Sell().Controls().sellSb->SetValue(1.0f);
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellNum), "20");
}

TEST_F(BagPopupTest, SynthesisingSendsTheCountAndCloses) {
  // The third argument is the largest count, worked out by the caller. The count starts at 1 here,
  // while the automatic adventure on the same panel starts at its maximum.
  BagPopupWindow& popup = Open({6, eBagPopup::Synthetise, 1});
  EXPECT_TRUE(Shown(popup.Synthesis().Controls().PropSyn));
  EXPECT_FALSE(Shown(popup.Info().Controls().PropInfo));
  EXPECT_FALSE(Shown(popup.Sell().Controls().PropSell));
  EXPECT_EQ(TextOf(popup.Synthesis().Controls().synTitle), "物品合成");
  EXPECT_EQ(TextOf(popup.Synthesis().Controls().btnSynthetiseLabel), "合成");
  EXPECT_EQ(TextOf(popup.Synthesis().Controls().propNameSyn), "高级生命宝石");
  EXPECT_EQ(TextOf(popup.Synthesis().Controls().propTypeSyn), "材料");
  EXPECT_EQ(TextOf(popup.Synthesis().Controls().synNum), "1");
  EXPECT_FALSE(Usable(popup.Synthesis().Controls().btnCutsyn));
  EXPECT_FALSE(Usable(popup.Synthesis().Controls().btnAddsyn)) << "a largest count of 1 leaves nothing to choose";

  Open({6, eBagPopup::Synthetise, 4});
  EXPECT_TRUE(Usable(popup.Synthesis().Controls().btnAddsyn));
  // 0.6 of 4 is 2.4, so the count is 2 and the handle snaps to 2/4.
  popup.Synthesis().Controls().synSb->SetValue(0.6f);
  EXPECT_EQ(TextOf(popup.Synthesis().Controls().synNum), "2");
  EXPECT_FLOAT_EQ(popup.Synthesis().Controls().synSb->Value(), 0.5f);
  Tap("Center/PropSyn/PropSyn/btnSyn");
  EXPECT_EQ(Sent<pb::CSItemSynthesis>("CSItemSynthesis"), (Requests{{6, 2}}));
  EXPECT_FALSE(IsOpen());
}

TEST_F(BagPopupTest, AMissingRowLeavesTheChooserUnbound) {
  user_->coin = 1000000;
  BagPopupWindow& popup = Open(Args(kStoneRow, eBagPopup::Buy));
  // No shop row 999 exists. The valid opening before it matters: it bound the buttons to the
  // stone's row, and with enough coins a leftover handler would raise the count and send a
  // purchase.
  Open(Args(999, eBagPopup::Buy));
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellNum), "1");
  Tap(kPlus);
  Tap(kSellConfirm);
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellNum), "1");
  EXPECT_TRUE(requests_.sent.empty()) << "the earlier row's handlers are gone";
}

}  // namespace
}  // namespace bagtest
