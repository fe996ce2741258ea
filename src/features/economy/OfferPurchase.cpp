/*
 * Sends a purchase down one of two paths, chosen by the channel id.
 */
#include "features/economy/OfferPurchase.h"

#include "net/NetAPI.h"
#include "screens/GameSDK.h"
#include "app/IWindowManager.h"
#include "ui/windows/WindowID.h"

namespace OfferPurchase {

void Buy(int32_t productId, int32_t id, int32_t callId) {
  if (GameSDK::ChannalId() == kChooserChannel) {
    // The window gets callId first, then id; productId is not passed on.
    WindowService().OpenWindow(WindowID::AndroidPayWindow, {callId, id});
    return;
  }
  NetAPI::ChargeOrder(productId, id, callId);
}

}  // namespace OfferPurchase
