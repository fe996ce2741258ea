#pragma once

#include <span>

#include "net/MessageTableListener.h"

class NetListenerRegistry;
class NetPackage;

namespace com::halcyon::protomsg {
class SCChargeOrder;
class ChargeCard;
}  // namespace com::halcyon::protomsg

// The listener of recharge and its neighbours: the order replies, which it
// hands to the platform's payment by platform (the store on "IOS", the SDK
// on "Android", the wallets on channel 2; on "PC" the order raises
// "ChargeOrder" and only the configuration's test store pays it, through
// the SDK's payment call), the server's confirmation of a purchase
// with its rewards, which also ends the purchase's pending record, the VIP
// gift, the wing, the cards' daily reward, the pushes of pack counts and
// card state, and the gold basin. Each reply writes the player record first,
// then shows its rewards and raises its event; the client never grants
// anything itself. A body that does not parse is skipped. Keeps nothing
// between messages. Made once by NetManager, which owns it; main thread.
//
// The recharge windows start a purchase with NetAPI::ChargeOrder (or, on
// channel 2, NetAPI::WXPay / NetAPI::Alipay) and redraw on "ChargeSuccess",
// "ChargePackage", "ChargeGift", "CardUpdate" and "CardDayReward".
class GameChargeProxy final : public MessageTableListener<GameChargeProxy> {
 public:
  static constexpr const char* kListenerName = "GameChargeProxy";
  // Shown when an order names an offer the tables lack.
  static constexpr const char* kMissingOfferText = "类型{0}商品{1}不存在";

  // Adds the factory under this listener's name.
  [[nodiscard]] static bool AddTo(NetListenerRegistry& registry);

  using Route = MessageRoute<GameChargeProxy>;
  // Its server messages in the order of its interest list, with their handlers.
  [[nodiscard]] static std::span<const Route> Routes();

 private:
  void OnBuyGift(const NetPackage& package);
  void OnBuyGiftIndefinite(const NetPackage& package);
  void OnChargeOrder(const NetPackage& package);
  void OnChargeSuccess(const NetPackage& package);
  void OnVipGift(const NetPackage& package);
  void OnBuyWing(const NetPackage& package);
  void OnWXPayOrder(const NetPackage& package);
  void OnAlipayOrder(const NetPackage& package);
  void OnBasin(const NetPackage& package);
  void OnBuyCard(const NetPackage& package);
  void OnCardReceive(const NetPackage& package);

  // The SDK payment of an order on "Android", and on "PC" with the test
  // store.
  static void PayThroughSdk(const com::halcyon::protomsg::SCChargeOrder& reply, int32_t msgId);
  // A pack's purchase count, replaced by the server's.
  static void SetPackCount(int32_t packId, int32_t buyNum, int32_t msgId);
  // The card's dates, when it is one of the two cards; the record is
  // stored again in any case. False without a player record.
  static bool SetCard(const com::halcyon::protomsg::ChargeCard& card, int32_t msgId);
};
