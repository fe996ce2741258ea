/*
 * Tests the item card and what its use button leads to. Depending on the item and the stack, a tap
 * sends CSItemUse at once, opens the quantity panel over the card, or shows a tip and sends
 * nothing. Requests are only recorded, so a test plays the server itself: it first changes the
 * stack in the store and then notifies GameItemUse, upon which the popup redraws the card or, with
 * the stack gone, closes. The notification has to come second, because the popup judges by the
 * stack it finds.
 */
#include <gtest/gtest.h>

#include <any>

#include "BagPopupFixture.h"
#include "app/EventNames.h"
#include "data/GlobalData.h"
#include "data/records/BuffSvrData.h"
#include "data/records/EquipSvrData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/ConstantCsvData.h"
#include "proto/client/Item.pb.h"
#include "support/StoreRows.h"

namespace bagtest {
namespace {

namespace pb = com::halcyon::protomsg;

constexpr const char* kUse = "Center/PropInfo/PropInfo/Btns/btnUse";
// Two different buttons are called btnSell: the one on the card opens the drop sources, the one on
// the quantity panel confirms the count.
constexpr const char* kSource = "Center/PropInfo/PropInfo/Btns/btnSell";
constexpr const char* kConfirm = "Center/PropSell/PropSell/btnSell";

using UseRequests = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(BagPopupTest, TheInformationCardShowsTheItemAndWhatCanBeDoneWithIt) {
  BagPopupWindow& popup = Open(Args(100010, eBagPopup::Info));
  EXPECT_TRUE(Shown(popup.Info().Controls().PropInfo));
  EXPECT_FALSE(Shown(popup.Sell().Controls().PropSell));
  EXPECT_EQ(TextOf(popup.Info().Controls().propName), "强化石");
  EXPECT_EQ(popup.Info().Controls().propName->GetColor(), GlobalData::QualityColor[1]);
  EXPECT_EQ(TextOf(popup.Info().Controls().propType), "材料");
  EXPECT_FALSE(Shown(popup.Info().Controls().btnUse)) << "a material is not used";
  EXPECT_FALSE(Shown(popup.Info().Controls().propSellRow));
  ASSERT_TRUE(Shown(popup.Info().Controls().btnSource)) << "the stone has drop sources";
  Tap(kSource);
  const auto sources = OpensOf(WindowID::MonsterSourceWindow);
  ASSERT_EQ(sources.size(), 1u);
  // The source window is a recorder here; its first argument is the id of the item whose sources
  // are wanted.
  EXPECT_EQ(std::any_cast<int32_t>(sources[0].at(0)), 100010);

  Open(Args(100001, eBagPopup::Info));
  EXPECT_EQ(TextOf(popup.Info().Controls().propDesc), "通用货币\n可在商店购买物品");
  EXPECT_FALSE(Shown(popup.Info().Controls().btnSource));

  // The same held stack is opened in both modes, so the difference in the use button comes from
  // the mode and not from the item.
  Hold(100200, 3);
  Open(Args(100200, eBagPopup::Info));
  EXPECT_TRUE(Shown(popup.Info().Controls().btnUse));
  EXPECT_EQ(TextOf(popup.Info().Controls().btnUseLabel), "使用");
  Open(Args(100200, eBagPopup::Detail));
  EXPECT_TRUE(Shown(popup.Info().Controls().PropInfo));
  EXPECT_EQ(TextOf(popup.Info().Controls().propName), "金币袋");
  EXPECT_FALSE(Shown(popup.Info().Controls().btnUse)) << "a detail card never offers Use";
}

// The card offers the button even though nothing is held, so the tap itself has to cope with the
// missing stack.
TEST_F(BagPopupTest, WithoutAStackUseDoesNothing) {
  Open(Args(100200, eBagPopup::Info));
  Tap(kUse);
  EXPECT_TRUE(requests_.sent.empty());
  EXPECT_TRUE(IsOpen());
}

// One piece leaves nothing to choose, so the request goes out with a count of 1 and the popup
// closes on the tap, without waiting for a reply.
TEST_F(BagPopupTest, AStackOfOneIsUsedAtOnceAndClosesThePopup) {
  Hold(100201, 1);
  BagPopupWindow& popup = Open(Args(100201, eBagPopup::Info));
  Tap(kUse);
  EXPECT_EQ(Sent<pb::CSItemUse>("CSItemUse"), (UseRequests{{100201, 1}}));
  EXPECT_FALSE(IsOpen());
  EXPECT_FALSE(Shown(popup.Sell().Controls().PropSell)) << "no quantity panel opened";
}

TEST_F(BagPopupTest, ItemsAbove100227AreUsedOneATimeUntilTheStackRunsOut) {
  Hold(100228, 2);
  Open(Args(100228, eBagPopup::Info));
  Tap(kUse);
  EXPECT_TRUE(IsOpen());
  // Hold replaces the stack under the same record id, so this lowers the count from 2 to 1 as a
  // server would before the reply.
  Hold(100228, 1);
  NotifierManager::Notify(GameItemEvents::GameItemUse);
  ASSERT_TRUE(IsOpen()) << "a stack is left: the card is redrawn";
  Tap(kUse);
  // Both taps ask for a single piece, though the first was made with two in the stack.
  EXPECT_EQ(Sent<pb::CSItemUse>("CSItemUse"), (UseRequests{{100228, 1}, {100228, 1}}));
  DataManager::Remove<ItemSvrData>(100228);
  NotifierManager::Notify(GameItemEvents::GameItemUse);
  EXPECT_FALSE(IsOpen());
}

TEST_F(BagPopupTest, ALargeStackIsUsedThroughTheQuantityPanelOfAtMost99) {
  Hold(100202, 150);
  BagPopupWindow& popup = Open(Args(100202, eBagPopup::Info));
  Tap(kUse);
  EXPECT_TRUE(requests_.sent.empty());
  ASSERT_TRUE(Shown(popup.Sell().Controls().PropSell));
  EXPECT_TRUE(Shown(popup.Info().Controls().PropInfo)) << "the panel shows over the card";
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellTitle), "物品使用");
  EXPECT_EQ(TextOf(popup.Sell().Controls().btnSellLabel), "使用");
  EXPECT_FALSE(Shown(popup.Sell().Controls().sellCost));
  EXPECT_FALSE(Shown(popup.Sell().Controls().sellDesc));
  EXPECT_EQ(TextOf(popup.Sell().Controls().propNameSell), "经验丹");
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellNum), "1");
  EXPECT_FALSE(Usable(popup.Sell().Controls().btnCutsell));
  EXPECT_TRUE(Usable(popup.Sell().Controls().btnAddsell));

  // The stack of 150 is capped, so the right end of the bar means 99.
  popup.Sell().Controls().sellSb->SetValue(1.0f);
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellNum), "99");
  EXPECT_FALSE(Usable(popup.Sell().Controls().btnAddsell));
  popup.Sell().Controls().sellSb->SetValue(0.0f);
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellNum), "1") << "the left end gives 1, never 0";
  // 0.26 of 99 is 25.74, shown as 26. The handle is not moved to 26/99, about 0.263, while a step
  // with the plus button below does place it at the exact fraction.
  popup.Sell().Controls().sellSb->SetValue(0.26f);
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellNum), "26");
  EXPECT_FLOAT_EQ(popup.Sell().Controls().sellSb->Value(), 0.26f)
      << "the use panel's handle stays where it was dragged";
  Tap("Center/PropSell/PropSell/Main/Choose/btnAdd1");
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellNum), "27");
  EXPECT_FLOAT_EQ(popup.Sell().Controls().sellSb->Value(), 27.0f / 99.0f);
  Tap(kConfirm);
  EXPECT_EQ(Sent<pb::CSItemUse>("CSItemUse"), (UseRequests{{100202, 27}}));
  EXPECT_TRUE(Shown(popup.Sell().Controls().PropSell)) << "the panel waits for the reply";

  // 150 less the 27 used leaves 123, so the reply finds a stack and redraws the card.
  Hold(100202, 123);
  NotifierManager::Notify(GameItemEvents::GameItemUse);
  EXPECT_TRUE(IsOpen());
  EXPECT_FALSE(Shown(popup.Sell().Controls().PropSell)) << "the redrawn card hides the panel";
  EXPECT_TRUE(Shown(popup.Info().Controls().PropInfo));
}

