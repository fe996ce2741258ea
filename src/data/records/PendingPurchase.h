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
// one record is the single order text it always was. A record is
// "f0,orderId,f2,transactionId,receipt", read by position (empty fields
// keep their place; the receipt keeps any further commas). Receipts and
// order texts are never logged. Main thread only.
struct PendingPurchase {
  static constexpr std::size_t kFieldCount = 5;

  std::string orderId;
  std::string transactionId;
  std::string receipt;

  // Nothing, logged without the text, for fewer than five fields, an empty
  // order id or receipt, or a line break (a record is one line): such a
  // text is neither sent nor kept.
  [[nodiscard]] static std::optional<PendingPurchase> Parse(std::string_view orderText);
  // The record of a purchase the SDK reported field by field; first and
  // third fields name the source, so the text also reads as five non-empty
  // parts to a reader that drops empty ones.
  [[nodiscard]] static std::string RecordText(std::string_view source, const PendingPurchase& purchase);

  // The account's records that parse, in the order they were kept; the
  // others stay in the file but are not offered.
  [[nodiscard]] static std::vector<PendingPurchase> ReadStored();
  // Adds the order text as a record of its own, unless the same record is
  // already kept. False, logged, when it cannot be kept (it does not parse,
  // the account has no usable file name, or the file could not be written).
  [[nodiscard]] static bool Keep(std::string_view orderText);
  // Removes every record that names the order id in its second field; the
  // file goes with its last record. True when one went.
  static bool RemoveOrder(std::string_view orderId);
  // The order id a record names, whether or not the rest of it parses;
  // empty for a record of fewer than two fields.
  [[nodiscard]] static std::string_view OrderIdOf(std::string_view orderText);
};
