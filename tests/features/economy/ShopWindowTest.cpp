#include "features/economy/ShopWindow.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/tables/ShopCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/economy/EconomyClasses.h"
#include "features/economy/ShopRules.h"
#include "ui/icon/PropElement.h"
#include "ui/lists/ScrollListView.h"
#include "ui/lists/ShownCells.h"
#include "support/FeatureWindowTest.h"
#include "support/ListCells.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "support/StoreRows.h"

namespace {

using ShopRules::DailyLimit;

TEST(ShopRulesTest, TheDailyCounterIsHiddenOnTabOneAndNeverNegative) {
  struct Case {
    const char* what;
    int32_t tab;
    std::optional<int32_t> shopTimes;
    int32_t bought;
    std::optional<std::string> text;
    int64_t left;
  };
  const Case cases[] = {
      {"tab 1", 1, 5, 0, std::nullopt, 10},
      {"base and VIP", 2, 5, 3, "7/10", 7},
      {"no VIP row: the base alone", 2, std::nullopt, 2, "3/5", 3},
      {"unlimited", 3, -1, 40, "无限", 9999},
      {"more bought than allowed", 2, 0, 8, "0/5", -3},
      {"other negative ShopTimes: counted, but unlimited to buy", 2, -2, 1, "2/3", 9999},
  };
  for (const Case& c : cases) {
    const DailyLimit limit{5, c.shopTimes, c.bought};
    EXPECT_EQ(ShopRules::CounterText(c.tab, limit), c.text) << c.what;
    EXPECT_EQ(ShopRules::PurchasesLeft(limit), c.left) << c.what;
  }
}

TEST(ShopRulesTest, ThePurchaseCheckTestsGoldThenCoinThenTheLimit) {
  struct Case {
    const char* what;
    ShopRules::Purchase purchase;
    std::optional<int32_t> refusal;
  };
  constexpr int32_t kGold = ShopRules::kGoldItem;
  constexpr int32_t kCoin = ShopRules::kCoinItem;
  const Case cases[] = {
      {"too little gold, limit used up too", {2, kGold, 20, 19, 999, 0}, 10029},
      {"gold just enough", {2, kGold, 20, 20, 0, 1}, std::nullopt},
      {"too little coin, limit used up too", {2, kCoin, 50, 999, 49, 0}, 10030},
      {"gold held does not pay a coin price", {1, kCoin, 50, 999, 0, 5}, 10030},
      {"limit used up", {2, kCoin, 50, 0, 50, 0}, 10036},
      {"limit negative", {2, kCoin, 50, 0, 50, -2}, 10036},
      {"no limit outside Type 2", {1, kCoin, 50, 0, 50, 0}, std::nullopt},
      {"another currency is not tested", {3, 100005, 500, 0, 0, 0}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ShopRules::RefusalOf(c.purchase), c.refusal) << c.what;
  EXPECT_EQ(ShopRules::DescText("a$b$"), "a\nb\n");
}

// The shop from its template over a few goods rows, with the item popup,
// the tips and the top bar replaced by recorders.
class ShopWindowTest : public testsupport::FeatureWindowTest {
 protected:
  ShopWindowTest() : FeatureWindowTest(requests_) {
    RegisterEconomyClasses(engine_->Components());
    StandIn({WindowID::TipWindow, WindowID::BagPopupWindow, WindowID::MainTitleWindow});
    testsupport::LoadSampleTables({"textConfig", "constant", "item", "vipconfig"});
    // Tab 1 with the coin goods second, tab 2 limited, no tab 3.
    for (const char* row : {"11,1,强化石,材料$一行,100010|1,100001|2000", "12,1,金币,一袋,100001|10000,100002|10",
                            "13,1,大袋金币,十袋,100001|100000,100002|90", "21,2,每日魂石,限购,100163|1,100002|20",
                            "22,2,每日挑战券,限购,100167|1,100001|300"}) {
      testsupport::AddRow<ShopCsvData>(row);
    }
    user_->gold = 100;
    user_->coin = 100000;
  }

  ShopWindow& Open(const WindowArgs& args = {}) {
    auto* window = dynamic_cast<ShopWindow*>(Manager().OpenWindow(WindowID::ShopWindow, args));
    if (!window) throw std::runtime_error("the shop did not open");
    StepFrames();
    return *window;
  }
  // The ids of the goods on screen, in order (the list binds its cells in
  // its next frame), and the selected one.
  std::vector<int32_t> ShownIds(const ShopWindow& window) {
    StepFrames();
    std::vector<int32_t> ids;
    for (const PropElement* cell : ShownCells<PropElement>(window.shopList.Get())) ids.push_back(cell->shopCsvData->Id);
    return ids;
  }
  static int32_t SelectedId(const ShopWindow& window) { return window.lastRow ? window.lastRow->Id : 0; }
  [[nodiscard]] bool CounterShown(const ShopWindow& window) const {
    return window.leftTimeVal->GetTransform().Parent()->GetGameObject().ActiveSelf();
  }
  void Tap(const std::string& relative) {
    StepFrames();
    ASSERT_TRUE(input_->Tap("UIRoot/UIWin/Normal/p_ShopWindow/" + relative)) << relative;
  }
  // A tap on the index-th goods cell, under the list's container of it.
  void TapCell(ShopWindow& /*window*/, std::size_t index) {
    const std::string item = std::to_string(index);
    Tap("Center/List/scroll_PropElement/Viewport/Content/" + item + "/quill" + item);
  }

  testsupport::RequestsByType requests_;
};

TEST_F(ShopWindowTest, OpeningShowsTabOneWithItsFirstGoodsSelectedAndNoCounter) {
  ShopWindow& window = Open();
  EXPECT_EQ(window.winType, 1);
  EXPECT_EQ(ShownIds(window), (std::vector<int32_t>{11, 12, 13}));
  EXPECT_EQ(SelectedId(window), 11);
  EXPECT_FALSE(CounterShown(window));
  EXPECT_EQ(window.txtName->GetText(), "强化石");
  EXPECT_EQ(window.txtDesc->GetText(), "材料\n一行");
  EXPECT_EQ(window.costVal->GetText(), "2000");
  EXPECT_TRUE(window.btnBuy->GetGameObject().ActiveSelf());

  // A tap on the tab shown draws nothing again: the selection stays.
  TapCell(window, 2);
  EXPECT_EQ(SelectedId(window), 13);
  Tap("Center/List/Btns/Tab1");
  EXPECT_EQ(SelectedId(window), 13);
  // Another tab shows its goods with its first one selected and the counter.
  Tap("Center/List/Btns/Tab2");
  EXPECT_EQ(ShownIds(window), (std::vector<int32_t>{21, 22}));
  EXPECT_EQ(SelectedId(window), 21);
  EXPECT_TRUE(CounterShown(window));
  EXPECT_EQ(window.leftTimeVal->GetText(), "5/5") << "VIP 0 adds nothing to the base";
  // A tab without goods leaves the detail empty and Buy hidden.
  Tap("Center/List/Btns/Tab3");
  EXPECT_TRUE(ShownIds(window).empty());
  EXPECT_EQ(SelectedId(window), 0);
  EXPECT_EQ(window.txtName->GetText(), "");
  EXPECT_FALSE(window.btnBuy->GetGameObject().ActiveSelf());
}

// The coin button's row is selected even when it is not the first, and a
// purchase's redraw keeps it; a new opening without it selects the first.
TEST_F(ShopWindowTest, APreselectedRowStaysSelectedAcrossAPurchaseRedraw) {
  ShopWindow& window = Open({int32_t{1}, int32_t{12}});
  EXPECT_EQ(SelectedId(window), 12);
  user_->coin += 10000;
  NotifierManager::Notify(GameItemEvents::GameShopBuy);
  EXPECT_EQ(SelectedId(window), 12);
  EXPECT_EQ(window.chooseId, 0) << "cleared once it matched";
  Manager().CloseWindow(WindowID::ShopWindow);
  const auto titles = OpensOf(WindowID::MainTitleWindow);
  ASSERT_FALSE(titles.empty()) << "closing returns the top bar to the main screen";
  EXPECT_EQ(std::any_cast<int32_t>(titles.back().at(0)), 1);
  ShopWindow& again = Open();
  EXPECT_EQ(SelectedId(again), 11);
}

// The grid makes cells only for the goods on screen and hands them on as it
// scrolls: the selection stays with its goods, never with a cell that went
// on to show others, and Buy hands over the goods chosen.
TEST_F(ShopWindowTest, TheSelectionFollowsItsGoodsWhenTheirCellGoesOnToOthers) {
  for (int32_t id = 31; id < 31 + 60; ++id) {
    testsupport::AddRow<ShopCsvData>(std::to_string(id) + ",3,货物" + std::to_string(id) + ",一件,100010|1,100001|10");
  }
  ShopWindow& window = Open({int32_t{3}});
  TapCell(window, 1);
  ASSERT_EQ(SelectedId(window), 32);
  ScrollListView& grid = *window.shopList;
  const int cells = static_cast<int>(grid.ContainersMade());
  testsupport::ScrollToItem(grid, 55);
  StepFrames();
  EXPECT_EQ(static_cast<int>(grid.ContainersMade()), cells) << "the cells went round";
  for (const PropElement* cell : ShownCells<PropElement>(&grid)) {
    EXPECT_FALSE(cell->Select && cell->Select->ActiveSelf()) << "goods " << cell->shopCsvData->Id << " is not chosen";
  }
  EXPECT_EQ(window.last.Get(), nullptr) << "the chosen goods has no cell on screen";
  Tap("Center/Info/btn_Buy");
  ASSERT_EQ(OpensOf(WindowID::BagPopupWindow).size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(OpensOf(WindowID::BagPopupWindow).front().at(0)), 32);

  testsupport::ScrollToItem(grid, 0);
  StepFrames();
  const PropElement* chosen = testsupport::CellOfItem<PropElement>(grid, 1);
  ASSERT_NE(chosen, nullptr);
  EXPECT_TRUE(chosen->Select->ActiveSelf()) << "back on screen, marked again";
  EXPECT_EQ(window.last.Get(), chosen);
}

TEST_F(ShopWindowTest, BuyChecksTheBalanceAndTheLimitBeforeOpeningTheItemPopup) {
  ShopWindow& window = Open({int32_t{2}});
  user_->buyNumType2 = 5;
  user_->gold = 19;
  Tap("Center/Info/btn_Buy");
  TapCell(window, 1);
  Tap("Center/Info/btn_Buy");
  user_->gold = 20;
  TapCell(window, 0);
  Tap("Center/Info/btn_Buy");
  EXPECT_EQ(Tips(), (std::vector<std::string>{"元宝不足", "购买次数已达上限", "购买次数已达上限"}));
  EXPECT_TRUE(OpensOf(WindowID::BagPopupWindow).empty());

  testsupport::AddRow<VipCsvData>("1,vip_1,特权1,10,0,0,0,-1,0,0,0,0,0,0,0,,0,0");
  user_->viplv = 1;
  NotifierManager::Notify(GameItemEvents::GameShopBuy);
  EXPECT_EQ(window.leftTimeVal->GetText(), "无限");
  Tap("Center/Info/btn_Buy");
  const auto opens = OpensOf(WindowID::BagPopupWindow);
  ASSERT_EQ(opens.size(), 1u);
  ASSERT_EQ(opens[0].size(), 2u);
  EXPECT_EQ(std::any_cast<int32_t>(opens[0][0]), 21);
  EXPECT_EQ(std::any_cast<int32_t>(opens[0][1]), 4);
  EXPECT_TRUE(requests_.Types().empty()) << "the shop itself sends nothing";
}

}  // namespace
