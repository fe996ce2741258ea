#pragma once

#include <cstdint>

// The buy step every offer shares (recharge offers, gift packs and cards):
// on distribution channel 2 the payment-method chooser opens for the offer;
// on every other channel the order request goes out at once. Main thread.
namespace OfferPurchase {

inline constexpr int32_t kChooserChannel = 2;

void Buy(int32_t productId, int32_t id, int32_t callId);

}  // namespace OfferPurchase
