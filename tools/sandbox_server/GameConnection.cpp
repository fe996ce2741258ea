/*
 * Carries one client's bytes in both directions without waiting for the socket. Arriving bytes go
 * through the frame parser to a handler, whose replies are packed into a single output buffer; a
 * later flush writes that buffer from sent_ onward and reclaims what has gone out. A failed write
 * or an overfull queue sets broken_, which ends sending for good, while closing_ stops the reading
 * but lets the queue drain.
 */
#include "GameConnection.h"

#include <google/protobuf/message_lite.h>

#include "SandboxLog.h"

namespace sandbox {
namespace {

// The server-type byte of a reply; the client ignores it.
constexpr int32_t kReplyServerType = 5;

}  // namespace

GameConnection::GameConnection(int fd, uint64_t serial, const platform::DesCipher& cipher)
    : socket_(fd), serial_(serial), cipher_(cipher) {
  if (const auto endpoint = socket_.RemoteEndpoint()) address_ = endpoint->address;
}

bool GameConnection::ReadFrames(const FrameHandler& handler) {
  int frames = 0;
  // Checked anew for each frame, because the handler may have queued replies, broken the
  // connection or asked it to close. A client with 10 requests waiting gets 4, 4 and 2 of them
  // handled over three turns.
  while (!broken_ && WantsInput() && frames < kFramesPerTurn) {
    platform::IoResult available = socket_.Available();
    if (available.status != platform::IoStatus::Ok) return false;
    if (available.bytes == 0) break;
    lastHeard_ = std::chrono::steady_clock::now();
    NetPackage::ParseResult parsed = incoming_.Parse(socket_, available.bytes, cipher_);
    switch (parsed.status) {
      // Leaves only the switch: the loop goes on until no bytes wait, and incoming_ keeps the
      // partial frame for the next turn.
      case NetPackage::ParseStatus::Incomplete:
        break;
      case NetPackage::ParseStatus::Complete:
        ++frames;
        handler(*this, incoming_.MsgID, incoming_.PackageBytes);
        // Only after the handler returns, since the body it was given points into incoming_; a
        // handler must not keep that span.
        incoming_.Dispose();
        break;
      case NetPackage::ParseStatus::BadBody:
        ++frames;
        SandboxLog::Write("game", Peer() + " sent a body that does not decrypt, id " +
                                      std::to_string(incoming_.MsgID) + ": " + parsed.error);
        incoming_.Dispose();
        break;
      case NetPackage::ParseStatus::BrokenStream:
        SandboxLog::Write("game", Peer() + " broke the stream: " + parsed.error);
        return false;
    }
  }
  NoteBlocked();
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
  // Counts unwritten bytes only. With 4194000 waiting, a package of 304 bytes still fits and one
  // of 305 breaks the connection.
  if (Waiting() + package.PackageBytes.size() > kOutputLimit) {
    SandboxLog::Write("game", Peer() + ": reply " + std::to_string(scId) + " would pass the limit of unread replies");
    broken_ = true;
    return false;
  }
  output_.insert(output_.end(), package.PackageBytes.begin(), package.PackageBytes.end());
  return true;
}

bool GameConnection::Flush() {
  if (broken_) return false;
  if (HasOutput()) {
    const platform::IoResult written = socket_.WriteSome(std::span(output_).subspan(sent_));
    if (!written.IsOk()) {
      SandboxLog::Write("game", Peer() + ": cannot write: " + written.error);
      broken_ = true;
      return false;
    }
    sent_ += written.bytes;
    // Keeps the buffer from growing with every reply ever sent.
    if (sent_ == output_.size()) {
      // A burst of replies does not keep its room for the run.
      if (output_.capacity() > kOutputHighWater) {
        // Swapping with an empty vector gives the memory back, where clear() would keep the
        // capacity.
        std::vector<uint8_t>().swap(output_);
      } else {
        output_.clear();
      }
      sent_ = 0;
    } else if (sent_ > output_.size() / 2) {
      // Waiting until more than half is written keeps the move smaller than what it frees: with
      // 600 of 1000 bytes sent, 400 move to the front.
      output_.erase(output_.begin(), output_.begin() + static_cast<std::ptrdiff_t>(sent_));
      sent_ = 0;
    }
  }
  NoteBlocked();
  return !(closing_ && !HasOutput());
}

void GameConnection::CloseAfterFlush() {
  closing_ = true;
  NoteBlocked();
}

void GameConnection::NoteBlocked() {
  const bool blocked = Waiting() >= kOutputHighWater || (closing_ && HasOutput());
  if (!blocked) {
    blockedSince_.reset();
  } else if (!blockedSince_) {
    // Set only when empty, so repeated calls keep the start of the whole wait.
    blockedSince_ = std::chrono::steady_clock::now();
  }
}

std::string GameConnection::Peer() const {
  const auto endpoint = socket_.RemoteEndpoint();
  return endpoint ? endpoint->address + ":" + std::to_string(endpoint->port) : std::string("a closed connection");
}

}  // namespace sandbox
