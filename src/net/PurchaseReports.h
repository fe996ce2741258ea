#pragma once

#include <optional>
#include <string>
#include <string_view>

// The purchase reports (CS 602) sent on the current game-server connection
// and not answered yet, by order id, oldest first. The server answers a
// connection's requests in the order they came and names no order in a text
// code, so a code that settles a purchase concerns the oldest report still
// waiting. A new connection starts with none: the answers to an older one
// never come. Main thread only.
namespace PurchaseReports {

void Sent(std::string orderId);
// The confirmation of the order: its report waits no longer.
void Answered(std::string_view orderId);
// The oldest waiting report, taken out; nothing when none waits.
[[nodiscard]] std::optional<std::string> TakeOldest();
[[nodiscard]] std::size_t Waiting();
void Clear();

}  // namespace PurchaseReports
