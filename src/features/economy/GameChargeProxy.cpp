/*
 * Handles the server's purchase messages: a handler parses its body, edits the player record where
 * the message concerns it, shows rewards and raises an event for the windows. A store or SDK
 * purchase takes two messages: the order reply starts the platform's payment, and the success
 * reply, carrying the order id, settles it. An edited record comes from PlayerRecord::EditFor and
 * goes back through PlayerRecord::Store, which has to happen before the event so that observers
 * read the new state.
 */
#include "features/economy/GameChargeProxy.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "app/EventNames.h"
#include "app/IWindowManager.h"
#include "app/NotifierManager.h"
#include "app/TextFormat.h"
#include "data/DataHelperRewards.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/RecordKey.h"
#include "data/records/PendingPurchase.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ChargeCsvData.h"
#include "features/economy/ChargeOffer.h"
#include "net/NetListenerRegistry.h"
#include "net/NetPackage.h"
#include "net/PurchaseReports.h"
#include "net/listeners/PlayerRecord.h"
#include "net/listeners/ProxyMessage.h"
#include "proto/client/Activity.pb.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/MessageType.pb.h"
#include "screens/GameSDK.h"

namespace pb = com::halcyon::protomsg;

namespace {

// Opened before a wallet payment starts and closed by OnChargeSuccess.
constexpr int32_t kConnectServerWindow = 50;

std::string ServerIdText() { return std::to_string(GlobalData::GetServerId()); }

}  // namespace

bool GameChargeProxy::AddTo(NetListenerRegistry& registry) {
  return registry.Add(kListenerName, [](NetManager&) { return std::make_unique<GameChargeProxy>(); });
}

std::span<const GameChargeProxy::Route> GameChargeProxy::Routes() {
  // Static storage keeps the table alive behind the returned span.
  static constexpr Route kRoutes[] = {
      {pb::SC_CHARGE_BUY_GIFT, &GameChargeProxy::OnBuyGift},
      {pb::SC_CHARGE_BUY_GIFT_INDEFINITE, &GameChargeProxy::OnBuyGiftIndefinite},
      {pb::SC_CHARGE_ORDER, &GameChargeProxy::OnChargeOrder},
      {pb::SC_CHARGE_SUCCESS, &GameChargeProxy::OnChargeSuccess},
      {pb::SC_VIP_GIFT, &GameChargeProxy::OnVipGift},
      {pb::SC_CHARGE_BUY_WING, &GameChargeProxy::OnBuyWing},
      {pb::SC_CHARGE_ORDER_WXPAY, &GameChargeProxy::OnWXPayOrder},
      {pb::SC_CHARGE_ORDER_ALIPAY, &GameChargeProxy::OnAlipayOrder},
      {pb::SC_ACTIVITY_BASIN, &GameChargeProxy::OnBasin},
      {pb::SC_CHARGE_BUY_CARD, &GameChargeProxy::OnBuyCard},
      {pb::SC_CHARGE_CARD_RECEIVE, &GameChargeProxy::OnCardReceive},
  };
  return kRoutes;
}

void GameChargeProxy::OnChargeOrder(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCChargeOrder>(package, kListenerName);
  if (!reply) return;
  // A platform name other than the three below starts no payment and raises no event.
  const std::string platform = GameSDK::CurPlatform();
  if (platform == "IOS") {
    GameSDK::IOSIAP_Pay(reply->chargeid(), reply->orderid(), ServerIdText());
  } else if (platform == "PC") {
    NotifierManager::Notify<int32_t, std::string>(GameChargeEvents::ChargeOrder, reply->chargeid(), reply->orderid());
    // Without the test store there is no payment provider here: nothing is
    // paid, so nothing is reported or confirmed, and the event is all. With
    // it the order takes the phone's road.
    if (GameSDK::UsesTestStore()) PayThroughSdk(*reply, package.MsgID);
  } else if (platform == "Android") {
    PayThroughSdk(*reply, package.MsgID);
  }
}

void GameChargeProxy::PayThroughSdk(const pb::SCChargeOrder& reply, int32_t msgId) {
  const int32_t callId = reply.callid();
  // The checks run before the SDK call, so each failure ends without payment. An unknown call id
  // is only logged, while an offer the tables lack is told to the player: shop id 7 under call id
  // 2 would read "类型2商品7不存在".
  if (!ChargeRules::IsOfferCall(callId)) {
    ProxyMessage::LogSkipped(kListenerName, msgId, "call id " + std::to_string(callId) + " names no offer table");
    return;
  }
  const std::optional<ChargeOffer> offer = ChargeOffer::Find(callId, reply.shopid());
  if (!offer) {
    WindowService().ShowTips(TextFormat::Format(kMissingOfferText, {std::to_string(callId), std::to_string(reply.shopid())}));
    return;
  }
  std::string name = offer->Name;
  // Some channels take the store's product id in place of the offer's name. offer->productId is
  // the integer key of the charge table row, while product->productId is the text handed to the
  // SDK.
  if (ChargeRules::NamesStoreProduct(GameSDK::ChannalId())) {
    const ChargeCsvData* product = DataManager::Get<ChargeCsvData>(RecordKey::Int(offer->productId));
    if (!product) {
      ProxyMessage::LogSkipped(kListenerName, msgId,
                               "no store product " + std::to_string(offer->productId) + ": nothing is paid");
      return;
    }
    name = product->productId;
  }
  // The SDK call carries the player's role id, so without a player record no payment starts.
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) return PlayerRecord::LogMissing(kListenerName, msgId);
  GameSDK::AndroidSdkPay(ChargeRules::ItemIdText(callId, offer->Id), name, offer->Desc,
                         static_cast<float>(offer->Price), ServerIdText(), reply.orderid(), user->roleId);
}

