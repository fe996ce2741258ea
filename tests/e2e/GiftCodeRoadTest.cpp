#include <string>

#include "GameHandlerAreas.h"
#include "ClientFixture.h"
#include "data/records/ItemSvrData.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "screens/WelfareWindow.h"
#include "ui/dialogs/PopupWindow.h"
#include "ui/icon/PropElement.h"
#include "support/SampleIds.h"

namespace e2e {
namespace {

using testsupport::kIngot;

class GiftCodeRoadTest : public BootedClientTest {
 protected:
  void TypeCode(std::string_view code) {
    Tap(WindowID::WelfareWindow, "Center/CodeGift/InputCode");
    input_->Type(std::string(code));
  }
  void TapOk() { Tap(WindowID::WelfareWindow, "Center/CodeGift/btnOk"); }
};

// The sample code typed and sent from the gift-code window over the main
// screen: the items won show in the got-items popup and reach the bag, the
// page empties; the same code again is refused with the server's text.
TEST_F(GiftCodeRoadTest, ACodeIsRedeemedOnceAndRefusedTheSecondTime) {
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  const ItemSvrData* before = DataManager::Get<ItemSvrData>(RecordKey::Int(kIngot));
  const int64_t ingotsBefore = before ? before->Count : 0;
  const int64_t goldBefore = DataManager::Get<UserInfoData>()->gold;
  ASSERT_NE(Windows().OpenWindow(WindowID::MainWindow), nullptr);
  ASSERT_NE(Windows().OpenWindow(WindowID::MainTitleWindow, {int32_t{1}}), nullptr);
  Settle();
  // The local server does not answer the main screen's panel requests yet;
  // their text codes are put away before the gift-code window opens.
  if (Popup() && Popup()->State().popupType == ePopupType::OneBtnText) Windows().CloseWindow(WindowID::PopupWindow);
  auto* welfare = dynamic_cast<WelfareWindow*>(Windows().OpenWindow(WindowID::WelfareWindow, {int32_t{1}}));
  ASSERT_NE(welfare, nullptr);
  Settle();

  TypeCode(sandbox::kSampleGiftCode);
  Shot("giftcode-typed");
  TapOk();
  ASSERT_TRUE(FramesUntil([] { return Popup() && Popup()->State().popupType == ePopupType::GetProp; }))
      << "no got-items popup";
  Settle();
  Shot("giftcode-redeemed");
  int shownIcons = 0;
  for (const auto& icon : Popup()->Rewards().Controls().listPropIcons) {
    shownIcons += icon && icon->CachedGameObject().ActiveSelf() ? 1 : 0;
  }
  EXPECT_EQ(shownIcons, 2);
  EXPECT_EQ(welfare->inputCode->GetText(), "") << "the reply empties the page";
  const ItemSvrData* after = DataManager::Get<ItemSvrData>(RecordKey::Int(kIngot));
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->Count, ingotsBefore + 100);
  EXPECT_EQ(DataManager::Get<UserInfoData>()->gold, goldBefore + 100) << "the top bar's ingots";
  // A tap on the popup's mask, away from its panel, puts it away.
  UntilNothingWaits();
  input_->TapAt({375, 450});
  input_->StepFrames();
  EXPECT_EQ(Popup(), nullptr);

  TypeCode(sandbox::kSampleGiftCode);
  TapOk();
  ASSERT_TRUE(FramesUntil([] { return Popup() && Popup()->State().popupType == ePopupType::OneBtnText; }))
      << "no refusal";
  Settle();
  const auto* text = engine::GameObject::Find(PathIn(WindowID::PopupWindow, "Center/OneBtnText/Content/Text"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<engine::ui::Text>()->GetText(), "兑换码已使用");
  EXPECT_EQ(welfare->inputCode->GetText(), sandbox::kSampleGiftCode) << "a refused code stays typed";
  Shot("giftcode-used");
}

}  // namespace
}  // namespace e2e
