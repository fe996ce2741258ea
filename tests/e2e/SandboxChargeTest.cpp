#include <httplib.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "GameHandlerAreas.h"
#include "GameServerFixture.h"
#include "RoleBook.h"
#include "SandboxServer.h"
#include "StoreReceipt.h"
#include "StoreSecret.h"
#include "TestStore.h"
#include "platform/Json.h"
#include "proto/client/Activity.pb.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Login.pb.h"
#include "proto/client/MessageType.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using testsupport::kGold;

class SandboxChargeTest : public GameServerFixture {
 protected:
  // Orders the offer (its charge id is its product id in the sample
  // tables) and returns the order id.
  std::string Order(int32_t chargeId, int32_t shopId, int32_t callId, GameClientProbe* probe = nullptr) {
    GameClientProbe& client = probe ? *probe : *probe_;
    pb::CSChargeOrder order;
    order.set_chargeid(chargeId);
    order.set_shopid(shopId);
    order.set_callid(callId);
    EXPECT_TRUE(client.Send(pb::CS_CHARGE_ORDER, order));
    const auto reply = client.Expect<pb::SCChargeOrder>(pb::SC_CHARGE_ORDER);
    EXPECT_TRUE(reply);
    if (!reply) return {};
    EXPECT_EQ(reply->chargeid(), chargeId);
    EXPECT_EQ(reply->shopid(), shopId);
    EXPECT_EQ(reply->callid(), callId);
    return reply->orderid();
  }
  // The test store's answer to a payment, over its HTTP endpoint.
  nlohmann::ordered_json PayAtStore(const httplib::Params& form) {
    httplib::Client client("127.0.0.1", server_->AccountPort());
    const auto reply = client.Post(sandbox::TestStore::kPayPath, form);
    EXPECT_TRUE(reply);
    if (!reply) return {};
    EXPECT_EQ(reply->status, 200);
    auto json = platform::ParseJson(reply->body);
    EXPECT_TRUE(json);
    return json ? json.Value() : nlohmann::ordered_json();
  }
  // The store's receipt for the order, paid as the client's payment call
  // names it.
  std::string Receipt(const std::string& orderId, const std::string& item, int32_t price,
                      int32_t userId = kUserId) {
    const auto role = server_->Roles().Find(userId);
    EXPECT_TRUE(role);
    const nlohmann::ordered_json answer = PayAtStore({{"order", orderId},
                                                      {"item", item},
                                                      {"price", std::to_string(price)},
                                                      {"role", std::to_string(role ? role->roleId : 0)}});
    EXPECT_EQ(answer.value("ret", -1), 0);
    return answer.value("receipt", "");
  }
  void Report(const std::string& orderId, const std::string& receipt, GameClientProbe* probe = nullptr) {
    pb::CSChargeSuccess report;
    report.set_orderid(orderId);
    report.set_receipt(receipt);
    report.set_transactionid("tx");
    ASSERT_TRUE((probe ? *probe : *probe_).Send(pb::CS_CHARGE_SUCCESS, report));
  }
  // Pays the order at the store and reports it.
  void Buy(const std::string& orderId, const std::string& item, int32_t price) {
    Report(orderId, Receipt(orderId, item, price));
  }
  void ExpectCode(int32_t code) {
    const auto reply = probe_->Expect<pb::SCHumanTextCode>(pb::SC_HUMAN_TEXT_CODE);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->id(), code);
  }
  int64_t Held(int32_t csvId) const {
    for (const pb::ItemPB& item : detail_.items()) {
      if (item.csvid() == csvId) return item.count();
    }
    return 0;
  }
};

