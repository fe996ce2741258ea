#pragma once

#include <google/protobuf/message_lite.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "net/NetPackage.h"
#include "platform/DesCipher.h"
#include "platform/TcpSocket.h"

namespace e2e {

// A bare game-server client for tests of the local game server: sends
// requests as the client frames them and reads replies with the client's
// frame parser, waiting at most three real seconds for each.
class GameClientProbe {
 public:
  struct Reply {
    int32_t id = 0;
    std::string body;
  };

  GameClientProbe(uint16_t port, const std::string& bodyKey)
      : socket_(platform::MakeTcpSocket()), cipher_(platform::DesCipher::FromText(bodyKey).Value()) {
    platform::ConnectStatus status = socket_->BeginConnect("127.0.0.1", port);
    for (int i = 0; i < 3000 && status == platform::ConnectStatus::Connecting; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      status = socket_->PollConnect();
    }
    connected_ = status == platform::ConnectStatus::Connected;
  }

  // Over a socket already connected (one bound to an address of the test's
  // choosing).
  GameClientProbe(std::unique_ptr<platform::TcpSocket> socket, const std::string& bodyKey)
      : socket_(std::move(socket)), cipher_(platform::DesCipher::FromText(bodyKey).Value()),
        connected_(socket_->IsConnected()) {}

  [[nodiscard]] bool Connected() const { return connected_; }

  bool Send(int32_t csId, const google::protobuf::MessageLite& message) {
    const std::string body = message.SerializeAsString();
    NetPackage package = NetPackage::Make(
        csId, NetPackage::kDefaultServerType,
        std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()), cipher_);
    package.Build();
    return socket_->Send(package.PackageBytes).IsOk();
  }

  // The next reply; nothing when none came in time or the stream broke.
  std::optional<Reply> Next() {
    for (int i = 0; i < 3000; ++i) {
      const platform::IoResult available = socket_->Available();
      if (!available.IsOk()) return std::nullopt;
      if (available.bytes > 0) {
        const NetPackage::ParseResult parsed = incoming_.Parse(*socket_, available.bytes, cipher_);
        if (parsed.status == NetPackage::ParseStatus::Complete) {
          Reply reply {incoming_.MsgID, std::string(incoming_.PackageBytes.begin(), incoming_.PackageBytes.end())};
          incoming_.Dispose();
          return reply;
        }
        // The rest of a frame may still be on its way: wait for it like for
        // the first byte instead of spinning through the attempts.
        if (parsed.status != NetPackage::ParseStatus::Incomplete) return std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
  }

  // The next reply, parsed as the message; nothing unless it has that id.
  template <typename Message>
  std::optional<Message> Expect(int32_t scId) {
    const auto reply = Next();
    Message message;
    if (!reply || reply->id != scId || !message.ParseFromString(reply->body)) return std::nullopt;
    return message;
  }

 private:
  std::unique_ptr<platform::TcpSocket> socket_;
  platform::DesCipher cipher_;
  NetPackage incoming_;
  bool connected_ = false;
};

}  // namespace e2e
