/*
 * Answers payment requests over HTTP with signed receipts. Mount binds the pay path to Pay, which
 * reads the four form values, checks them together and either refuses or has Receipt stamp the
 * time and sign. The methods are const and write no member, so requests share only the secret and
 * the clock function; that function is called from whichever thread serves the request.
 */
#include "TestStore.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "SandboxLog.h"
#include "platform/Json.h"

namespace sandbox {
namespace {

using Json = nlohmann::ordered_json;

std::string Field(const httplib::Request& request, const char* name) {
  // A missing parameter and an empty one both become empty text, which the checks in Pay refuse.
  return request.has_param(name) ? request.get_param_value(name) : std::string();
}

template <typename T>
std::optional<T> Number(const std::string& text, T lowest, T highest) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "6" passes, while "6.5" and "6 " stop early with end short
  // of the text's end. A value too large for T is reported as an error, and the range test then
  // drops 0 or a negative price.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) {
    return std::nullopt;
  }
  return value;
}

// Order and item ids are plain printable ASCII without a comma, as the
// game server makes them.
bool PlainId(const std::string& text, std::size_t longest) {
  // Space and control characters fail the lower bound. Bytes beyond ASCII fail too, whether char
  // is signed (they are negative) or unsigned (they are above 126).
  return !text.empty() && text.size() <= longest &&
         std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 127 && c != ','; });
}

void Send(httplib::Response& response, const Json& body) {
  response.set_content(platform::DumpJson(body), "application/json; charset=utf-8");
}

}  // namespace

TestStore::TestStore(std::string secret, std::function<int64_t()> now)
    : secret_(std::move(secret)), now_(std::move(now)) {}

void TestStore::Mount(httplib::Server& server) const {
  // The handler keeps this pointer, so the store must outlive the server's use of the route.
  server.Post(kPayPath, [this](const httplib::Request& request, httplib::Response& response) { Pay(request, response); });
}

std::string TestStore::Receipt(StoreReceiptFacts facts) const {
  // The facts are a copy, so a paidAt set by the caller is overwritten here and the caller's own
  // object stays as it was.
  facts.paidAt = now_();
  return StoreReceipt::Sign(secret_, facts);
}

void TestStore::Pay(const httplib::Request& request, httplib::Response& response) const {
  StoreReceiptFacts facts;
  facts.orderId = Field(request, "order");
  facts.itemId = Field(request, "item");
  const auto price = Number<int32_t>(Field(request, "price"), 1, kMaxPrice);
  const auto role = Number<int64_t>(Field(request, "role"), 1, std::numeric_limits<int64_t>::max());
  // Both optionals must be tested before they are dereferenced below. One refusal covers all four
  // values, and nothing has been signed by then.
  if (!PlainId(facts.orderId, kMaxOrderId) || !PlainId(facts.itemId, kMaxItemId) || !price || !role) {
    SandboxLog::Write("store", "a payment without its order, item, price or role refused");
    // The outcome is told by ret in the body; no HTTP status is set here.
    return Send(response, Json{{"ret", 1}, {"error", "测试商店：支付信息不完整，未扣款"}});
  }
  facts.price = *price;
  facts.roleId = *role;
  Send(response, Json{{"ret", 0}, {"receipt", Receipt(facts)}});
  SandboxLog::Write("store", "paid order " + facts.orderId + ": " + std::to_string(facts.price) + " yuan for item " +
                                 facts.itemId + " of roleId " + std::to_string(facts.roleId));
}

}  // namespace sandbox
