#include "features/economy/RechargeWindow.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ClientConfig.h"
#include "app/DeviceTime.h"
#include "app/GameStart.h"
#include "app/EventNames.h"
#include "app/TimeManager.h"
#include "data/DataHelperTime.h"
#include "data/records/LoginInfoData.h"
#include "data/tables/ChargePackCsvData.h"
#include "data/tables/ChargeShopCsvData.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "features/economy/AndroidPayWindow.h"
#include "features/economy/EconomyClasses.h"
#include "features/economy/GiftElement.h"
#include "features/economy/RechargeElement.h"
#include "proto/client/Charge.pb.h"
#include "screens/GameSDK.h"
#include "screens/SdkDouble.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "support/ObjectCentre.h"
#include "support/StoreRows.h"
#include "ui/icon/PropElement.h"
#include "ui/widgets/Table.h"

namespace {

namespace pb = com::halcyon::protomsg;
using screens_testing::SdkDouble;

// The role was made at this stamp; the limited period of the sample
// constants lasts a day from it.
constexpr int64_t kCreated = 1'710'000'000;
// In seconds, 24 × 3600. Tests place the clock relative to it, so kPeriod - 2 means two seconds
// before the limited period ends.
constexpr int32_t kPeriod = 86'400;

// The recharge window from its template over the sample offer tables, on a
// server clock set by each test; the windows it opens are recorders.
class RechargeWindowTest : public testsupport::FeatureWindowTest {
 protected:
  // The fixed UTC+8 offset keeps the date conversions independent of the zone of the machine
  // running the test. The clock starts at the moment of creation, so a test that sets no time of
  // its own has the whole limited period ahead of it.
  RechargeWindowTest() : FeatureWindowTest(requests_) {
    DeviceTime::SetFixedUtcOffset(8 * 3600);
    GameSDK::SetBridge(sdk_);
    RegisterEconomyClasses(engine_->Components());
    StandIn({WindowID::TipWindow, WindowID::HelpWindow, WindowID::MainTitleWindow, WindowID::VipWindow,
             WindowID::AndroidPayWindow, WindowID::BagPopupWindow});
    testsupport::LoadSampleTables({"chargeshop", "chargepackage", "chargepackageIndefinite", "constant", "item"});
    user_->createTime = kCreated;
    SecondsSinceCreation(0);
  }
  // The bridge and the device offset are set through static calls and would outlive the fixture,
  // so both are put back for the tests that follow.
  ~RechargeWindowTest() override {
    GameSDK::SetBridge(nullptr);
    DeviceTime::UseSystem();
  }

  // Since the player's createTime is kCreated too, the argument is the age of the role and the
  // time left is kPeriod minus it.
  static void SecondsSinceCreation(int64_t seconds) {
    TimeManager::GetSingleton()->gameSeverTime = DataHelper::TransTimeSpanToDateTime(kCreated + seconds);
  }
  // Throws rather than asserts, because the fatal gtest assertions cannot be used in a function
  // that returns a value. The cast gives null both when nothing opened and when the window is of
  // another type. The frames stepped before returning let the window settle before it is read.
  RechargeWindow& Open(std::vector<std::any> args = {}) {
    auto* window = dynamic_cast<RechargeWindow*>(Manager().OpenWindow(WindowID::RechargeWindow, args));
    if (!window) throw std::runtime_error("the recharge window did not open");
    StepFrames();
    return *window;
  }
  // Tabs count from 1 and the list from 0, so tab 2 reads entry 1. A tab without an entry makes
  // at() throw instead of passing as hidden.
  static bool TabShown(const RechargeWindow& window, int tab) {
    return window.table->listTabChild.at(static_cast<std::size_t>(tab) - 1)->ActiveSelf();
  }
  // Keeps the order of the list, so the comparisons in the tests check the order of the packs as
  // well as which are shown. Null and hidden items are skipped before their row is read.
  static std::vector<int32_t> ShownPacks(const RechargeWindow& window) {
    std::vector<int32_t> ids;
    for (const auto& item : window.listGift) {
      if (item && item->GetGameObject().ActiveSelf()) ids.push_back(item->chargePackCsv->Id);
    }
    return ids;
  }
  // Uses the same filter as ShownPacks, so a hidden item that still holds the row of this id is
  // not returned. Throwing stops the test before it taps a pack that is not there.
  static GiftElement& PackItem(const RechargeWindow& window, int32_t id) {
    for (const auto& item : window.listGift) {
      if (item && item->GetGameObject().ActiveSelf() && item->chargePackCsv->Id == id) return *item;
    }
    throw std::runtime_error("pack " + std::to_string(id) + " is not shown");
  }
  // A tap on the item beside its reward icons, which open their details.
  void TapItem(const OfferElement& item) {
    // The step comes before the centre is measured, so the tap uses the position the icon has
    // after earlier changes were laid out.
    StepFrames();
    input_->TapAt(testsupport::CentreOf(item.Icon->GetGameObject()));
  }
  // A null object counts as hidden, so an expectation that a part is not shown also holds where
  // the item has no such part.
  static bool Shown(const engine::GameObject* object) { return object && object->ActiveSelf(); }

