#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One offer of the recharge tables as the payment needs it, whichever table
// the order's call id names: 1 the recharge offers, 2 and 3 the gift packs,
// 4 the month and year cards. Main thread (it reads the store).
struct ChargeOffer {
  int32_t Id = 0;
  // The key of the store product's ChargeCsvData row.
  int32_t productId = 0;
  std::string Name;
  std::string Desc;
  int32_t Price = 0;

  // The offer row of the call id's table; nothing for a call id outside 1
  // to 4 or a shop id that table lacks.
  [[nodiscard]] static std::optional<ChargeOffer> Find(int32_t callId, int32_t shopId);
};

// The pure rules of an order's hand-off to the payment.
namespace ChargeRules {

inline constexpr int32_t kRechargeCall = 1;
inline constexpr int32_t kCardCall = 4;

[[nodiscard]] constexpr bool IsOfferCall(int32_t callId) { return callId >= kRechargeCall && callId <= kCardCall; }
// The item id the SDK is paid for: the offer's id for a recharge offer, and
// for packs and cards the id plus 10000 times the call id, so the ids of
// the tables never meet (pack 2005 of call 3 is 32005, the year card 41002).
[[nodiscard]] std::string ItemIdText(int32_t callId, int32_t offerId);
// The channels whose SDK names the product by the store's own product id.
[[nodiscard]] constexpr bool NamesStoreProduct(int32_t channel) { return channel == 6 || channel == 7; }

}  // namespace ChargeRules
