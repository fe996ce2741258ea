#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "FdSocket.h"
#include "net/NetPackage.h"
#include "platform/DesCipher.h"

namespace google::protobuf {
class MessageLite;
}

namespace sandbox {

// One client of the game server: reads its frames with the client's frame
// parser and body cipher, queues replies as the client's own frames and
// writes them as the socket takes them, and remembers which user entered the
// game on it. What one client may hold is capped: a request body of
// kMaxRequestBody (the client's requests are a few dozen bytes) and replies
// it does not read of about kOutputHighWater, past which its requests wait in
// the socket. Owned by GameService; its thread only.
class GameConnection {
 public:
  static constexpr int32_t kMaxRequestBody = 64 * 1024;
  static constexpr std::size_t kOutputHighWater = 1024 * 1024;

  using FrameHandler = std::function<void(GameConnection& connection, int32_t csId, std::span<const uint8_t> body)>;

  // serial names the connection for the run, never reused.
  GameConnection(int fd, uint64_t serial, const platform::DesCipher& cipher);

  [[nodiscard]] int Fd() const { return socket_.Fd(); }
  [[nodiscard]] uint64_t Serial() const { return serial_; }
  // Hands every whole frame that has arrived to the handler, until the
  // replies waiting reach the high-water mark; false when the connection has
  // ended or its stream is broken and must be closed.
  [[nodiscard]] bool ReadFrames(const FrameHandler& handler);
  // Queues the reply and writes what the socket takes at once.
  bool Send(int32_t scId, const google::protobuf::MessageLite& message);
  // A body already serialised.
  bool SendBody(int32_t scId, std::span<const uint8_t> body);
  // Writes what the socket takes of the queued replies; false when broken.
  [[nodiscard]] bool Flush();
  [[nodiscard]] bool HasOutput() const { return sent_ < output_.size(); }
  // Whether it may read more requests now.
  [[nodiscard]] bool WantsInput() const { return output_.size() - sent_ < kOutputHighWater; }
  void Close() { socket_.Close(); }
  [[nodiscard]] std::string Peer() const;

  // The user who entered the game on this connection; 0 before.
  int32_t userId = 0;

 private:
  FdSocket socket_;
  const uint64_t serial_;
  const platform::DesCipher& cipher_;
  NetPackage incoming_ {kMaxRequestBody};
  std::vector<uint8_t> output_;
  std::size_t sent_ = 0;
  bool broken_ = false;
};

}  // namespace sandbox
