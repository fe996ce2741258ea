#include "GameConnection.h"

#include <google/protobuf/message_lite.h>

#include "SandboxLog.h"

namespace sandbox {
namespace {

// The server-type byte of a reply; the client ignores it.
constexpr int32_t kReplyServerType = 5;

}  // namespace

GameConnection::GameConnection(int fd, uint64_t serial, const platform::DesCipher& cipher)
    : socket_(fd), serial_(serial), cipher_(cipher) {}

bool GameConnection::ReadFrames(const FrameHandler& handler) {
  while (!broken_ && WantsInput()) {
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
  return !broken_;
}

bool GameConnection::Send(int32_t scId, const google::protobuf::MessageLite& message) {
  const std::string body = message.SerializeAsString();
  return SendBody(scId, std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}

bool GameConnection::SendBody(int32_t scId, std::span<const uint8_t> body) {
  if (broken_) return false;
  NetPackage package = NetPackage::Make(scId, kReplyServerType, body, cipher_);
  package.Build();
  output_.insert(output_.end(), package.PackageBytes.begin(), package.PackageBytes.end());
  if (Flush()) return true;
  SandboxLog::Write("game", Peer() + ": reply " + std::to_string(scId) + " not sent");
  return false;
}

bool GameConnection::Flush() {
  if (broken_) return false;
  if (!HasOutput()) return true;
  const platform::IoResult written = socket_.WriteSome(std::span(output_).subspan(sent_));
  if (!written.IsOk()) {
    SandboxLog::Write("game", Peer() + ": cannot write: " + written.error);
    broken_ = true;
    return false;
  }
  sent_ += written.bytes;
  // Keeps the buffer from growing with every reply ever sent.
  if (sent_ == output_.size()) {
    output_.clear();
    sent_ = 0;
  } else if (sent_ > output_.size() / 2) {
    output_.erase(output_.begin(), output_.begin() + static_cast<std::ptrdiff_t>(sent_));
    sent_ = 0;
  }
  return true;
}

std::string GameConnection::Peer() const {
  const auto endpoint = socket_.RemoteEndpoint();
  return endpoint ? endpoint->address + ":" + std::to_string(endpoint->port) : std::string("a closed connection");
}

}  // namespace sandbox
