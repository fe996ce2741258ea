#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/NetPackage.h"
#include "net/listeners/ParsedReply.h"

// What every server-message listener does with a package before acting on
// it: the receipt log line and the parse of the body. A body that does not
// parse as its message is bad outside data: it is logged with where it came
// from and the message is skipped, so nothing of it is applied. Main thread.
namespace ProxyMessage {

// "204  SC_HUMAN_DETAIL_INFO": the id, two blanks and its SCMessageType name.
[[nodiscard]] std::string ReceivedText(int32_t msgId);
void LogReceived(int32_t msgId);
// A message left unapplied, with the reason.
void LogSkipped(std::string_view listener, int32_t msgId, std::string_view reason);
void LogUnparsable(std::string_view listener, int32_t msgId);

// The body parsed as Message, or nothing (logged) when it does not parse.
template <typename Message>
[[nodiscard]] ParsedReply<Message> Parse(const NetPackage& package, std::string_view listener) {
  return ParsedReply<Message>(package.PackageBytes.data(), static_cast<int>(package.PackageBytes.size()),
                              [&] { LogUnparsable(listener, package.MsgID); });
}

}  // namespace ProxyMessage
