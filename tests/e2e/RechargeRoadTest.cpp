// The VIP gift, a month card's daily reward and a gold basin roll as a
// player reaches them from the main screen, on the local test servers with
// every window real. The purchase of a gift pack is in PaymentRoadTest
// (it needs the SDK channel). Screenshots go to <build>/screenshots/e2e/.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>

#include "ClientFixture.h"
#include "RoleBook.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ChargeCardCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/economy/BowlWindow.h"
#include "features/economy/CardElement.h"
#include "features/economy/CardWindow.h"
#include "features/economy/VipElement.h"
#include "features/economy/VipWindow.h"
#include "support/ObjectCentre.h"
#include "ui/dialogs/PopupWindow.h"
#include "support/SampleIds.h"

namespace e2e {
namespace {

using testsupport::kIngot;
// Used both as the key of the card in the role's charge record and as the row id the shown card
// page must carry.
constexpr int32_t kMonthCard = 1001;

class RechargeRoadTest : public BootedClientTest {
 protected:
  // Popup() is tested first because it is null while no popup is open. Being static and without
  // arguments, it can be handed to FramesUntil as the condition itself.
  [[nodiscard]] static bool GotItemsShown() { return Popup() && Popup()->State().popupType == ePopupType::GetProp; }
  // The main screen of a player at VIP 2 with 1000 ingots and a month card
  // bought yesterday.
  void EnterAsBuyer() {
    ReachTheGame();
    // An ASSERT inside a helper ends only that helper, so each caller has to look for a fatal
    // failure before it goes on.
    ASSERT_FALSE(HasFatalFailure());
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // The role is changed on the server before EnterGame, so the client finds these values when it
    // enters rather than needing a push afterwards.
    ASSERT_TRUE(server_->Roles().Update(userId_, [now](sandbox::Role& role) {
      role.vipLevel = 2;
      role.charge.vipExp = 500;
      role.items[kIngot] = 1000;
      // 86'400 seconds are one day. The days left on the card page, checked later, depend on this
      // offset.
      role.charge.cards[kMonthCard] = {now - 86'400, 0};
    }));
    ASSERT_TRUE(EnterGame());
    ASSERT_NE(Windows().OpenWindow(WindowID::MainWindow), nullptr);
    ASSERT_NE(Windows().OpenWindow(WindowID::MainTitleWindow, {int32_t{1}}), nullptr);
    Settle();
    // A popup left open here would cover the main screen, and the later checks on Popup() would
    // meet it instead of the one they wait for.
    if (Popup()) Windows().CloseWindow(WindowID::PopupWindow);
  }
  void PutAwayGotItems() {
    // The reply and the popup take some frames to come, so this waits for the popup before closing
    // it. The second Settle lets the window beneath come to rest before the caller reads it.
    ASSERT_TRUE(FramesUntil(GotItemsShown)) << "no got-items popup";
    Settle();
    Windows().CloseWindow(WindowID::PopupWindow);
    Settle();
  }
  void TapObject(const engine::GameObject& object) {
    UntilNothingWaits();
    input_->StepFrames();
    // The tap goes to a point on the screen, not to the object, so an inactive object must fail
    // here instead of letting the tap land on whatever lies at that point.
    ASSERT_TRUE(object.ActiveInHierarchy()) << object.Name();
    input_->TapAt(testsupport::CentreOf(object));
  }
  // A tap on a full-screen mask beside the panel it holds.
  void TapMask(WindowID id) {
    UntilNothingWaits();
    input_->StepFrames();
    const engine::GameObject* mask = engine::GameObject::Find(PathIn(id, "img_Mask"));
    ASSERT_NE(mask, nullptr);
    // The panel covers the middle of the mask, so the tap goes near the left edge, where only the
    // mask can take it.
    input_->TapAt(testsupport::NearLeftEdgeOf(*mask));
  }
  // Finds the page in view by its place on the screen: the first cell whose horizontal centre lies
  // strictly inside the list's box. With a view from 100 to 700, a cell at 100 of width 600 has
  // its centre at 400 and is taken; its neighbour at 700 has it at 1000 and is not. Null when no
  // cell qualifies, so callers assert the result.
  template <typename Cell>
  static Cell* ShownPage(const PagedList& pages) {
    for (Cell* cell : pages.list->Content()->GetGameObject().GetComponentsInChildren<Cell>()) {
      const engine::Rect box = engine::ui::RectUtility::ScreenRect(*cell->GetGameObject().GetRectTransform());
      const engine::Rect view = engine::ui::RectUtility::ScreenRect(*pages.list->GetGameObject().GetRectTransform());
      if (box.x + box.width / 2 > view.x && box.x + box.width / 2 < view.x + view.width) return cell;
    }
    return nullptr;
  }
};

// The three visits share one login and one role. Each closes its window before the next begins,
// since the next starts with a tap on the main window.
TEST_F(RechargeRoadTest, AVipGiftIsClaimedACardRewardTakenAndTheBasinRolledFromTheMainScreen) {
  EnterAsBuyer();
  ASSERT_FALSE(HasFatalFailure());

  // Recharge, then its VIP button: the page of level 2 shows, the list
  // holds every level.
  Tap(WindowID::MainWindow, "grid_Btns/btn_Recharge");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::RechargeWindow); }));
  Settle();
  Shot("recharge-window");
  EXPECT_TRUE(Shown(PathIn(WindowID::RechargeWindow, "Center/List/btn_VIP/Animator/imgRedPoint")));
  Tap(WindowID::RechargeWindow, "Center/List/btn_VIP");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::VipWindow); }));
  // ShownPage measures where the pages stand, so they get a moment to reach their places first.
  Seconds(0.3);
  auto* vip = dynamic_cast<VipWindow*>(Windows().GetWindow(WindowID::VipWindow));
  ASSERT_NE(vip, nullptr);
  // The list opens at the player's own level, the 2 that EnterAsBuyer set.
  EXPECT_EQ(vip->pages.list->ShowIndex, 2);
  Shot("vip-window");
  VipElement* page = ShownPage<VipElement>(vip->pages);
  ASSERT_NE(page, nullptr);
  // The level is taken from the row of the page on screen, so the search below looks for the very
  // gift that was tapped.
  const int32_t level = page->vipCsv->Id;
  TapObject(page->btnGet->GetGameObject());
  PutAwayGotItems();
  const auto& claimed = DataManager::Get<UserInfoData>()->listVipGiftId;
  EXPECT_NE(std::find(claimed.begin(), claimed.end(), level), claimed.end());
  EXPECT_TRUE(page->hadGot->ActiveInHierarchy()) << "the page redrew as claimed";
  TapMask(WindowID::VipWindow);
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::VipWindow); })) << "the mask leads out";
  Tap(WindowID::RechargeWindow, "Bottom/btn_Back");
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::RechargeWindow); }));

  // The month card's shortcut: today's reward, then the claimed mark.
  Tap(WindowID::MainWindow, "Assistant/List/Scroll View/Viewport/Content/Month");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::CardWindow); }));
  Seconds(0.3);
  auto* cards = dynamic_cast<CardWindow*>(Windows().GetWindow(WindowID::CardWindow));
  ASSERT_NE(cards, nullptr);
  CardElement* month = ShownPage<CardElement>(cards->pages);
  ASSERT_NE(month, nullptr);
  // The days, the button and the mark read below mean something only if the page in view is the
  // month card's, so any other card ends the test here.
  ASSERT_EQ(month->ChargeCardCsv->Id, kMonthCard);
  Shot("card-window");
  EXPECT_EQ(month->leftTime->GetText(), "28天");
  // Copied before the tap, because the record itself changes with the claim. The reward is then
  // the difference, 100.
  const int32_t gold = DataManager::Get<UserInfoData>()->gold;
  TapObject(month->btnGet->GetGameObject());
  PutAwayGotItems();
  EXPECT_EQ(DataManager::Get<UserInfoData>()->gold, gold + 100);
  EXPECT_TRUE(month->hadgot->ActiveInHierarchy());
  // Button and claimed mark change places, so a second claim is not offered.
  EXPECT_FALSE(month->btnGet->GetGameObject().ActiveInHierarchy());
  TapMask(WindowID::CardWindow);
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::CardWindow); }));

  // The basin's shortcut: one roll of the first stake, to its end.
  Tap(WindowID::MainWindow, "Assistant/List/Scroll View/Viewport/Content/Bowl");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::BowlWindow); }));
  Settle();
  Shot("bowl-window");
  auto* bowl = dynamic_cast<BowlWindow*>(Windows().GetWindow(WindowID::BowlWindow));
  ASSERT_NE(bowl, nullptr);
  // Taken after the gift and the card reward, so the difference below comes from the roll alone.
  const int32_t before = DataManager::Get<UserInfoData>()->gold;
  Tap(WindowID::BowlWindow, "Bowl/Content/Start");
  // beginAnima() turns true once the roll has started, which must be seen first: the check further
  // down that it is false would otherwise pass without any roll.
  ASSERT_TRUE(FramesUntil([&] { return bowl->beginAnima(); })) << "no roll";
  Seconds(2);
  Shot("bowl-rolling");
  // Together with the 2 seconds before the screenshot this makes 5.2 seconds, by which time the
  // roll must have ended.
  Seconds(3.2);
  ASSERT_FALSE(bowl->beginAnima());
  Shot("bowl-result");
  const UserInfoData& user = *DataManager::Get<UserInfoData>();
  EXPECT_EQ(user.BasinNum, 1);
  // The stake of 10 is already gone from the gold, so it is added back to get the gross win. If
  // gold goes from 1100 to 1115, won is 25, and the label shows 25 with a gain of 15.
  const int32_t won = user.gold - before + 10;
  EXPECT_EQ(bowl->costVal->GetText(),
            std::to_string(won) + "<color=#4CFF51>（↑" + std::to_string(won - 10) + "）</color>");
  // The result's mask is tapped away before the rolls left are read and the close button is used.
  TapOnTop(WindowID::BowlWindow, "Bowl/Content/Mask");
  EXPECT_EQ(bowl->leftVal->GetText(), "6");
  Tap(WindowID::BowlWindow, "Bowl/Panel/btnClose");
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::BowlWindow); }));
  EXPECT_FALSE(Popup()) << "no error on the road";
  // Windows that look right are not enough: a request the server left without an answer fails the
  // road too.
  EXPECT_EQ(server_->GameStats().Unanswered(), 0);
}

}  // namespace
}  // namespace e2e