// Over a card this button closes just the panel. In the modes that open straight into the quantity
// panel, such as Buy, the same button closes the whole popup.
TEST_F(BagPopupTest, TheQuantityPanelsCloseButtonLeavesTheCardOpen) {
  Hold(100202, 150);
  BagPopupWindow& popup = Open(Args(100202, eBagPopup::Info));
  Tap(kUse);
  Tap("Center/PropSell/Panel/btn_Close");
  EXPECT_TRUE(IsOpen());
  EXPECT_FALSE(Shown(popup.Sell().Controls().PropSell));
  EXPECT_TRUE(Shown(popup.Info().Controls().PropInfo));
}

TEST_F(BagPopupTest, RefusedUsesShowTheirTipAndSendNothing) {
  Hold(100205, 1);
  Hold(100211, 2);
  // One level short: the same item is accepted at level 30 at the end of this test.
  user_->level = 29;
  Open(Args(100205, eBagPopup::Info));
  Tap(kUse);
  EXPECT_EQ(Tips(), std::vector<std::string>{"等级不足，无法开启"});

  // The player already has this buff running, which makes item 100211 refuse with a tip although
  // two are held.
  BuffSvrData strong;
  strong.Id = 13;
  strong.Times = 3;
  strong.BuffCsv = DataManager::Get<BuffCsvData>(RecordKey::Int(13));
  user_->listBuff.push_back(strong);
  Open(Args(100211, eBagPopup::Info));
  Tap(kUse);
  EXPECT_EQ(Tips().back(), "已有同类增益生效");

  // The equipment bag holds one loose piece and has room for one.
  testsupport::AddRow<ConstantCsvData>("16,装备背包容量,1,");
  auto piece = std::make_shared<EquipSvrData>();
  piece->Id = 9;
  DataManager::AddOrUpdateSvrData(piece);
  Hold(100203, 1);
  Open(Args(100203, eBagPopup::Info));
  Tap(kUse);
  EXPECT_EQ(Tips().back(), "装备背包已满，请先清理");
  // Three refusals so far, one tip each; a second tip for the full bag would make it four.
  EXPECT_EQ(Tips().size(), 3u) << "the full bag shows its own tip alone";
  EXPECT_TRUE(requests_.sent.empty());

  // The running buff and the full bag are still in place, so raising the level is enough for this
  // item: the other refusals do not spread to it.
  user_->level = 30;
  Open(Args(100205, eBagPopup::Info));
  Tap(kUse);
  EXPECT_EQ(Sent<pb::CSItemUse>("CSItemUse"), (UseRequests{{100205, 1}}));
}

}  // namespace
}  // namespace bagtest