// A receipt holds what the store was paid for under its signature: only
// the secret that signed it reads it back, and a changed character in
// either part, or another text, is no receipt.
TEST(StoreReceiptTest, OnlyItsOwnSecretReadsAnUnchangedReceipt) {
  const std::string secret(sandbox::StoreReceipt::kMinSecretBytes, 's');
  const sandbox::StoreReceiptFacts facts{"SBX7-1", 7, "41001", 30, 1'700'000'000};
  const std::string receipt = sandbox::StoreReceipt::Sign(secret, facts);
  EXPECT_EQ(receipt.find_first_of(", \r\n"), std::string::npos) << "a receipt travels in a purchase record";
  EXPECT_EQ(sandbox::StoreReceipt::Verify(secret, receipt), facts);

  const std::size_t dot = receipt.find('.');
  ASSERT_NE(dot, std::string::npos);
  std::string payloadChanged = receipt;
  payloadChanged[dot / 2] = payloadChanged[dot / 2] == 'A' ? 'B' : 'A';
  std::string macChanged = receipt;
  macChanged[dot + 3] = macChanged[dot + 3] == 'A' ? 'B' : 'A';
  const std::string otherSecret(sandbox::StoreReceipt::kMinSecretBytes, 't');
  for (const auto& [name, forged, key] : {
           std::tuple{"another secret", receipt, otherSecret},
           std::tuple{"a changed payload", payloadChanged, secret},
           std::tuple{"a changed signature", macChanged, secret},
           std::tuple{"the payload alone", receipt.substr(0, dot), secret},
           std::tuple{"a shortened signature", receipt.substr(0, receipt.size() - 1), secret},
           std::tuple{"nothing", std::string(), secret},
           std::tuple{"too long", receipt + std::string(sandbox::StoreReceipt::kMaxReceipt, 'A'), secret},
       }) {
    EXPECT_FALSE(sandbox::StoreReceipt::Verify(key, forged)) << name;
  }
}

// The store secret is a setting of the local servers: made once, readable
// by its owner only, read back the same at the next start; a short one is
// refused, by the file and by the servers.
TEST_F(SandboxChargeTest, TheStoreSecretIsMadeOwnerOnlyOnceAndAShortOneIsRefused) {
  const std::filesystem::path file = folder_ / "sandbox" / "store-secret";
  const auto made = sandbox::LoadOrMakeStoreSecret(file);
  ASSERT_TRUE(made) << made.Error();
  EXPECT_GE(made.Value().size(), sandbox::StoreReceipt::kMinSecretBytes);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const auto again = sandbox::LoadOrMakeStoreSecret(file);
  ASSERT_TRUE(again);
  EXPECT_EQ(again.Value(), made.Value());

  const std::string shortSecret(sandbox::StoreReceipt::kMinSecretBytes - 1, 's');
  std::ofstream(file, std::ios::trunc) << shortSecret << "\n";
  EXPECT_FALSE(sandbox::LoadOrMakeStoreSecret(file));
  auto options = sandbox::SandboxOptions::FromConfig(config_);
  ASSERT_TRUE(options);
  options.Value().accountPort = options.Value().resourcePort = options.Value().gamePort = 0;
  options.Value().resourceFolder = std::string(CLIENT_BINARY_DIR) + "/data/raw";
  options.Value().accountDatabase = folder_ / "second.sqlite";
  options.Value().storeSecret = shortSecret;
  sandbox::SandboxServer second(std::move(options).Value());
  const platform::Status started = second.Start();
  EXPECT_FALSE(started);
  EXPECT_NE(started.Error().find("store secret"), std::string::npos) << started.Error();
}

// Only an order of this role, reported with the store's receipt for that
// very payment, is confirmed, and only once. A receipt the store did not
// sign, or one for another order, role, price or item, is refused with the
// order check's code, an unknown order with its own, and a replay of a
// receipt already used with the code of an order handled. The first
// purchase of a doubled recharge offer gives twice its ingots.
TEST_F(SandboxChargeTest, AnOrderIsConfirmedOnceAndOnlyWithTheStoresReceiptForIt) {
  Enter();
  const int64_t gold = Held(kGold);
  const std::string orderId = Order(1, 1, 1);
  ASSERT_FALSE(orderId.empty());
  const std::string otherOrder = Order(1, 1, 1);
  const int64_t roleId = server_->Roles().Find(kUserId)->roleId;
  const std::string forgedSecret(sandbox::StoreReceipt::kMinSecretBytes, 'x');
  struct Refused {
    const char* name;
    std::string orderId;
    std::string receipt;
    int32_t code;
  };
  for (const Refused& c : {
           Refused{"no receipt", orderId, "", sandbox::kOrderCheckFailed},
           Refused{"a receipt of its own making", orderId, "receipt", sandbox::kOrderCheckFailed},
           Refused{"a forged signature", orderId,
                   sandbox::StoreReceipt::Sign(forgedSecret, {orderId, roleId, "1", 6, 0}), sandbox::kOrderCheckFailed},
           Refused{"another order's receipt", orderId, Receipt(otherOrder, "1", 6), sandbox::kOrderCheckFailed},
           Refused{"a receipt of too low a price", orderId, Receipt(orderId, "1", 1), sandbox::kOrderCheckFailed},
           Refused{"a receipt of too high a price", orderId, Receipt(orderId, "1", 7), sandbox::kOrderCheckFailed},
           Refused{"a receipt of another item", orderId, Receipt(orderId, "2", 6), sandbox::kOrderCheckFailed},
           Refused{"a receipt naming another role", orderId,
                   server_->Store().Receipt({orderId, roleId + 1, "1", 6, 0}), sandbox::kOrderCheckFailed},
           Refused{"an order never made", "SBX-unknown", Receipt("SBX-unknown", "1", 6), sandbox::kUnknownOrder},
       }) {
    SCOPED_TRACE(c.name);
    Report(c.orderId, c.receipt);
    ExpectCode(c.code);
  }
  EXPECT_TRUE(ServerLogged("(a receipt the test store did not sign)"));

  const std::string receipt = Receipt(orderId, "1", 6);
  Report(orderId, receipt);
  EXPECT_EQ(ExpectStacks(), (std::map<int32_t, int64_t>{{kGold, gold + 120}}));
  EXPECT_EQ(ExpectProps(), (std::map<int, int64_t>{{pb::GOLD, gold + 120}}));
  EXPECT_EQ(ExpectProps(), (std::map<int, int64_t>{{pb::VIP_EXP, 60}, {pb::VIP_LEVEL, 0}}));
  const auto confirmed = probe_->Expect<pb::SCChargeSuccess>(pb::SC_CHARGE_SUCCESS);
  ASSERT_TRUE(confirmed);
  EXPECT_EQ(confirmed->orderid(), orderId);
  EXPECT_EQ(confirmed->chargeid(), 1);
  EXPECT_EQ(confirmed->callid(), 1);
  ASSERT_EQ(confirmed->items_size(), 1);
  EXPECT_EQ(confirmed->items(0).count(), 120);
  Report(orderId, receipt);
  ExpectCode(sandbox::kOrderHandled);
  Report(otherOrder, receipt);
  ExpectCode(sandbox::kOrderCheckFailed);

  // The second purchase is not doubled and reaches VIP 1.
  Buy(otherOrder, "1", 6);
  EXPECT_EQ(ExpectStacks(), (std::map<int32_t, int64_t>{{kGold, gold + 180}}));
  ExpectProps();
  EXPECT_EQ(ExpectProps(), (std::map<int, int64_t>{{pb::VIP_EXP, 120}, {pb::VIP_LEVEL, 1}}));
  ASSERT_TRUE(probe_->Expect<pb::SCChargeSuccess>(pb::SC_CHARGE_SUCCESS));

  // An order whose charge id is not its offer's product is refused.
  pb::CSChargeOrder wrong;
  wrong.set_chargeid(2);
  wrong.set_shopid(1);
  wrong.set_callid(1);
  ASSERT_TRUE(probe_->Send(pb::CS_CHARGE_ORDER, wrong));
  ExpectPlainFailure();
}

// Another role's order, paid at the store and reported by this role, is
// no order of this role; its owner confirms it afterwards.
TEST_F(SandboxChargeTest, AnotherRolesOrderIsRefusedAndStaysItsOwners) {
  constexpr int32_t kOtherUser = 8;
  GameClientProbe other(server_->GamePort(), config_.bodyKey);
  ASSERT_TRUE(other.Connected());
  const auto token = server_->Sessions().Open(kOtherUser);
  ASSERT_TRUE(token);
  pb::CSEnterGame enter;
  enter.set_userid(kOtherUser);
  enter.set_token(*token);
  enter.set_serveruid(1);
  enter.set_combineid(1);
  ASSERT_TRUE(other.Send(pb::CS_ENTER_GAME, enter));
  ASSERT_TRUE(other.Expect<pb::SCEnterGameSuccess>(pb::SC_ENTER_GAME_SUCCESS));
  ASSERT_TRUE(other.Expect<pb::SCHumanDetailInfo>(pb::SC_HUMAN_DETAIL_INFO));
  Enter();

  const std::string theirs = Order(1, 1, 1, &other);
  const std::string receipt = Receipt(theirs, "1", 6, kOtherUser);
  Report(theirs, receipt);
  ExpectCode(sandbox::kUnknownOrder);
  EXPECT_TRUE(ServerLogged("(no order of this role)"));

  Report(theirs, receipt, &other);
  // Its rewards, its VIP experience, then the confirmation.
  ASSERT_TRUE(other.Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE));
  ASSERT_TRUE(other.Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE));
  ASSERT_TRUE(other.Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE));
  ASSERT_TRUE(other.Expect<pb::SCChargeSuccess>(pb::SC_CHARGE_SUCCESS));
  EXPECT_TRUE(server_->Roles().Find(kOtherUser)->charge.orders.at(theirs).confirmed);
}