  testsupport::RequestsByType requests_;
  // Kept here as well as in the bridge, so that a test can switch the channel while the window is
  // already open.
  std::shared_ptr<SdkDouble> sdk_ = std::make_shared<SdkDouble>(0);
};

TEST_F(RechargeWindowTest, TheLimitedGiftsShowWhileTheirPeriodLastsAndFallBackToTheRechargeListAtItsLastTick) {
  SecondsSinceCreation(kPeriod - 2);
  // The argument asks for tab 2, the limited gifts, and winType reports the tab that was really
  // chosen.
  RechargeWindow& window = Open({int32_t{2}});
  EXPECT_EQ(window.winType, 2);
  EXPECT_EQ(window.leftTime, 2);
  EXPECT_TRUE(TabShown(window, 2));
  EXPECT_EQ(ShownPacks(window), (std::vector<int32_t>{1001, 1002}));
  EXPECT_EQ(window.rechargeTime->GetText(), DataHelper::TranSecondToRecharge(2));
  EXPECT_FALSE(window.rechargeObj->ActiveSelf());

  // Frames run at 30 a second, so 31 frames pass one tick and stay well short of a second one. The
  // two steps together make 62 frames and two ticks, taking leftTime from 2 to 1 to 0.
  StepFrames(31);
  EXPECT_EQ(window.leftTime, 1);
  EXPECT_EQ(window.winType, 2);
  StepFrames(31);
  EXPECT_EQ(window.leftTime, 0);
  EXPECT_EQ(window.winType, 1) << "the tick that ends the period goes back to the recharge list";
  EXPECT_FALSE(TabShown(window, 2));
  EXPECT_TRUE(window.rechargeObj->ActiveSelf());
  EXPECT_EQ(window.rechargeTime->GetText(), "");

  // Now the period ended 500 seconds ago. The time left is held at 0 rather than going to -500,
  // and the request for tab 2 is answered with tab 1.
  Manager().CloseWindow(WindowID::RechargeWindow);
  SecondsSinceCreation(kPeriod + 500);
  Open({int32_t{2}});
  EXPECT_EQ(window.leftTime, 0);
  EXPECT_EQ(window.winType, 1) << "an ended period opens on the recharge list";
  EXPECT_FALSE(TabShown(window, 2));
}

// The countdown is the window's own routine: once a second of real time at
// any battle speed, once however often the window is opened, and not while
// it is closed.
TEST_F(RechargeWindowTest, TheCountdownTicksOnceARealSecondWhileOpenHoweverOftenItWasOpened) {
  // Ten seconds leave enough room that the countdown cannot reach its end, and so change the tab,
  // during the test.
  SecondsSinceCreation(kPeriod - 10);
  RechargeWindow& window = Open({int32_t{2}});
  // Opened again without closing. If each opening started its own routine, the second measured
  // below would take 2 off instead of 1.
  Open({int32_t{2}});
  // Read from the window instead of assumed to be 10, as the frames stepped by the two openings
  // may already have used some of it.
  const int32_t left = window.leftTime;
  ASSERT_GT(left, 5);
  // At scale 2, 31 frames are about two seconds of game time but one of real time, so a wait on
  // scaled time would show up as a drop of 2.
  engine::Time::SetTimeScale(2);
  StepFrames(31);
  EXPECT_EQ(window.leftTime, left - 1);
  engine::Time::SetTimeScale(1);

  Manager().CloseWindow(WindowID::RechargeWindow);
  // Two seconds' worth of frames with the window closed; a routine still running would have taken
  // 2 more off.
  StepFrames(62);
  EXPECT_EQ(window.leftTime, left - 1);
}

TEST_F(RechargeWindowTest, TheOtherPacksShowWhileOneWasNeverCountedAndEachShowsItsLimit) {
  // Id 2000 lies between the limited packs, 1001 and 1002, and the others, which start at 2001. It
  // tests that the boundary itself belongs to neither group.
  testsupport::AddRow<ChargePackCsvData>("2000,16,边界礼包,d,pack_6,1,100002|1,0,3");
  testsupport::AddRow<ChargePackCsvData>("2004,17,限量礼包,d,pack_7,30,100002|1;100010|2;100016|3;100163|4,3,3");
  // Three bought against a limit of 3 makes 2004 sold out. The packs 2001 to 2003 have no entry at
  // all, and that is what keeps tab 3 open.
  user_->dicChargePack = {{2004, 3}};
  RechargeWindow& window = Open({int32_t{3}});
  ASSERT_EQ(window.winType, 3);
  EXPECT_EQ(ShownPacks(window), (std::vector<int32_t>{2001, 2002, 2003, 2004})) << "2000 is on neither tab";

  GiftElement& soldOut = PackItem(window, 2004);
  EXPECT_TRUE(Shown(soldOut.Bought.Get()));
  // The price is shown and hidden together with its parent object, so the state of the parent is
  // what is checked, here and below.
  EXPECT_FALSE(soldOut.price->GetTransform().Parent()->GetGameObject().ActiveSelf());
  EXPECT_EQ(soldOut.Desc->GetText(), "限购3次");
  int shownCells = 0;
  for (const auto& cell : soldOut.listGift) shownCells += cell->GetGameObject().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shownCells, 3) << "four reward cells, three drawn";
  GiftElement& unlimited = PackItem(window, 2001);
  EXPECT_FALSE(Shown(unlimited.Bought.Get()));
  EXPECT_TRUE(unlimited.price->GetTransform().Parent()->GetGameObject().ActiveSelf());
  EXPECT_EQ(unlimited.price->GetText(), "¥ 12");
  EXPECT_EQ(unlimited.Desc->GetText(), "每周可购买");
  // The third state of a pack: not marked as bought, yet without a price. It has to refuse taps
  // for a reason other than the bought mark.
  GiftElement& withdrawn = PackItem(window, 2003);
  EXPECT_FALSE(Shown(withdrawn.Bought.Get()));
  EXPECT_FALSE(withdrawn.price->GetTransform().Parent()->GetGameObject().ActiveSelf());