void GameChargeProxy::OnChargeSuccess(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCChargeSuccess>(package, kListenerName);
  if (!reply) return;
  // On every platform: the purchase reported from the record is settled.
  PurchaseReports::Answered(reply->orderid());
  // Done before the player record is looked up, so the order stops being pending even when that
  // record is missing.
  static_cast<void>(PendingPurchase::RemoveOrder(reply->orderid()));
  if (reply->chargeid() > 0) {
    if (std::shared_ptr<UserInfoData> user = PlayerRecord::EditFor(kListenerName, package.MsgID)) {
      std::vector<int32_t>& bought = user->listChargeId;
      // Only the recharge call fills listChargeId, and an id is added once: with 3 already held, a
      // second purchase of 3 leaves the list unchanged. For other call ids the list stays as it
      // was.
      if (reply->callid() == ChargeRules::kRechargeCall &&
          std::find(bought.begin(), bought.end(), reply->chargeid()) == bought.end()) {
        bought.push_back(reply->chargeid());
      }
      PlayerRecord::Store(std::move(user));
    }
  }
  // The rewards and the event follow even when the player record could not be edited, since the
  // server has already confirmed the purchase.
  WindowService().OpenGetProp(DataHelper::TransItemViewsToRewardRows(reply->items()));
  NotifierManager::Notify(GameChargeEvents::ChargeSuccess);
  WindowService().CloseWindow(kConnectServerWindow);
}

void GameChargeProxy::OnVipGift(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCVipGift>(package, kListenerName);
  if (!reply) return;
  // The gift id is stored before the popup and the event, so a window that redraws on ChargeGift
  // finds it in the list.
  if (std::shared_ptr<UserInfoData> user = PlayerRecord::EditFor(kListenerName, package.MsgID)) {
    user->listVipGiftId.push_back(reply->vipgiftid());
    PlayerRecord::Store(std::move(user));
  }
  WindowService().OpenGetProp(DataHelper::TransItemViewsToRewardRows(reply->items()));
  NotifierManager::Notify(GameChargeEvents::ChargeGift);
}

// The player record is not touched here: the reply only brings rewards to show and an event to
// raise.
void GameChargeProxy::OnBuyWing(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCChargeBuyWing>(package, kListenerName);
  if (!reply) return;
  WindowService().OpenGetProp(DataHelper::TransItemViewsToRewardRows(reply->items()));
  NotifierManager::Notify(GameChargeEvents::BuyWing);
}

// The wallet order bodies are signed payment requests: GameSDK logs their
// size only.
void GameChargeProxy::OnAlipayOrder(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCChargeOrderAlipay>(package, kListenerName);
  if (!reply) return;
  // Opened before the wallet is called, so it is already requested when the payment starts;
  // OnChargeSuccess closes it.
  WindowService().OpenWindow(kConnectServerWindow, {});
  GameSDK::AliPay(reply->body());
}

void GameChargeProxy::OnWXPayOrder(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCChargeOrderWXpay>(package, kListenerName);
  if (!reply) return;
  WindowService().OpenWindow(kConnectServerWindow, {});
  GameSDK::WXPay(reply->body());
}

bool GameChargeProxy::SetCard(const pb::ChargeCard& card, int32_t msgId) {
  std::shared_ptr<UserInfoData> user = PlayerRecord::EditFor(kListenerName, msgId);
  if (!user) return false;
  user->SetCard(card.id(), card.buytime(), card.receivetime());
  PlayerRecord::Store(std::move(user));
  return true;
}

void GameChargeProxy::OnCardReceive(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCChargeCardReceive>(package, kListenerName);
  if (!reply) return;
  // The result is dropped because the reply also carries rewards, which are shown even without a
  // player record. OnBuyCard stops in that case, having only the card's state to announce.
  static_cast<void>(SetCard(reply->card(), package.MsgID));
  WindowService().OpenGetProp(DataHelper::TransItemViewsToRewardRows(reply->items()));
  NotifierManager::Notify(GameChargeEvents::CardDayReward);
}

void GameChargeProxy::OnBuyCard(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCChargeBuyCard>(package, kListenerName);
  if (!reply || !SetCard(reply->card(), package.MsgID)) return;
  NotifierManager::Notify(GameChargeEvents::CardUpdate);
}

// The count is set, not added, so the same message twice gives the same result: 2 held and 3 sent
// makes 3, not 5. A pack not yet in the map gets its entry here.
void GameChargeProxy::SetPackCount(int32_t packId, int32_t buyNum, int32_t msgId) {
  std::shared_ptr<UserInfoData> user = PlayerRecord::EditFor(kListenerName, msgId);
  if (!user) return;
  // The server's count replaces the held one.
  user->dicChargePack[packId] = buyNum;
  PlayerRecord::Store(std::move(user));
  NotifierManager::Notify(UserInfoEvents::ChargePackage);
}

void GameChargeProxy::OnBuyGift(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCChargeBuyGift>(package, kListenerName);
  if (!reply) return;
  SetPackCount(reply->gift().id(), reply->gift().buynum(), package.MsgID);
}

// Differs from OnBuyGift only in the message type; both counts go into the same map, keyed by pack
// id.
void GameChargeProxy::OnBuyGiftIndefinite(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCChargeBuyGiftIndefinite>(package, kListenerName);
  if (!reply) return;
  SetPackCount(reply->gift().id(), reply->gift().buynum(), package.MsgID);
}

// Passes the reply's gold on to the observers and stores nothing.
void GameChargeProxy::OnBasin(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCActivityBasin>(package, kListenerName);
  if (!reply) return;
  // The count and the gold come with the property update.
  NotifierManager::Notify<int32_t>(GameChargeEvents::ActivityBasin, reply->gold());
}