// The store pays only a payment that names its order, item, price and role.
TEST_F(SandboxChargeTest, TheStoreRefusesAPaymentWithoutItsValues) {
  const httplib::Params whole{{"order", "SBX1-1"}, {"item", "1"}, {"price", "6"}, {"role", "5"}};
  EXPECT_EQ(PayAtStore(whole).value("ret", -1), 0);
  for (const char* field : {"order", "item", "price", "role"}) {
    httplib::Params missing = whole;
    missing.erase(field);
    EXPECT_EQ(PayAtStore(missing).value("ret", -1), 1) << field;
  }
  using Field = std::pair<std::string, std::string>;
  for (const auto& [field, value] : {Field{"price", "0"}, Field{"price", "6.5"}, Field{"role", "-5"},
                                     Field{"order", "SBX,1"}, Field{"item", std::string(17, '1')}}) {
    httplib::Params bad = whole;
    bad.erase(field);
    bad.emplace(field, value);
    const nlohmann::ordered_json answer = PayAtStore(bad);
    EXPECT_EQ(answer.value("ret", -1), 1) << field << "=" << value;
    EXPECT_FALSE(answer.value("error", "").empty());
  }
}

// Packs and cards send their new state as pushes before the confirmation;
// a running card gives its reward once a day, a VIP level reached its gift
// once, the basin its seven stakes; the next snapshot holds all of it.
TEST_F(SandboxChargeTest, PurchasesLeadToPacksCardsGiftsAndTheBasinAndOutliveAReconnect) {
  Enter();
  Buy(Order(11, 1001, 2), "21001", 6);
  ExpectStacks();
  ExpectProps();
  // The pack's piece of equipment joins the role's pieces.
  const auto piece = probe_->Expect<pb::SCEquipUpdate>(pb::SC_EQUIP_UPDATE);
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece->equip_size(), 1);
  ExpectProps();
  const auto pack = probe_->Expect<pb::SCChargeBuyGift>(pb::SC_CHARGE_BUY_GIFT);
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->gift().id(), 1001);
  EXPECT_EQ(pack->gift().buynum(), 1);
  ASSERT_TRUE(probe_->Expect<pb::SCChargeSuccess>(pb::SC_CHARGE_SUCCESS));

  Buy(Order(21, 1001, 4), "41001", 30);
  ExpectStacks();
  ExpectProps();
  EXPECT_EQ(ExpectProps()[pb::VIP_LEVEL], 1) << "36 yuan so far";
  const auto card = probe_->Expect<pb::SCChargeBuyCard>(pb::SC_CHARGE_BUY_CARD);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->card().id(), 1001);
  EXPECT_GT(card->card().buytime(), 0);
  ASSERT_TRUE(probe_->Expect<pb::SCChargeSuccess>(pb::SC_CHARGE_SUCCESS));

  pb::CSChargeCardReceive receive;
  receive.set_shopid(1001);
  ASSERT_TRUE(probe_->Send(pb::CS_CHARGE_CARD_RECEIVE, receive));
  ExpectStacks();
  ExpectProps();
  const auto reward = probe_->Expect<pb::SCChargeCardReceive>(pb::SC_CHARGE_CARD_RECEIVE);
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->card().id(), 1001);
  EXPECT_GT(reward->card().receivetime(), 0);
  ASSERT_EQ(reward->items_size(), 1);
  EXPECT_EQ(reward->items(0).count(), 100);
  ASSERT_TRUE(probe_->Send(pb::CS_CHARGE_CARD_RECEIVE, receive));
  ExpectPlainFailure();

  pb::CSVipGift gift;
  gift.set_vipgiftid(1);
  ASSERT_TRUE(probe_->Send(pb::CS_VIP_GIFT, gift));
  ExpectStacks();
  ExpectProps();
  const auto claimed = probe_->Expect<pb::SCVipGift>(pb::SC_VIP_GIFT);
  ASSERT_TRUE(claimed);
  EXPECT_EQ(claimed->vipgiftid(), 1);
  EXPECT_EQ(claimed->items_size(), 2);
  ASSERT_TRUE(probe_->Send(pb::CS_VIP_GIFT, gift));
  ExpectPlainFailure();
  gift.set_vipgiftid(2);
  ASSERT_TRUE(probe_->Send(pb::CS_VIP_GIFT, gift));
  ExpectPlainFailure();

  for (int use = 1; use <= 7; ++use) {
    SCOPED_TRACE(use);
    ASSERT_TRUE(probe_->Send(pb::CS_ACTIVITY_BASIN, pb::CSActivityBasin()));
    ExpectStacks();
    ExpectProps();
    EXPECT_EQ(ExpectProps()[pb::BASIN_NUM], use);
    const auto won = probe_->Expect<pb::SCActivityBasin>(pb::SC_ACTIVITY_BASIN);
    ASSERT_TRUE(won);
    EXPECT_GT(won->gold(), 0);
  }
  ASSERT_TRUE(probe_->Send(pb::CS_ACTIVITY_BASIN, pb::CSActivityBasin()));
  ExpectPlainFailure();

  Enter();
  EXPECT_EQ(detail_.chargegifts_size(), 1);
  ASSERT_EQ(detail_.cards_size(), 1);
  EXPECT_GT(detail_.cards(0).receivetime(), 0);
  EXPECT_EQ(detail_.vipgiftids_size(), 1);
  std::map<int, int64_t> props;
  for (const pb::HumanPropLongPB& prop : detail_.longprops()) props[prop.type()] = prop.value();
  EXPECT_EQ(props[pb::VIP_LEVEL], 1);
  EXPECT_EQ(props[pb::VIP_EXP], 360);
  EXPECT_EQ(props[pb::BASIN_NUM], 7);
}

}  // namespace
}  // namespace e2e