  // These taps come before the ones that order, so an empty request list proves that neither pack
  // sent anything.
  TapItem(soldOut);
  TapItem(withdrawn);
  EXPECT_TRUE(requests_.Types().empty()) << "sold out and withdrawn packs take no taps";
  // Two taps give two orders: the item does not wait for an answer to the first before it sends
  // another.
  TapItem(unlimited);
  TapItem(unlimited);
  ASSERT_EQ(requests_.Types(), (std::vector<std::string>{"CSChargeOrder", "CSChargeOrder"}));
  const auto order = requests_.Body<pb::CSChargeOrder>("CSChargeOrder");
  // The charge id and the shop id are separate numbers: shopid is the id of the pack, 2001, while
  // chargeid is 13. The call id equals the tab the pack was bought on.
  EXPECT_EQ(order.chargeid(), 13);
  EXPECT_EQ(order.shopid(), 2001);
  EXPECT_EQ(order.callid(), 3);

  // Once every other pack has a count, even 0, the tab goes.
  user_->dicChargePack = {{2001, 0}, {2002, 1}, {2003, 0}, {2004, 3}};
  // The event makes the open window read the record again. Pack 2000 still has no count, but it is
  // not one of the packs of this tab and so does not hold it open. With its tab gone, the window
  // falls back to tab 1.
  NotifierManager::Notify(UserInfoEvents::ChargePackage);
  EXPECT_FALSE(TabShown(window, 3));
  EXPECT_EQ(window.winType, 1);
}

