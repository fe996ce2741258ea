#include "net/NetAPI.h"
#include "net/NetAPISend.h"
#include "net/PurchaseReports.h"
#include "proto/client/Activity.pb.h"
#include "proto/client/Charge.pb.h"

namespace protomsg = com::halcyon::protomsg;

namespace {

constexpr int32_t kServerType = NetAPI::kGameServerType;

// The three order requests differ only in the payment channel the server
// opens the order with.
template <typename Order>
void SendOrder(int32_t id, int32_t shopId, int32_t callId) {
  Order request;
  request.set_chargeid(id);
  request.set_shopid(shopId);
  request.set_callid(callId);
  NetAPISend::Send(request, kServerType);
}

}  // namespace

void NetAPI::ChargeOrder(int32_t id, int32_t shopId, int32_t callId) {
  SendOrder<protomsg::CSChargeOrder>(id, shopId, callId);
}

void NetAPI::ChargeSuccess(const std::string& receipt, const std::string& orderId, const std::string& transId) {
  protomsg::CSChargeSuccess request;
  request.set_receipt(receipt);
  request.set_orderid(orderId);
  request.set_transactionid(transId);
  // A rejection code names no order: the report is tied to it by the order
  // the server answers in.
  if (NetAPISend::Send(request, kServerType)) PurchaseReports::Sent(orderId);
}

void NetAPI::ChargeGift(int32_t giftId) {
  protomsg::CSVipGift request;
  request.set_vipgiftid(giftId);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::BuyWing(int32_t vipLv) {
  protomsg::CSChargeBuyWing request;
  request.set_viplevel(vipLv);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::Alipay(int32_t id, int32_t shopId, int32_t callId) {
  SendOrder<protomsg::CSChargeOrderAlipay>(id, shopId, callId);
}

void NetAPI::WXPay(int32_t id, int32_t shopId, int32_t callId) {
  SendOrder<protomsg::CSChargeOrderWXpay>(id, shopId, callId);
}

void NetAPI::ChargeCardReceive(int32_t shopId) {
  protomsg::CSChargeCardReceive request;
  request.set_shopid(shopId);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::ActivityBasin() { NetAPISend::Send(protomsg::CSActivityBasin(), kServerType); }
