#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class WebClient;
class WebRequest;
}  // namespace platform

// The desktop's payment provider: the test store of the local servers,
// asked over HTTP to pay an order. Its answer, a receipt the store signed
// or the reason it refused, comes back as the SDK's pay callback posted to
// GameSDK's queue, so that from there a desktop purchase takes the phone's
// road (the report, the server's check of the receipt, its confirmation).
// The client never sees how a receipt is signed. Owned by DesktopSdkBridge;
// main thread.
class DesktopTestStore {
 public:
  static constexpr const char* kPayPath = "/store/pay";
  // A store's receipt is a short text; anything longer is not one.
  static constexpr std::size_t kMaxReceipt = 4096;
  static constexpr double kTimeoutSeconds = 15.0;

  // What the payment call of the SDK names.
  struct Order {
    std::string orderId;
    std::string itemId;
    int32_t price = 0;
    int64_t roleId = 0;
  };

  DesktopTestStore();
  ~DesktopTestStore();
  DesktopTestStore(const DesktopTestStore&) = delete;
  DesktopTestStore& operator=(const DesktopTestStore&) = delete;

  // Asks the store at payUrl to pay the order; the answer is posted once the
  // store replied (or could not be reached).
  void Pay(const std::string& payUrl, Order order);
  // Advances the requests and posts the answers of those that ended.
  void Poll();
  [[nodiscard]] std::size_t Waiting() const { return payments_.size(); }

  // The pay callback's text for a paid order, and for a refused one.
  [[nodiscard]] static std::string PaidAnswer(const Order& order, const std::string& receipt);
  [[nodiscard]] static std::string RefusedAnswer(const Order& order, const std::string& error);

 private:
  struct Payment {
    Order order;
    std::shared_ptr<platform::WebRequest> request;
  };
  // The answer for a request that ended.
  [[nodiscard]] static std::string AnswerOf(const Payment& payment);

  std::unique_ptr<platform::WebClient> web_;
  std::vector<Payment> payments_;
};