TEST_F(RechargeWindowTest, AnOfferShowsItsDoubleBadgeUntilBoughtAndChannel2BuysThroughTheChooser) {
  // Offer 1 counts as bought and offer 2 does not, so the first two elements of the list show both
  // states side by side.
  user_->listChargeId = {1};
  RechargeWindow& window = Open();
  ASSERT_EQ(window.winType, 1);
  ASSERT_GE(window.listCharge.size(), 2u);
  RechargeElement& bought = *window.listCharge[0];
  RechargeElement& fresh = *window.listCharge[1];
  EXPECT_FALSE(Shown(bought.Discount.Get()));
  EXPECT_EQ(bought.Tips->GetText(), "");
  EXPECT_TRUE(Shown(fresh.Discount.Get()));
  EXPECT_EQ(fresh.Tips->GetText(), "购买获得300元宝");
  EXPECT_EQ(fresh.price->GetText(), "¥ 30");
  // Reads as an implication: if tab 3 is shown, tab 1 must be shown too. It also passes when tab 3
  // is hidden.
  EXPECT_FALSE(TabShown(window, 3) && !TabShown(window, 1));

  TapItem(fresh);
  ASSERT_EQ(requests_.Types(), std::vector<std::string>{"CSChargeOrder"});
  EXPECT_EQ(requests_.Body<pb::CSChargeOrder>("CSChargeOrder").shopid(), 2);
  // Changed after the element was drawn, so the choice between a direct order and the chooser has
  // to be made at the tap.
  sdk_->SetChannel(2);
  TapItem(fresh);
  EXPECT_EQ(requests_.Types().size(), 1u) << "channel 2 orders through the chooser";
  const auto chooser = OpensOf(WindowID::AndroidPayWindow);
  ASSERT_EQ(chooser.size(), 1u);
  // The chooser takes the call id first and the offer id second, both as int32_t; any_cast throws
  // if the window passed another integer type.
  EXPECT_EQ(std::any_cast<int32_t>(chooser[0].at(0)), 1);
  EXPECT_EQ(std::any_cast<int32_t>(chooser[0].at(1)), 2);

  // A charge success redraws: the offer bought loses its badge.
  user_->listChargeId = {1, 2};
  // The same element is read after the event, so the redraw is expected to update the elements in
  // place.
  NotifierManager::Notify(GameChargeEvents::ChargeSuccess);
  EXPECT_FALSE(Shown(fresh.Discount.Get()));
}

// The contact line's two numbers come from the configuration.
class ContactGroups {
 public:
  // The two numbers differ, so the text of the contact line tells which of them was used. Make
  // this object before opening the window, which reads the installed configuration.
  ContactGroups() {
    ClientConfig config;
    config.qqGroup = "111222333";
    config.androidQQGroup = "444555666";
    ClientConfig::Install(config);
  }
  // Installs a default configuration, not the one that was there before this object was made.
  ~ContactGroups() { ClientConfig::Install(ClientConfig{}); }
};

TEST_F(RechargeWindowTest, OnAndroidTheContactLineNamesTheAndroidGroupAndShowsOnlyForAnOrdinaryLogin) {
  const ContactGroups groups;
  GameStart& boot = engine::GameObject::Create("GameStart").AddComponent<GameStart>(ClientConfig{});
  // Just the platform name of this component matters here, so it is switched off before any frame
  // is stepped.
  boot.SetEnabled(false);
  boot.curPlatform = "Android";
  // The type is left at its default, which stands for an ordinary login. The pointer is kept
  // because the test later changes the type in the stored record through it.
  auto login = std::make_shared<LoginInfoData>();
  DataManager::AddOrUpdateSvrData(login);
  RechargeWindow& window = Open();
  ASSERT_TRUE(window.txtContact);
  EXPECT_EQ(window.txtContact->GetText(), "玩家QQ群：444555666");
  EXPECT_TRUE(Shown(&window.txtContact->GetGameObject()));

  login->type = 1;
  // The window is closed and opened again so that it decides anew whether to show the line; the
  // new login type is announced by no event.
  Manager().CloseWindow(WindowID::RechargeWindow);
  Open();
  EXPECT_FALSE(Shown(&window.txtContact->GetGameObject()));
}

TEST_F(RechargeWindowTest, ElsewhereTheContactLineKeepsThePlayersGroup) {
  // No GameStart is made here, so no platform is set to Android and the line takes qqGroup.
  const ContactGroups groups;
  RechargeWindow& window = Open();
  ASSERT_TRUE(window.txtContact);
  EXPECT_EQ(window.txtContact->GetText(), "玩家QQ群：111222333");
}

