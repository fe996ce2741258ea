#include <algorithm>
#include <string>

#include "ClientFixture.h"
#include "GameHandlerAreas.h"
#include "data/records/EmailSvrData.h"
#include "data/records/HandBookSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ShopCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupWindow.h"
#include "features/economy/EmailElement.h"
#include "features/economy/EmailWindow.h"
#include "features/economy/ShopWindow.h"
#include "ui/dialogs/PopupWindow.h"
#include "ui/icon/PropElement.h"
#include "support/SampleIds.h"

namespace e2e {
namespace {

using testsupport::kCoin;
using testsupport::kStone;
constexpr int32_t kSoulStone = 100163;
// The sample equipment piece of the third welcome mail.
using testsupport::kMailPiece;

// The shop and the mailbox played from the main screen against the local
// servers, whose new role has three mails waiting.
class MailShopRoadTest : public BootedClientTest {
 protected:
  [[nodiscard]] static EmailWindow* Mailbox() {
    return dynamic_cast<EmailWindow*>(Windows().GetWindow(WindowID::EmailWindow));
  }
  void EnterMainScreen() {
    ReachTheMainScreen();
    ASSERT_FALSE(HasFatalFailure());
    Settle();
    ASSERT_FALSE(Popup() && Popup()->State().popupType == ePopupType::OneBtnText)
        << "an error popup on the main screen";
  }
  void ExpectRewardAndPutItAway() {
    ASSERT_TRUE(FramesUntil([] { return Popup() && Popup()->State().popupType == ePopupType::GetProp; }))
        << "no got-items popup";
    Settle();
    Windows().CloseWindow(WindowID::PopupWindow);
  }
  void OpenMailbox() {
    Tap(WindowID::MainWindow, "grid_Btns/btn_Mail");
    ASSERT_TRUE(FramesUntil([] { return Mailbox() && Mailbox()->IsActive && !Mailbox()->listEmailData.empty(); }))
        << "no mailbox";
    Settle();
  }
  // The index-th list row, under the list's container of that item.
  void TapRow(std::size_t index) {
    const std::string item = std::to_string(index);
    Tap(WindowID::EmailWindow, "Email/List/scroll_EmailElement/Viewport/Content/" + item + "/quill" + item);
  }
};

// The top bar's shop button, the limited tab and a soul stone bought for
// gold through the item popup: the counter follows the server's count.
TEST_F(MailShopRoadTest, ALimitedGoodsIsBoughtFromTheShop) {
  EnterMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::MainTitleWindow, "MainBtn/grid_Btn/btn_Shop");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::ShopWindow); })) << "no shop";
  auto* shop = dynamic_cast<ShopWindow*>(Windows().GetWindow(WindowID::ShopWindow));
  ASSERT_NE(shop, nullptr);
  Settle();
  Shot("shop-tab1");
  Tap(WindowID::ShopWindow, "Center/List/Btns/Tab2");
  EXPECT_EQ(shop->leftTimeVal->GetText(), "5/5");
  Tap(WindowID::ShopWindow, "Center/List/scroll_PropElement/Viewport/Content/1/quill1");
  ASSERT_TRUE(shop->lastRow);
  ASSERT_EQ(shop->lastRow->goods.at(0), kSoulStone);
  Shot("shop-tab2");
  const int64_t souls = Held(kSoulStone);
  const int32_t gold = DataManager::Get<UserInfoData>()->gold;

  Tap(WindowID::ShopWindow, "Center/Info/btn_Buy");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::BagPopupWindow); })) << "no item popup";
  Settle();
  Shot("shop-buy-popup");
  Tap(WindowID::BagPopupWindow, "Center/PropSell/PropSell/btnSell");
  ExpectRewardAndPutItAway();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Held(kSoulStone), souls + 1);
  EXPECT_EQ(DataManager::Get<UserInfoData>()->gold, gold - 20);
  EXPECT_EQ(shop->leftTimeVal->GetText(), "4/5");
  ASSERT_TRUE(shop->lastRow);
  EXPECT_EQ(shop->lastRow->goods.at(0), kSoulStone) << "the selection stays after the purchase";
  ASSERT_TRUE(shop->last);
  EXPECT_EQ(shop->last->shopCsvData, shop->lastRow) << "and its cell shows it selected";
  Shot("shop-bought");

  Tap(WindowID::ShopWindow, "Bottom/btn_Back");
  EXPECT_FALSE(IsOpen(WindowID::ShopWindow));
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
}

