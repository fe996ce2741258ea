/*
 * Checks what the item popup does around its panels: reading its arguments, swapping modes,
 * observing events and closing. The tests open the window through the shared fixture, then look at
 * its State, at the panels shown and at the observer counts in NotifierManager. Opening again
 * without closing first is a normal path here, so state and observers of the earlier mode must be
 * replaced and not added to. Closing also has a duty outside the popup, as it zeroes the automatic
 * adventure run kept in FightManager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BagPopupFixture.h"
#include "app/EventNames.h"
#include "battle/core/FightManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"

namespace bagtest {
namespace {

TEST_F(BagPopupTest, EachModeReadsItsOwnArguments) {
  auto gem = std::make_shared<ItemSvrData>();
  gem->Id = 100301;
  auto pet = std::make_shared<PetSvrData>();
  pet->Id = 8;
  bool continued = false;
  // The argument after the mode changes its meaning with the mode: a hole position for Diamond,
  // the pet record for PetUse, a number of challenges for AutoAdventure.
  BagPopupWindow& popup = Open({200404, eBagPopup::Diamond, 2, gem});
  EXPECT_EQ(popup.State().bagPopup, eBagPopup::Diamond);
  EXPECT_EQ(popup.State().itemCsvId, 200404);
  EXPECT_EQ(popup.State().holePos, 2);
  EXPECT_EQ(popup.State().selectDia, gem);
  EXPECT_TRUE(Shown(popup.Gems().Controls().PropBag));
  EXPECT_TRUE(Shown(popup.Info().Controls().btnThrone));
  Open({100179, 6, pet});  // callers may box the mode as a plain number
  EXPECT_EQ(popup.State().bagPopup, eBagPopup::PetUse);
  EXPECT_EQ(popup.State().petSvrData, pet);
  EXPECT_FALSE(Shown(popup.Gems().Controls().PropBag));
  EXPECT_EQ(TextOf(popup.Sell().Controls().sellTitle), "宠物喂养");
  EXPECT_FALSE(Shown(popup.Sell().Controls().sellCost));
  // The lambda is wrapped by hand because a type-erased argument keeps its exact type, and a bare
  // lambda would arrive as its own closure type instead of std::function.
  Open({1005, eBagPopup::AutoAdventure, 3, std::function<void()>([&] { continued = true; })});
  EXPECT_EQ(popup.State().challNum, 3);
  ASSERT_TRUE(popup.State().autoCall);
  popup.State().autoCall();
  EXPECT_TRUE(continued);
  EXPECT_TRUE(Shown(popup.Synthesis().Controls().PropSyn));
  EXPECT_EQ(TextOf(popup.Synthesis().Controls().synTitle), "自动冒险");
  EXPECT_EQ(TextOf(popup.Synthesis().Controls().btnSynthetiseLabel), "确定");
  // Empty arguments reset the mode and drop the callback but keep the item id from the opening
  // before, here 1005.
  Open({});
  EXPECT_EQ(popup.State().bagPopup, eBagPopup::Info) << "no arguments: the last id's card";
  EXPECT_FALSE(popup.State().autoCall);
  EXPECT_EQ(popup.State().itemCsvId, 1005);
}

TEST_F(BagPopupTest, ReopeningReplacesTheModeAndObservesEachEventOnce) {
  user_->coin = 100000;
  BagPopupWindow& popup = Open(Args(100010, eBagPopup::Info));
  Open(Args(3, eBagPopup::Buy));
  EXPECT_FALSE(Shown(popup.Info().Controls().PropInfo));
  EXPECT_TRUE(Shown(popup.Sell().Controls().PropSell));
  // The popup has been opened twice by now, so a count of 2 would mean that the first opening's
  // observers were left behind and one reply would be handled twice.
  for (const char* event : {GameItemEvents::GameShopBuy, GameItemEvents::GameItemUse, GameItemEvents::GameItemSell,
                            GameEquipEvents::EquipGemUp, GameEquipEvents::EquipGemDown}) {
    EXPECT_EQ(NotifierManager::ObserverCount(event), 1u) << event;
  }
  popup.Close();
  EXPECT_EQ(NotifierManager::ObserverCount(GameItemEvents::GameShopBuy), 0u);
}

TEST_F(BagPopupTest, EveryWayOfClosingEndsARunningAutomaticAdventure) {
  Hold(100202, 150);
  struct Way {
    const char* what;
    WindowArgs args;
    std::function<void()> close;
  };
  // Each row opens the popup in a mode where its way of closing applies. The last one needs an
  // item the player does not hold: 100203 has no stack, so the use reply closes the card.
  const Way ways[] = {
      {"the mask", Args(100010, eBagPopup::Info), [this] { input_->TapAt({20, 20}); }},
      {"the quantity panel", Args(3, eBagPopup::Buy),
       [this] { Tap("Center/PropSell/Panel/btn_Close"); }},
      {"the synthesis panel", {6, eBagPopup::Synthetise, 2},
       [this] { Tap("Center/PropSyn/Panel/btn_Close"); }},
      {"the gem list", {200404, eBagPopup::Diamond, 1}, [this] { Tap("Bottom/PropBag/btn_Close"); }},
      {"a gem reply", {200404, eBagPopup::Diamond, 1},
       [] { NotifierManager::Notify<int32_t>(GameEquipEvents::EquipGemUp, 200404); }},
      {"a use reply for a stack gone", Args(100203, eBagPopup::Info),
       [] { NotifierManager::Notify(GameItemEvents::GameItemUse); }},
  };
  FightManager& fights = *FightManager::GetSingleton();
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    Open(way.args);
    // Set after the opening, so that the zeros checked below can be put down to the closing.
    fights.autoAdventureStage = 1005;
    fights.autoAdventureNum = 7;
    StepFrames();
    way.close();
    StepFrames();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(fights.autoAdventureStage, 0);
    EXPECT_EQ(fights.autoAdventureNum, 0);
  }
}

TEST_F(BagPopupTest, AUseReplyLeavesAPopupOfAnotherKindAlone) {
  user_->coin = 100000;
  Open(Args(3, eBagPopup::Buy));
  // In the Info mode a use reply closes the popup once the stack is gone. Here the id 3 is a shop
  // row, so the missing stack must not count as used up.
  NotifierManager::Notify(GameItemEvents::GameItemUse);
  NotifierManager::Notify(GameItemEvents::GameItemSell);
  EXPECT_TRUE(IsOpen()) << "the shop row's id names no item stack";
}

TEST_F(BagPopupTest, TheGemListsHelpOpensItsHelpText) {
  Open({200404, eBagPopup::Diamond, 1});
  Tap("Bottom/PropBag/btnHelp");
  const auto help = OpensOf(WindowID::HelpWindow);
  ASSERT_EQ(help.size(), 1u);
  // The help window is a recorder that keeps its arguments; any_cast throws unless the id was
  // passed as exactly int32_t.
  EXPECT_EQ(std::any_cast<int32_t>(help[0].at(0)), 18);
}

}  // namespace
}  // namespace bagtest
