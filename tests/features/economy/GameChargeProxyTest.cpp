#include "features/economy/GameChargeProxy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ClientConfig.h"
#include "app/EventNames.h"
#include "app/GameStart.h"
#include "app/ObserverToken.h"
#include "data/DataHelperTime.h"
#include "data/GlobalData.h"
#include "data/LogFileCapture.h"
#include "data/records/PendingPurchase.h"
#include "data/records/SettingsFolder.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ChargePackCsvData.h"
#include "engine/GameObject.h"
#include "features/economy/ChargeOffer.h"
#include "net/NetAPI.h"
#include "net/PurchaseReports.h"
#include "proto/client/Activity.pb.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "screens/SdkDouble.h"
#include "support/ArchiveFolder.h"
#include "support/RequestsByType.h"
#include "support/ScriptedMessages.h"
#include "support/StoreRows.h"

namespace {

namespace pb = com::halcyon::protomsg;
using Rows = std::vector<std::vector<int32_t>>;
using screens_testing::SdkDouble;

constexpr int64_t kRoleId = 100042;
constexpr int32_t kServerId = 7;

pb::SCChargeOrder Order(int32_t callId, int32_t shopId, int32_t chargeId = 0, const std::string& orderId = "SN-1") {
  pb::SCChargeOrder order;
  order.set_chargeid(chargeId);
  order.set_shopid(shopId);
  order.set_callid(callId);
  order.set_orderid(orderId);
  return order;
}

pb::ChargeCard Card(int32_t id, int64_t buyTime, int64_t receiveTime) {
  pb::ChargeCard card;
  card.set_id(id);
  card.set_buytime(buyTime);
  card.set_receivetime(receiveTime);
  return card;
}

// The listener behind the connection on a platform and channel of the SDK
// double, over the sample recharge tables, with a player on server 7; the
// windows, events and got-items popups in one journal.
class GameChargeProxyTest : public ::testing::Test {
 protected:
  GameChargeProxyTest() {
    GameSDK::SetBridge(sdk_);
    boot_ = &engine::GameObject::Create("GameStart").AddComponent<GameStart>(ClientConfig{});
    boot_->SetEnabled(false);
    for (const char* table : {"chargeshop", "chargepackage", "chargepackageIndefinite", "chargecard", "charge"}) {
      testsupport::ScriptedMessages::LoadSampleTable(table);
    }
    auto user = std::make_shared<UserInfoData>();
    user->userId = 42;
    user->userName = "buyer";
    user->roleId = kRoleId;
    DataManager::AddOrUpdateSvrData(user);
    GlobalData::SetServerId(kServerId);
    NetAPI::SetSender(&requests_);
    PurchaseReports::Clear();
    for (const char* event : {GameChargeEvents::ChargeSuccess, GameChargeEvents::ChargeGift, GameChargeEvents::BuyWing,
                              GameChargeEvents::CardDayReward, GameChargeEvents::CardUpdate, UserInfoEvents::ChargePackage}) {
      messages_.Watch(event);
    }
  }
  ~GameChargeProxyTest() override {
    NetAPI::SetSender(nullptr);
    PurchaseReports::Clear();
    GameSDK::SetBridge(nullptr);
  }

  void On(const std::string& platform, int32_t channel = 0) {
    boot_->curPlatform = platform;
    sdk_->SetChannel(channel);
    sdk_->ClearCalls();
    messages_.Calls().clear();
    requests_.sent.clear();
  }
  [[nodiscard]] static const UserInfoData& Player() { return *DataManager::Get<UserInfoData>(); }
  [[nodiscard]] std::vector<std::string> Calls() { return messages_.Calls(); }
  template <typename Reply>
  static void AddItem(Reply& reply, int32_t csvId, int64_t count) {
    pb::ItemView* view = reply.add_items();
    view->set_csvid(csvId);
    view->set_count(count);
  }

