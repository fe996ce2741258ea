#include "GameConnection.h"

#include <google/protobuf/message_lite.h>

#include "SandboxLog.h"

namespace sandbox {
namespace {

// The server-type byte of a reply; the client ignores it.
constexpr int32_t kReplyServerType = 5;

}  // namespace

GameConnection::GameConnection(int fd, const platform::DesCipher& cipher) : socket_(fd), cipher_(cipher) {}

bool GameConnection::ReadFrames(const FrameHandler& handler) {
  for (;;) {
    platform::IoResult available = socket_.Available();
    if (available.status != platform::IoStatus::Ok) return false;
    if (available.bytes == 0) return true;
    NetPackage::ParseResult parsed = incoming_.Parse(socket_, available.bytes, cipher_);
    switch (parsed.status) {
      case NetPackage::ParseStatus::Incomplete:
        break;
      case NetPackage::ParseStatus::Complete:
        handler(*this, incoming_.MsgID, incoming_.PackageBytes);
        incoming_.Dispose();
        break;
      case NetPackage::ParseStatus::BadBody:
        SandboxLog::Write("game", Peer() + " sent a body that does not decrypt, id " +
                                      std::to_string(incoming_.MsgID) + ": " + parsed.error);
        incoming_.Dispose();
        break;
      case NetPackage::ParseStatus::BrokenStream:
        SandboxLog::Write("game", Peer() + " broke the stream: " + parsed.error);
        return false;
    }
  }
}

bool GameConnection::Send(int32_t scId, const google::protobuf::MessageLite& message) {
  const std::string body = message.SerializeAsString();
  return SendBody(scId, std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}

bool GameConnection::SendBody(int32_t scId, std::span<const uint8_t> body) {
  NetPackage package = NetPackage::Make(scId, kReplyServerType, body, cipher_);
  package.Build();
  const platform::IoResult sent = socket_.Send(package.PackageBytes);
  if (sent.IsOk()) return true;
  SandboxLog::Write("game", Peer() + ": reply " + std::to_string(scId) + " not sent: " + sent.error);
  return false;
}

std::string GameConnection::Peer() const {
  const auto endpoint = socket_.RemoteEndpoint();
  return endpoint ? endpoint->address + ":" + std::to_string(endpoint->port) : std::string("a closed connection");
}

}  // namespace sandbox