TEST_F(RechargeWindowTest, TheVipButtonsDotShowsWhileAReachedLevelsGiftWaits) {
  // At VIP level 2 with the gift of level 1 taken, the gift of level 2 still waits and the dot
  // shows. Once the list holds 1 and 2, nothing waits.
  user_->viplv = 2;
  user_->listVipGiftId = {1};
  RechargeWindow& window = Open();
  EXPECT_TRUE(Shown(window.vipRedPoint.Get()));
  user_->listVipGiftId = {1, 2};
  NotifierManager::Notify(GameChargeEvents::ChargeGift);
  EXPECT_FALSE(Shown(window.vipRedPoint.Get()));
  StepFrames();
  input_->TapAt(testsupport::CentreOf(window.btnVip->GetGameObject()));
  EXPECT_EQ(OpensOf(WindowID::VipWindow).size(), 1u);
  Manager().CloseWindow(WindowID::RechargeWindow);
  // The count covers the whole test, so it also shows that opening the recharge window did not
  // open the top bar.
  EXPECT_EQ(OpensOf(WindowID::MainTitleWindow).size(), 1u) << "closing brings the top bar back";
}

// The chooser from its own template.
class AndroidPayWindowTest : public testsupport::FeatureWindowTest {
 protected:
  AndroidPayWindowTest() : FeatureWindowTest(requests_) {
    RegisterEconomyClasses(engine_->Components());
    StandIn({WindowID::TipWindow});
    testsupport::LoadSampleTables({"chargeshop", "chargecard"});
  }
  // Passes the call id and the offer id in the order in which the recharge window hands them over.
  AndroidPayWindow& Open(int32_t callId, int32_t id) {
    auto* window = dynamic_cast<AndroidPayWindow*>(Manager().OpenWindow(WindowID::AndroidPayWindow, {callId, id}));
    if (!window) throw std::runtime_error("the chooser did not open");
    StepFrames();
    return *window;
  }
  // The path is relative to the chooser's own node. A failed ASSERT leaves just this helper, so
  // the test goes on with its next line after a missed tap.
  void Tap(const std::string& path) {
    StepFrames();
    ASSERT_TRUE(input_->Tap("UIRoot/UIWin/Dialog/p_AndroidPayWindow/" + path)) << path;
  }
  testsupport::RequestsByType requests_;
};

TEST_F(AndroidPayWindowTest, TheYearCardIsPaidByTheOneWalletChosenAndNoChoiceAsksForOne) {
  AndroidPayWindow& window = Open(4, 1002);
  EXPECT_EQ(window.buyVal->GetText(), "年卡");
  EXPECT_EQ(window.Cost->GetText(), "198元");
  Tap("Pay/Content/btnGrid/btnOk");
  EXPECT_EQ(Tips(), std::vector<std::string>{"请选择支付方式"});
  EXPECT_TRUE(requests_.Types().empty());

  Tap("Pay/Content/WX/Toggle");
  EXPECT_TRUE(window.wxPay->IsOn());
  Tap("Pay/Content/ZFB/Toggle");
  EXPECT_TRUE(window.zfbPay->IsOn());
  EXPECT_FALSE(window.wxPay->IsOn()) << "one on turns the other off";
  // The wallets are not a strict either-or choice: turning off the one chosen returns to the state
  // with none, which OK refuses.
  Tap("Pay/Content/ZFB/Toggle");
  EXPECT_FALSE(window.zfbPay->IsOn());
  EXPECT_FALSE(window.wxPay->IsOn()) << "turning one off changes nothing else";
  Tap("Pay/Content/ZFB/Toggle");
  Tap("Pay/Content/btnGrid/btnOk");
  // This one tap moves the choice from ZFB to WX, so the second OK sends the other type of order.
  // It can follow directly because paying leaves the chooser open.
  Tap("Pay/Content/WX/Toggle");
  Tap("Pay/Content/btnGrid/btnOk");
  ASSERT_EQ(requests_.Types(), (std::vector<std::string>{"CSChargeOrderAlipay", "CSChargeOrderWXpay"}));
  const auto alipay = requests_.Body<pb::CSChargeOrderAlipay>("CSChargeOrderAlipay");
  EXPECT_EQ(alipay.chargeid(), 22);
  EXPECT_EQ(alipay.shopid(), 1002);
  EXPECT_EQ(alipay.callid(), 4);
  EXPECT_TRUE(window.IsActive) << "the chooser stays open after paying";

  // Reopened for an offer the table lacks: nothing to name, nothing chosen.
  Manager().CloseWindow(WindowID::AndroidPayWindow);
  // WX was still on when the chooser closed, so both toggles being off shows that opening clears
  // the earlier choice.
  Open(1, 99);
  EXPECT_EQ(window.buyVal->GetText(), "");
  EXPECT_EQ(window.Cost->GetText(), "0元");
  EXPECT_FALSE(window.wxPay->IsOn());
  EXPECT_FALSE(window.zfbPay->IsOn());
}

}  // namespace