  testsupport::ScriptedMessages messages_{[](NetListenerRegistry& registry) { return GameChargeProxy::AddTo(registry); }};
  std::shared_ptr<SdkDouble> sdk_ = std::make_shared<SdkDouble>(0);
  GameStart* boot_ = nullptr;
  SettingsFolder settings_;
  testsupport::ArchiveFolder archive_{"charge-proxy"};
  testsupport::RequestsByType requests_;
};

TEST_F(GameChargeProxyTest, ListensToItsElevenMessagesInOrder) {
  GameChargeProxy listener;
  EXPECT_EQ(listener.ListNetMessageInterests(),
            (std::vector<int32_t>{615, 616, 601, 602, 603, 604, 606, 605, 751, 617, 607}));
}

TEST(ChargeRulesTest, ItemIdsOfPacksAndCardsCarryTheirCallId) {
  struct Case {
    int32_t callId;
    int32_t offerId;
    const char* itemId;
  };
  for (const Case& c : {Case{1, 6, "6"}, Case{2, 1003, "21003"}, Case{3, 2005, "32005"}, Case{4, 1002, "41002"}}) {
    EXPECT_EQ(ChargeRules::ItemIdText(c.callId, c.offerId), c.itemId) << c.callId << "/" << c.offerId;
  }
  for (const int32_t callId : {0, 1, 4, 5}) EXPECT_EQ(ChargeRules::IsOfferCall(callId), callId == 1 || callId == 4);
}

// On "Android" the order goes to the SDK's payment with the offer of the
// order's table: its item id, name, description and price, the server id,
// the order id and the role, in the SDK's own argument order.
TEST_F(GameChargeProxyTest, AnAndroidOrderPaysTheOfferOfItsTableThroughTheSdk) {
  testsupport::AddRow<ChargePackCsvData>("2005,15,限量礼包,每月一次,pack_5,98,100002|980,1,3");
  struct Case {
    int32_t channel;
    int32_t callId;
    int32_t shopId;
    std::string itemId;
    std::string name;
    std::string desc;
    float price;
  };
  const std::vector<Case> cases{
      {5, 1, 6, "6", "6480元宝", "购买获得6480元宝", 648.0f},
      {5, 3, 2005, "32005", "限量礼包", "每月一次", 98.0f},
      {8, 4, 1002, "41002", "年卡", "365天内每日领取150元宝", 198.0f},
      // Channels 6 and 7 name the store's product of the offer's charge row.
      {6, 1, 6, "6", "com.example.idle.gold6480", "购买获得6480元宝", 648.0f},
      {7, 4, 1001, "41001", "com.example.idle.monthcard", "30天内每日领取100元宝", 30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemId + " on channel " + std::to_string(c.channel));
    On("Android", c.channel);
    messages_.Deliver(pb::SC_CHARGE_ORDER, Order(c.callId, c.shopId, 99, "SN-" + c.itemId));
    const std::vector<SdkDouble::Call> calls = sdk_->Requests();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "native_sdk_pay");
    EXPECT_EQ(calls[0].args, (std::vector<SdkArg>{c.name, c.desc, c.price, c.itemId, std::string("7"),
                                                  "SN-" + c.itemId, int64_t{kRoleId}}));
    EXPECT_TRUE(requests_.sent.empty()) << "the client reports nothing before the payment answers";
  }
}

