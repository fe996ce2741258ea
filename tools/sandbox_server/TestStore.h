#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "StoreReceipt.h"

namespace httplib {
class Request;
class Response;
class Server;
}  // namespace httplib

namespace sandbox {

// The local servers' test store, the desktop client's payment provider:
// POST /store/pay with the values of the SDK's payment call (order, the
// item id text, the price in yuan, role) pays the order and answers
// {"ret":0,"receipt":...}, a receipt signed with the store secret, which
// the game server checks before it confirms the order; a request without
// those values is refused with {"ret":1,"error":...}. It pays what it is
// asked, as a payment provider does: whether the order is the role's, not
// yet confirmed, and priced as its offer is the game server's check.
// Mounted on the account server's listener; called on its threads, holds
// nothing that changes.
class TestStore {
 public:
  static constexpr const char* kPayPath = "/store/pay";
  static constexpr std::size_t kMaxOrderId = 64;
  static constexpr std::size_t kMaxItemId = 16;
  static constexpr int32_t kMaxPrice = 100000;

  TestStore(std::string secret, std::function<int64_t()> now);

  void Mount(httplib::Server& server) const;
  // The receipt of a payment of these facts, paid now.
  [[nodiscard]] std::string Receipt(StoreReceiptFacts facts) const;

 private:
  void Pay(const httplib::Request& request, httplib::Response& response) const;

  std::string secret_;
  std::function<int64_t()> now_;
};

}  // namespace sandbox
