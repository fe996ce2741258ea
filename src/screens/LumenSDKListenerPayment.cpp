// The payment callbacks of LumenSDKListener: the SDK's pay answer, the
// store's purchase answer and the SDK's payment message.

#include <optional>
#include <string>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/records/PendingPurchase.h"
#include "engine/Log.h"
#include "net/NetAPI.h"
#include "screens/GameSDK.h"
#include "screens/LumenSDKListener.h"
#include "screens/ScreenDialogs.h"
#include "screens/SdkPayload.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr const char* kPayParameterError = "支付参数错误";
constexpr const char* kStoreCancelled = "cancle";

WindowManager& Windows() { return *WindowManager::GetSingleton(); }

}  // namespace

void LumenSDKListener::ShowPayParameterError() {
  Windows().CloseWindow(WindowID::ConnectServerWindow);
  ScreenDialogs::OpenOneBtnPopup(kPayParameterError);
}

void LumenSDKListener::ReportPurchase(const std::string& recordText, const PendingPurchase& purchase) {
  // Kept before it is sent: a report lost on the way, or a client stopped
  // before the server's answer, leaves the record for the main screen to
  // report again. A record that cannot be kept does not stop the report.
  if (!PendingPurchase::Keep(recordText)) engine::Log::Error("a paid purchase could not be kept: reported once only");
  NetAPI::ChargeSuccess(purchase.receipt, purchase.orderId, purchase.transactionId);
}

void LumenSDKListener::AndroidSDKPayCallback(const std::string& info) {
  const SdkPayload payload = SdkPayload::Parse(info);
  Debuger::Log(payload.LogText("pay"));
  if (payload.isNull) return;
  if (!payload.WellFormed(true)) {
    engine::Log::Error("SDK pay callback: the answer is not well formed");
    return ShowPayParameterError();
  }
  // The player may try again; the overlay is the payment's own.
  if (*payload.ret != 0) return ScreenDialogs::OpenOneBtnPopup(payload.Data("error"));
  // Elsewhere the SDK tells the game server itself, which then confirms.
  if (!GameSDK::ClientReportsPayments()) return;
  const PendingPurchase purchase{payload.order, payload.Data("productId"), payload.Data("purchaseToken")};
  // A record that would read back as other values is no purchase to report.
  const std::optional<std::string> record = PendingPurchase::RecordText(GameSDK::GetPackName(), purchase);
  if (!record) {
    engine::Log::Error("SDK pay callback: no order, product or receipt to report");
    return ShowPayParameterError();
  }
  Windows().OpenWindow(WindowID::ConnectServerWindow);
  ReportPurchase(*record, purchase);
}

void LumenSDKListener::OnIAPCallback(const std::string& orderInfo) {
  const auto fail = [] {
    Windows().CloseWindow(WindowID::ConnectServerWindow);
    NotifierManager::Notify(GameChargeEvents::ChargeFail);
  };
  if (orderInfo.empty() || orderInfo == kStoreCancelled) return fail();
  // Parse logs a bad text without its content.
  const auto purchase = PendingPurchase::Parse(orderInfo);
  if (!purchase) {
    Debuger::Log("orderInfo (not a purchase)");
    return fail();
  }
  Debuger::Log("orderInfo order=" + purchase->orderId);
  ReportPurchase(orderInfo, *purchase);
}

void LumenSDKListener::OnSuperSDKCallback(const std::string& payinfo) {
  Windows().CloseWindow(WindowID::ConnectServerWindow);
  if (!payinfo.empty()) ScreenDialogs::OpenOneBtnPopup(payinfo);
}