// An order naming no offer shows the tip with its call and shop ids; a
// call id outside 1 to 4 and, on channels 6 and 7, an offer without a store
// product are dropped without a word; nothing is paid either way.
TEST_F(GameChargeProxyTest, AnAndroidOrderWithoutItsOfferPaysNothing) {
  testsupport::AddRow<ChargePackCsvData>("2009,99,无商品,没有,pack_9,1,,0,3");
  struct Case {
    int32_t channel;
    pb::SCChargeOrder order;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases{
      {5, Order(1, 99), {"tip 类型1商品99不存在"}},
      {5, Order(3, 3001), {"tip 类型3商品3001不存在"}},
      {5, Order(5, 1), {}},
      {5, Order(0, 1), {}},
      {6, Order(3, 2009), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order.ShortDebugString());
    On("Android", c.channel);
    messages_.Deliver(pb::SC_CHARGE_ORDER, c.order);
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_TRUE(sdk_->Requests().empty());
  }
}

// "IOS" starts no purchase of its own and "PC" has no payment at all: its
// order only raises "ChargeOrder" with the charge and order ids, and
// nothing is sent or paid; an unset platform does nothing.
TEST_F(GameChargeProxyTest, OrdersOnTheOtherPlatformsPayNothingThemselves) {
  std::vector<std::pair<int32_t, std::string>> orders;
  ObserverToken token;
  NotifierManager::Reg<int32_t, std::string>(GameChargeEvents::ChargeOrder, token,
                                             [&](const std::string&, int32_t charge, const std::string& order) {
                                               orders.emplace_back(charge, order);
                                               return false;
                                             });
  On("PC");
  messages_.Deliver(pb::SC_CHARGE_ORDER, Order(1, 6, 6, "SN-PC"));
  EXPECT_EQ(orders, (std::vector<std::pair<int32_t, std::string>>{{6, "SN-PC"}}));
  EXPECT_TRUE(requests_.sent.empty());
  EXPECT_TRUE(sdk_->Requests().empty());
  EXPECT_TRUE(Calls().empty());

  On("IOS");
  messages_.Deliver(pb::SC_CHARGE_ORDER, Order(1, 6, 6, "SN-IOS"));
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSHeartbeat"}) << "a store product keeps the line alive";
  EXPECT_TRUE(sdk_->Requests().empty());
  EXPECT_EQ(orders.size(), 1u);

  On("");
  messages_.Deliver(pb::SC_CHARGE_ORDER, Order(1, 6, 6));
  EXPECT_TRUE(requests_.sent.empty());
  EXPECT_TRUE(Calls().empty());
}

// With the configuration's test store, a desktop order raises its event
// and is paid through the SDK's payment call as on the phone, with the
// offer's own name; on the phone the setting changes nothing.
TEST_F(GameChargeProxyTest, ADesktopOrderIsPaidThroughTheSdkOnlyWithTheTestStore) {
  ClientConfig config;
  config.testStore = true;
  ClientConfig::Install(config);
  int raised = 0;
  ObserverToken token;
  NotifierManager::Reg<int32_t, std::string>(GameChargeEvents::ChargeOrder, token,
                                             [&](const std::string&, int32_t, const std::string&) {
                                               ++raised;
                                               return false;
                                             });
  On("PC");
  messages_.Deliver(pb::SC_CHARGE_ORDER, Order(4, 1001, 21, "SN-PC"));
  EXPECT_EQ(raised, 1);
  const std::vector<SdkDouble::Call> calls = sdk_->Requests();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "native_sdk_pay");
  EXPECT_EQ(calls[0].args, (std::vector<SdkArg>{std::string("月卡"), std::string("30天内每日领取100元宝"), 30.0f,
                                                std::string("41001"), std::string("7"), std::string("SN-PC"),
                                                int64_t{kRoleId}}));
  EXPECT_TRUE(requests_.sent.empty()) << "the client reports nothing before the payment answers";

  On("IOS");
  messages_.Deliver(pb::SC_CHARGE_ORDER, Order(1, 6, 6, "SN-IOS"));
  EXPECT_TRUE(sdk_->Requests().empty());
  ClientConfig::Install(ClientConfig{});
}

// The confirmation lists a recharge offer once; packs and cards change
// the list not at all; a charge id of 0 leaves the record unstored. The
// rewards show (also none), then "ChargeSuccess", then the overlay goes.
TEST_F(GameChargeProxyTest, AConfirmationListsRechargeOffersOnceThenShowsItsRewards) {
  struct Case {
    int32_t callId;
    int32_t chargeId;
    std::vector<int32_t> listed;
    bool stored;
  };
  const std::vector<Case> cases{
      {1, 3, {3}, true},    {1, 3, {3}, true},    {1, 5, {3, 5}, true},
      {2, 11, {3, 5}, true}, {3, 13, {3, 5}, true}, {4, 21, {3, 5}, true}, {1, 0, {3, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("call " + std::to_string(c.callId) + " charge " + std::to_string(c.chargeId));
    On("Android", 5);
    const UserInfoData* before = &Player();
    pb::SCChargeSuccess reply;
    reply.set_orderid("SN-1");
    reply.set_chargeid(c.chargeId);
    reply.set_callid(c.callId);
    if (c.callId == 1) AddItem(reply, 100002, 60);
    messages_.Deliver(pb::SC_CHARGE_SUCCESS, reply);
    EXPECT_EQ(Player().listChargeId, c.listed);
    EXPECT_EQ(&Player() != before, c.stored);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"getProp", "event ChargeSuccess", "close 50"}));
    const Rows shown = c.callId == 1 ? Rows{{100002, 60, 0}} : Rows{};
    EXPECT_EQ(messages_.Windows().rewardRows.back(), shown);
  }
}

