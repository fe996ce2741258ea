/*
 * Turns a request message into an id and serialized bytes and passes both to a sender. A sender
 * installed through NetAPI takes precedence; without one the request goes to NetManager. A message
 * with no client-to-server id, or one that fails to serialize, is logged and stops here.
 */
#include "net/NetAPISend.h"

#include <google/protobuf/message.h>

#include <optional>
#include <span>
#include <string>

#include "app/Debuger.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "net/NetManager.h"
#include "proto/MessageRegistry.h"

namespace {

// The game-server connection as a sender.
class NetManagerSender final : public INetSender {
 public:
  bool Send(int32_t msgID, int32_t serverType, std::span<const uint8_t> sendBody) override {
    NetManager* manager = NetManager::Instance();
    return manager && manager->Send(msgID, serverType, sendBody);
  }
};

INetSender& CurrentSender() {
  // Looked up on each call, so a newly installed sender takes effect with the next request.
  if (INetSender* sender = NetAPI::Sender()) return *sender;
  static NetManagerSender netManagerSender;
  return netManagerSender;
}

}  // namespace

namespace NetAPISend {

bool Send(const google::protobuf::Message& message, int32_t serverType) {
  const std::optional<MessageKey> key = MessageRegistry::Generated().IdOf(message);
  if (!key || key->direction != MessageDirection::ClientToServer) {
    // A schema without the id option: nothing the server could route.
    Debuger::LogError("请求没有消息号，未发送: " + message.GetTypeName());
    return false;
  }
  std::string body;
  if (!message.SerializeToString(&body)) {
    Debuger::LogError("请求序列化失败，未发送: " + message.GetTypeName());
    return false;
  }
  // The span borrows body, which dies on return: a sender that queues must copy the bytes.
  const auto* bytes = reinterpret_cast<const uint8_t*>(body.data());
  return CurrentSender().Send(key->id, serverType, std::span<const uint8_t>(bytes, body.size()));
}

}  // namespace NetAPISend
