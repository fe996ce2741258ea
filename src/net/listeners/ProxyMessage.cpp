/*
 * Builds the listeners' log lines: LogReceived and LogSkipped both describe the message through
 * ReceivedText, and LogUnparsable is LogSkipped with a fixed reason.
 */
#include "net/listeners/ProxyMessage.h"

#include "app/Debuger.h"
#include "proto/client/MessageType.pb.h"

namespace ProxyMessage {

std::string ReceivedText(int32_t msgId) {
  namespace pb = com::halcyon::protomsg;
  // An id outside the enumeration has no name; the digits still say which.
  const std::string name = pb::SCMessageType_IsValid(msgId)
                               ? pb::SCMessageType_Name(static_cast<pb::SCMessageType>(msgId))
                               : std::string();
  // For an id without a name the text ends in the two blanks.
  return std::to_string(msgId) + "  " + name;
}

void LogReceived(int32_t msgId) { Debuger::Log(ReceivedText(msgId)); }

void LogSkipped(std::string_view listener, int32_t msgId, std::string_view reason) {
  // The listener is passed on as a separate argument, not joined into the text.
  Debuger::LogError(std::string(reason) + "，已忽略: " + ReceivedText(msgId), listener);
}

void LogUnparsable(std::string_view listener, int32_t msgId) { LogSkipped(listener, msgId, "消息无法解析"); }

}  // namespace ProxyMessage