// Whatever the platform, a confirmation ends the record that names its
// order and only that one.
TEST_F(GameChargeProxyTest, AConfirmationRemovesThePendingRecordOfItsOrderOnEveryPlatform) {
  for (const char* platform : {"Android", "IOS", "PC"}) {
    SCOPED_TRACE(platform);
    On(platform, 6);
    ASSERT_TRUE(PendingPurchase::Keep("hw,SN-A,hw,com.example.idle.gold60,receipt-a"));
    ASSERT_TRUE(PendingPurchase::Keep("apple,SN-B,sku,TX-B,receipt-b"));
    NetAPI::ChargeSuccess("receipt-a", "SN-A", "com.example.idle.gold60");
    pb::SCChargeSuccess reply;
    reply.set_orderid("SN-A");
    messages_.Deliver(pb::SC_CHARGE_SUCCESS, reply);
    const std::vector<PendingPurchase> left = PendingPurchase::ReadStored();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].orderId, "SN-B");
    EXPECT_EQ(PurchaseReports::Waiting(), 0u) << "its report is answered";
    EXPECT_TRUE(PendingPurchase::RemoveOrder("SN-B"));
  }
}

TEST_F(GameChargeProxyTest, AVipGiftIsListedAndAWingShownEachWithItsRewardsFirst) {
  On("Android", 5);
  pb::SCVipGift gift;
  gift.set_vipgiftid(2);
  AddItem(gift, 100002, 100);
  messages_.Deliver(pb::SC_VIP_GIFT, gift);
  messages_.Deliver(pb::SC_VIP_GIFT, gift);
  EXPECT_EQ(Player().listVipGiftId, (std::vector<int32_t>{2, 2})) << "the server decides what may be claimed";
  messages_.Deliver(pb::SC_CHARGE_BUY_WING, pb::SCChargeBuyWing());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"getProp", "event ChargeGift", "getProp", "event ChargeGift", "getProp",
                                               "event BuyWing"}));
  EXPECT_EQ(messages_.Windows().rewardRows, (std::vector<Rows>{{{100002, 100, 0}}, {{100002, 100, 0}}, {}}));
}

// The wallets' order bodies go to their SDK call unchanged under the busy
// overlay, and never into the log.
TEST_F(GameChargeProxyTest, WalletOrdersGoToTheirWalletUnderTheOverlayAndStayOutOfTheLog) {
  const LogFileCapture log;
  On("Android", 2);
  pb::SCChargeOrderAlipay alipay;
  alipay.set_body("app_id=1&sign=alipay-secret");
  messages_.Deliver(pb::SC_CHARGE_ORDER_ALIPAY, alipay);
  pb::SCChargeOrderWXpay wechat;
  wechat.set_body("prepay=wx-secret");
  messages_.Deliver(pb::SC_CHARGE_ORDER_WXPAY, wechat);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"open 50", "open 50"}));
  const std::vector<SdkDouble::Call> calls = sdk_->Requests();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "native_sdk_alipay");
  EXPECT_EQ(calls[0].args, std::vector<SdkArg>{std::string("app_id=1&sign=alipay-secret")});
  EXPECT_EQ(calls[1].method, "native_sdk_wxpay");
  EXPECT_EQ(calls[1].args, std::vector<SdkArg>{std::string("prepay=wx-secret")});
  EXPECT_FALSE(log.Contains("alipay-secret"));
  EXPECT_FALSE(log.Contains("wx-secret"));
}

