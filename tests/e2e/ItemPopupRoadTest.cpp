/*
 * Drives the bag popup through the booted client against a local server, once to use up a stack of
 * items and once to buy shop rows. Each test reaches the main screen, opens the popup with an id
 * and a mode, taps buttons by their paths, and steps frames until a reply has changed the held
 * counts or the windows. Checks read both the stored records and the live controls. Each reward
 * popup is closed before the next use or purchase, so that a later wait can't be met by an old
 * popup.
 */
#include <string>

#include "ClientFixture.h"
#include "data/records/ItemSvrData.h"
#include "data/records/UserInfoData.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupWindow.h"
#include "proto/client/MessageType.pb.h"
#include "ui/dialogs/PopupWindow.h"
#include "ui/icon/PropElement.h"
#include "support/SampleIds.h"

namespace e2e {
namespace {

constexpr int32_t kGoldBag = 100200;  // one gives 10000 coins; the sample player holds five
using testsupport::kCoinItem;
constexpr const char* kUse = "Center/PropInfo/PropInfo/Btns/btnUse";
constexpr const char* kConfirm = "Center/PropSell/PropSell/btnSell";

class ItemPopupRoadTest : public BootedClientTest {
 protected:

  // Null when the window is missing or of another type, so check the result before using it.
  BagPopupWindow* Popup() { return dynamic_cast<BagPopupWindow*>(Windows().GetWindow(WindowID::BagPopupWindow)); }

  // The got-items popup of a reward, which a player taps away.
  void ExpectRewardShownAndDismiss() {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PopupWindow); })) << "no got-items popup";
    const auto* popup = dynamic_cast<PopupWindow*>(Windows().GetWindow(WindowID::PopupWindow));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->State().popupType, ePopupType::GetProp) << "not an error popup";
    Windows().CloseWindow(WindowID::PopupWindow);
  }

};

// Gold bags used from the bag's information card through the quantity
// panel, against the local game server: the role listener's reply redraws the
// card while bags are left and closes the popup with the last one.
TEST_F(ItemPopupRoadTest, AStackIsUsedUpThroughTheQuantityPanel) {
  ReachTheMainScreen();
  // A fatal failure inside a called function doesn't end the test by itself, so it is checked
  // before any data is read.
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Held(kGoldBag), 5);
  const int64_t coins = Held(kCoinItem);

  ASSERT_NE(Windows().OpenWindow(WindowID::BagPopupWindow, {kGoldBag, eBagPopup::Info}), nullptr);
  Tap(WindowID::BagPopupWindow, kUse);
  Tap(WindowID::BagPopupWindow, "Center/PropSell/PropSell/Main/Choose/btnAdd1");
  Tap(WindowID::BagPopupWindow, "Center/PropSell/PropSell/Main/Choose/btnAdd1");
  // This pointer serves the rest of the test, including after the second OpenWindow, which comes
  // while the popup is still open.
  BagPopupWindow* popup = Popup();
  ASSERT_NE(popup, nullptr);
  // The panel starts at 1, so two taps on the add button give 3.
  EXPECT_EQ(popup->Sell().Controls().sellNum->GetText(), "3");
  input_->StepFrames();
  Shot("item_use_chooser");
  Tap(WindowID::BagPopupWindow, kConfirm);
  // Three of the five bags are used, which leaves 2.
  ASSERT_TRUE(FramesUntil([] { return Held(kGoldBag) == 2; })) << "no item update";
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PopupWindow); })) << "no got-items popup";
  Settle();
  EXPECT_TRUE(IsOpen(WindowID::BagPopupWindow)) << "bags are left";
  EXPECT_FALSE(popup->Sell().Controls().PropSell->ActiveInHierarchy()) << "the redrawn card hides the quantity panel";
  // 3 bags of 10000 coins each. The item count and the user record's coin field must both show the
  // gain.
  EXPECT_EQ(Held(kCoinItem), coins + 30000);
  EXPECT_EQ(DataManager::Get<UserInfoData>()->coin, coins + 30000);

  // The reward's icon opens the card of the coins over the got-items popup.
  const auto* rewards = dynamic_cast<PopupWindow*>(Windows().GetWindow(WindowID::PopupWindow));
  ASSERT_TRUE(rewards && !rewards->Rewards().Controls().listPropIcons.empty() &&
              rewards->Rewards().Controls().listPropIcons[0]);
  EXPECT_EQ(rewards->State().popupType, ePopupType::GetProp) << "not an error popup";
  // The icon's object name is known only at run time, so the path is built from the live list,
  // checked above to be non-empty.
  Tap(WindowID::PopupWindow,
      "Center/GetProp/Reward/Scroll_PropElement/Viewport/Content/" +
          rewards->Rewards().Controls().listPropIcons[0]->GetGameObject().Name());
  input_->StepFrames();
  EXPECT_EQ(popup->State().bagPopup, eBagPopup::Detail);
  EXPECT_EQ(popup->Info().Controls().propName->GetText(), "金币");
  EXPECT_FALSE(popup->Info().Controls().btnUse->GetGameObject().ActiveInHierarchy());
  Shot("reward_card");
  Windows().CloseWindow(WindowID::PopupWindow);

  // The popup now shows the coins' card, with its use button hidden, so it is opened again for the
  // bag.
  ASSERT_NE(Windows().OpenWindow(WindowID::BagPopupWindow, {kGoldBag, eBagPopup::Info}), nullptr);
  Tap(WindowID::BagPopupWindow, kUse);
  // The scrollbar's far end picks all that is left, here 2 bags.
  popup->Sell().Controls().sellSb->SetValue(1.0f);
  EXPECT_EQ(popup->Sell().Controls().sellNum->GetText(), "2");
  Tap(WindowID::BagPopupWindow, kConfirm);
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::BagPopupWindow); })) << "the popup stays with no bag left";
  EXPECT_EQ(Held(kGoldBag), 0);
  ExpectRewardShownAndDismiss();
  EXPECT_EQ(server_->GameStats().Unanswered(), 0);
}

// Shop purchases from the popup: a limited row closes on the tap, an
// ordinary one when the server confirms the purchase.
TEST_F(ItemPopupRoadTest, PurchasesCloseThePopup) {
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  const int64_t stones = Held(100010);
  ASSERT_NE(Windows().OpenWindow(WindowID::BagPopupWindow, {3, eBagPopup::Buy}), nullptr);
  input_->StepFrames();
  Shot("shop_buy");
  Tap(WindowID::BagPopupWindow, kConfirm);
  input_->StepFrames();
  // Checked before the wait below, which would also pass if the tap itself had closed the popup.
  EXPECT_TRUE(IsOpen(WindowID::BagPopupWindow)) << "an ordinary row waits for the reply";
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::BagPopupWindow); })) << "no purchase reply";
  EXPECT_EQ(Held(100010), stones + 1);
  ExpectRewardShownAndDismiss();

  ASSERT_NE(Windows().OpenWindow(WindowID::BagPopupWindow, {5, eBagPopup::Buy}), nullptr);
  Tap(WindowID::BagPopupWindow, kConfirm);
  EXPECT_FALSE(IsOpen(WindowID::BagPopupWindow)) << "a limited row closes on the tap";
  // The popup is already closed and can't mark the reply, so the wait is on the purchase counter.
  ASSERT_TRUE(FramesUntil([] { return DataManager::Get<UserInfoData>()->buyNumType2 == 1; }));
  ExpectRewardShownAndDismiss();
  EXPECT_EQ(server_->GameStats().Unanswered(), 0);
}

}  // namespace
}  // namespace e2e