// The main screen's mail button: the welcome mails newest first; one is
// opened (read on the server), its attachments received, and then every
// other attachment at once, the equipment piece joining the collection.
TEST_F(MailShopRoadTest, AMailIsReadAndReceivedAndTheRestReceivedAtOnce) {
  EnterMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  OpenMailbox();
  ASSERT_FALSE(HasFatalFailure());
  EmailWindow& mailbox = *Mailbox();
  ASSERT_EQ(mailbox.listEmailData.size(), 3u);
  EXPECT_EQ(mailbox.listEmailData[0].Title, "装备赠礼");
  EXPECT_EQ(mailbox.listEmailData[1].Title, "新手礼包");
  EXPECT_EQ(mailbox.txtNum->GetText(), "3/200");
  Shot("mail-list");

  const int64_t coins = Held(kCoin);
  const int64_t stones = Held(kStone);
  const int64_t giftId = mailbox.listEmailData[1].Id;
  TapRow(1);
  EXPECT_EQ(mailbox.winType, EmailWindow::kMailMode) << "shown at once";
  ASSERT_TRUE(FramesUntil([giftId] {
    const EmailSvrData* mail = DataManager::Get<EmailSvrData>(RecordKey::Long(giftId));
    return mail && mail->Read;
  })) << "no read reply";
  Settle();
  Shot("mail-one");
  EXPECT_EQ(mailbox.txtTitle->GetText(), "新手礼包");
  Tap(WindowID::EmailWindow, "Email/Content/Attachment/grid_Btns/btn_Rec");
  ExpectRewardAndPutItAway();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Held(kCoin), coins + 5000);
  EXPECT_EQ(Held(kStone), stones + 3);
  EXPECT_FALSE(mailbox.btnRec->GetGameObject().ActiveInHierarchy()) << "nothing left to receive";
  Shot("mail-received");

  Tap(WindowID::EmailWindow, "Email/Panel/btn_Close");
  EXPECT_EQ(mailbox.winType, EmailWindow::kListMode);
  Tap(WindowID::EmailWindow, "Email/List/grid_Btns/btn_Get");
  ExpectRewardAndPutItAway();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FramesUntil([] {
    const HandBookSvrData* book = DataManager::Get<HandBookSvrData>();
    return book && std::find(book->listEquip.begin(), book->listEquip.end(), kMailPiece) != book->listEquip.end();
  })) << "no collection update";
  for (const EmailSvrData& mail : mailbox.listEmailData) EXPECT_FALSE(mail.dicReward && !mail.Received) << mail.Title;

  // Nothing waits now: delete all goes without a question and empties the list.
  Tap(WindowID::EmailWindow, "Email/List/grid_Btns/btn_Del");
  ASSERT_TRUE(FramesUntil([&] { return mailbox.listEmailData.empty(); })) << "not deleted";
  Settle();
  EXPECT_EQ(mailbox.txtNum->GetText(), "0/200");
  Tap(WindowID::EmailWindow, "Email/Panel/btn_Close");
  EXPECT_FALSE(mailbox.IsActive);
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
}

// A gift code redeemed while the mailbox is open: its items arrive in the
// got-items popup and the server's notice mail is pushed into the list.
TEST_F(MailShopRoadTest, AGiftCodeIsRedeemedAndItsNoticeMailPushedIntoTheOpenMailbox) {
  EnterMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  OpenMailbox();
  ASSERT_FALSE(HasFatalFailure());
  TapRow(2);
  ASSERT_EQ(Mailbox()->winType, EmailWindow::kMailMode);
  ASSERT_NE(Windows().OpenWindow(WindowID::WelfareWindow, {int32_t{1}}), nullptr);
  Settle();
  Tap(WindowID::WelfareWindow, "Center/CodeGift/InputCode");
  input_->Type(std::string(sandbox::kSampleGiftCode));
  Tap(WindowID::WelfareWindow, "Center/CodeGift/btnOk");
  ExpectRewardAndPutItAway();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FramesUntil([] { return Mailbox()->listEmailData.size() == 4; })) << "no pushed mail";
  EXPECT_EQ(Mailbox()->winType, EmailWindow::kListMode) << "the push returns the mailbox to its list";
  EXPECT_EQ(Mailbox()->listEmailData[0].Title, "兑换成功");
  Windows().CloseWindow(WindowID::WelfareWindow);
  Settle();
  Shot("mail-pushed");
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
}

}  // namespace
}  // namespace e2e
