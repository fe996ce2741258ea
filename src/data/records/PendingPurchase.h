#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The purchases paid and not yet confirmed by the game server, kept in the
// local archive under the account's own file until the server confirms or
// rejects each. One record per purchase, one line each: a second purchase
// made before the first is confirmed must never overwrite it, and a file of
// one record is the single order text it always was. A record is the
// store's order text: split at ",", empty parts dropped before they are
// counted, the second part the order id, the fourth the transaction id and
// the fifth, which keeps any further commas, the receipt. Receipts and
// order texts are never logged. Main thread only.
struct PendingPurchase {
  static constexpr std::size_t kFieldCount = 5;

  std::string orderId;
  std::string transactionId;
  std::string receipt;

  // Nothing, logged without the text, for fewer than five parts or a line
  // break (a record is one line): such a text is neither sent nor kept.
  [[nodiscard]] static std::optional<PendingPurchase> Parse(std::string_view orderText);
  // The record of a purchase the SDK reported field by field; first and
  // third parts name the source. Nothing when the record would not read
  // back as this purchase: an empty field, an order or transaction id
  // holding a comma, a receipt that begins with one, or a line break. A
  // receipt may hold commas after its first character.
  [[nodiscard]] static std::optional<std::string> RecordText(std::string_view source,
                                                             const PendingPurchase& purchase);

  // The account's records that parse, in the order they were kept; the
  // others stay in the file but are not offered.
  [[nodiscard]] static std::vector<PendingPurchase> ReadStored();
  // Adds the order text as a record of its own, unless the same record is
  // already kept. False, logged, when it cannot be kept (it does not parse,
  // or the account has no usable file name).
  [[nodiscard]] static bool Keep(std::string_view orderText);
  // Removes every record that names the order id in its second part; the
  // file goes with its last record. True when one went.
  static bool RemoveOrder(std::string_view orderId);
  // The order id a record names (its second part), whether or not the rest
  // of it parses; empty for a record of fewer than two parts.
  [[nodiscard]] static std::string_view OrderIdOf(std::string_view orderText);
};
