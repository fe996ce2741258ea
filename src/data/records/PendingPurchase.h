#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The pending purchase: the platform SDK's order text, kept in the local
// archive under the account's own file until the game server confirms the
// order. The text is "f0,orderId,f2,transactionId,receipt", read by position
// (empty fields keep their place; the receipt keeps any further commas). The
// receipt is never logged. Main thread only.
struct PendingPurchase {
  static constexpr std::size_t kFieldCount = 5;

  std::string orderId;
  std::string transactionId;
  std::string receipt;

  // Nothing, logged without the text, for fewer than five fields or an empty
  // order id or receipt: such a record is neither sent nor deleted.
  [[nodiscard]] static std::optional<PendingPurchase> Parse(std::string_view orderText);

  // The account's record; nothing when there is none or it does not parse.
  [[nodiscard]] static std::optional<PendingPurchase> ReadStored();
  // Writes the SDK's text as the account's record.
  static void Store(std::string_view orderText);
  static void DeleteStored();
  // Deletes the account's record when it names this order; true when it did.
  static bool DeleteStoredIfOrder(std::string_view orderId);
};
