#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

// What the test store was paid for, as its receipt states it.
struct StoreReceiptFacts {
  std::string orderId;
  int64_t roleId = 0;
  // The item id text of the payment call (the offer's id, for packs and
  // cards plus 10000 times the call id).
  std::string itemId;
  // Yuan.
  int32_t price = 0;
  // Server seconds.
  int64_t paidAt = 0;

  bool operator==(const StoreReceiptFacts&) const = default;
};

// The test store's receipts: the facts as JSON, base64url-encoded, a ".",
// and the HMAC-SHA256 of that first part under the local servers' store
// secret, base64url-encoded too. A receipt holds no comma, space or line
// break, so it travels in a purchase record unchanged. Only the local
// servers hold the secret; the client passes receipts on without reading
// them. Any thread.
class StoreReceipt {
 public:
  // A secret shorter than this is refused by the servers at start-up.
  static constexpr std::size_t kMinSecretBytes = 32;
  // Anything longer is no receipt of this store.
  static constexpr std::size_t kMaxReceipt = 2048;

  [[nodiscard]] static std::string Sign(std::string_view secret, const StoreReceiptFacts& facts);
  // The facts of a receipt this secret signed; nothing for any other text.
  // The signature is compared in constant time.
  [[nodiscard]] static std::optional<StoreReceiptFacts> Verify(std::string_view secret, std::string_view receipt);
};

}  // namespace sandbox
