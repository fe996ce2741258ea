/*
 * Pays desktop purchases over HTTP and turns each outcome into the text of an SDK pay callback.
 * Pay sends the order as a form and keeps it beside its request; Poll drives the web client, takes
 * out the requests that are done and posts one answer for each to GameSDK's queue. A failed
 * request, an unreadable reply and a refusal also become answers, so a purchase does not end
 * without a result once its request is done.
 */
#include "screens/DesktopTestStore.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "app/ClientRealTime.h"
#include "engine/Log.h"
#include "platform/FormEncoding.h"
#include "platform/Json.h"
#include "platform/WebClient.h"
#include "screens/GameSDK.h"

namespace {

constexpr const char* kPayCallback = "AndroidSDKPayCallback";
constexpr int32_t kPayFuncId = 5;
constexpr const char* kUnreachable = "测试商店无法连接，未扣款";
constexpr const char* kBadReply = "测试商店的回复无法识别，未扣款";

// The inner data travels as JSON text inside the outer JSON, so a reader has to parse twice. A
// refusal of order "A1" has funcId 5, ret 1, order "A1" and a data string that itself holds an
// object with "error".
std::string Answer(int32_t ret, const std::string& orderId, const nlohmann::ordered_json& data) {
  nlohmann::ordered_json answer;
  answer["funcId"] = kPayFuncId;
  answer["ret"] = ret;
  answer["order"] = orderId;
  answer["data"] = platform::DumpJson(data);
  return platform::DumpJson(answer);
}

}  // namespace

DesktopTestStore::DesktopTestStore() : web_(std::make_unique<platform::WebClient>(&ClientRealSeconds)) {}

// Defined here because the header only forward-declares WebClient, and unique_ptr needs the
// complete type to delete it.
DesktopTestStore::~DesktopTestStore() = default;

void DesktopTestStore::Pay(const std::string& payUrl, Order order) {
  const std::string body = platform::FormEncode({{"order", order.orderId},
                                                 {"item", order.itemId},
                                                 {"price", std::to_string(order.price)},
                                                 {"role", std::to_string(order.roleId)}});
  platform::WebRequestOptions options;
  options.totalTimeoutSeconds = kTimeoutSeconds;
  auto request = web_->Post(payUrl, body, platform::kFormContentType, options);
  engine::Log::Info("desktop SDK: the test store pays order " + order.orderId);
  // The order is moved away last: the form body and the log line above still read it.
  payments_.push_back({std::move(order), std::move(request)});
}

void DesktopTestStore::Poll() {
  if (payments_.empty()) return;
  web_->Poll();
  std::vector<Payment> ended;
  // Finished payments leave the list before their answers are posted, so Waiting() no longer
  // counts them by then.
  std::erase_if(payments_, [&ended](Payment& payment) {
    if (!payment.request->IsDone()) return false;
    ended.push_back(std::move(payment));
    return true;
  });
  for (const Payment& payment : ended) GameSDK::Messages().Post(kPayCallback, AnswerOf(payment));
}

std::string DesktopTestStore::PaidAnswer(const Order& order, const std::string& receipt) {
  nlohmann::ordered_json data;
  data["purchaseToken"] = receipt;
  data["productId"] = order.itemId;
  return Answer(0, order.orderId, data);
}

std::string DesktopTestStore::RefusedAnswer(const Order& order, const std::string& error) {
  nlohmann::ordered_json data;
  data["error"] = error;
  return Answer(1, order.orderId, data);
}

std::string DesktopTestStore::AnswerOf(const Payment& payment) {
  const Order& order = payment.order;
  if (!payment.request->Succeeded()) {
    engine::Log::Warning("desktop SDK: the test store did not answer for order " + order.orderId + ": " +
                         payment.request->Error());
    return RefusedAnswer(order, kUnreachable);
  }
  const auto reply = platform::ParseJson(payment.request->BodyText());
  const nlohmann::ordered_json* json = reply ? &reply.Value() : nullptr;
  // The key is checked before it is read, since operator[] on a const JSON object must not be
  // given a missing key. A ret of "0" or 0.0 is not an integer and counts as a bad reply.
  if (!json || !json->is_object() || !json->contains("ret") || !(*json)["ret"].is_number_integer()) {
    engine::Log::Warning("desktop SDK: the test store's reply for order " + order.orderId + " is not one");
    return RefusedAnswer(order, kBadReply);
  }
  if ((*json)["ret"].get<int64_t>() != 0) {
    const auto found = json->find("error");
    const std::string error = found != json->end() && found->is_string() ? found->get<std::string>() : kBadReply;
    engine::Log::Info("desktop SDK: the test store refused order " + order.orderId);
    return RefusedAnswer(order, error);
  }
  const auto receipt = json->find("receipt");
  // The type test comes first because get_ref throws on a value that is not a string. The limit is
  // in bytes and inclusive: 4096 passes, 4097 is refused.
  if (receipt == json->end() || !receipt->is_string() || receipt->get_ref<const std::string&>().empty() ||
      receipt->get_ref<const std::string&>().size() > kMaxReceipt) {
    engine::Log::Warning("desktop SDK: the test store's reply for order " + order.orderId + " holds no receipt");
    return RefusedAnswer(order, kBadReply);
  }
  engine::Log::Info("desktop SDK: the test store paid order " + order.orderId);
  return PaidAnswer(order, receipt->get<std::string>());
}