// The server's count replaces the held one, in the one map both pushes
// write; every push stores the record and raises "ChargePackage".
TEST_F(GameChargeProxyTest, PackCountsAreSetNotAdded) {
  On("Android", 5);
  pb::SCChargeBuyGift first;
  first.mutable_gift()->set_id(1001);
  first.mutable_gift()->set_buynum(5);
  messages_.Deliver(pb::SC_CHARGE_BUY_GIFT, first);
  first.mutable_gift()->set_buynum(2);
  messages_.Deliver(pb::SC_CHARGE_BUY_GIFT, first);
  pb::SCChargeBuyGiftIndefinite weekly;
  weekly.mutable_gift()->set_id(2001);
  weekly.mutable_gift()->set_buynum(1);
  messages_.Deliver(pb::SC_CHARGE_BUY_GIFT_INDEFINITE, weekly);
  EXPECT_EQ(Player().dicChargePack, (std::map<int32_t, int32_t>{{1001, 2}, {2001, 1}}));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"event ChargePackage", "event ChargePackage", "event ChargePackage"}));
}

// A card push or reward sets the dates of card 1001 or 1002 from the
// server's stamps, seconds or milliseconds alike; any other card id changes
// no card but still stores the record and raises the event.
TEST_F(GameChargeProxyTest, CardsTakeTheirDatesAndOtherCardIdsChangeNone) {
  On("Android", 5);
  constexpr int64_t kBought = 1700000000;
  constexpr int64_t kTaken = 1700086400;
  pb::SCChargeBuyCard month;
  *month.mutable_card() = Card(1001, kBought, kTaken);
  messages_.Deliver(pb::SC_CHARGE_BUY_CARD, month);
  EXPECT_EQ(Player().MonthCard.first, DataHelper::TransTimeSpanToDateTime(kBought));
  EXPECT_EQ(Player().MonthCard.second, DataHelper::TransTimeSpanToDateTime(kTaken));

  pb::SCChargeCardReceive year;
  *year.mutable_card() = Card(1002, kBought * 1000, kTaken * 1000);
  AddItem(year, 100002, 150);
  messages_.Deliver(pb::SC_CHARGE_CARD_RECEIVE, year);
  EXPECT_EQ(Player().YearCard.first, DataHelper::TransTimeSpanToDateTime(kBought));

  const UserInfoData::CardDates monthBefore = Player().MonthCard;
  const UserInfoData::CardDates yearBefore = Player().YearCard;
  for (const int32_t id : {0, 1003}) {
    const UserInfoData* before = &Player();
    pb::SCChargeBuyCard other;
    *other.mutable_card() = Card(id, 1, 2);
    messages_.Deliver(pb::SC_CHARGE_BUY_CARD, other);
    pb::SCChargeCardReceive otherReward;
    *otherReward.mutable_card() = Card(id, 1, 2);
    messages_.Deliver(pb::SC_CHARGE_CARD_RECEIVE, otherReward);
    EXPECT_NE(&Player(), before) << "stored again";
  }
  EXPECT_EQ(Player().MonthCard, monthBefore);
  EXPECT_EQ(Player().YearCard, yearBefore);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"event CardUpdate", "getProp", "event CardDayReward", "event CardUpdate",
                                               "getProp", "event CardDayReward", "event CardUpdate", "getProp",
                                               "event CardDayReward"}));
  EXPECT_EQ(messages_.Windows().rewardRows.front(), (Rows{{100002, 150, 0}}));
}

// The basin raises its win and stores nothing; a body that does not parse
// changes and raises nothing, whatever the message.
TEST_F(GameChargeProxyTest, TheBasinRaisesItsWinAndUnreadableBodiesDoNothing) {
  On("Android", 5);
  std::vector<int32_t> wins;
  ObserverToken token;
  NotifierManager::Reg<int32_t>(GameChargeEvents::ActivityBasin, token, [&](const std::string&, int32_t gold) {
    wins.push_back(gold);
    return false;
  });
  const UserInfoData* before = &Player();
  pb::SCActivityBasin basin;
  basin.set_gold(345);
  messages_.Deliver(pb::SC_ACTIVITY_BASIN, basin);
  EXPECT_EQ(wins, std::vector<int32_t>{345});
  EXPECT_EQ(&Player(), before);

  const uint8_t garbage[] = {0xff, 0xff, 0xff};
  for (const int32_t id : {601, 602, 603, 604, 605, 606, 607, 615, 616, 617, 751}) messages_.DeliverBytes(id, garbage);
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(sdk_->Requests().empty());
  EXPECT_EQ(&Player(), before);
  EXPECT_EQ(wins.size(), 1u);
}

}  // namespace
