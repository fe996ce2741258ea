#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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
// game on it. What one client may hold is capped, so that no client holds the
// one loop that serves them all: a request body of kMaxRequestBody (the
// client's requests are a few dozen bytes), kFramesPerTurn requests each
// turn of the loop, replies it does not read of about kOutputHighWater, past
// which its requests wait in the socket, and never more than kOutputLimit
// (pushed messages come also to a client that reads nothing). It notes when
// its client last sent anything, for the server's idle limit, and how many
// bytes it holds, for the server's bound on them all. Owned by GameService;
// its thread only.
class GameConnection {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  static constexpr int32_t kMaxRequestBody = 64 * 1024;
  static constexpr int kFramesPerTurn = 4;
  static constexpr std::size_t kOutputHighWater = 256 * 1024;
  static constexpr std::size_t kOutputLimit = 4 * 1024 * 1024;

  using FrameHandler = std::function<void(GameConnection& connection, int32_t csId, std::span<const uint8_t> body)>;

  // serial names the connection for the run, never reused.
  GameConnection(int fd, uint64_t serial, const platform::DesCipher& cipher);

  [[nodiscard]] int Fd() const { return socket_.Fd(); }
  [[nodiscard]] uint64_t Serial() const { return serial_; }
  // The peer's IP address, as it was when the connection was accepted.
  [[nodiscard]] const std::string& Address() const { return address_; }
  // Hands the whole frames that have arrived to the handler, at most
  // kFramesPerTurn and until the replies waiting reach the high-water mark;
  // false when the connection has ended or its stream is broken and must be
  // closed.
  [[nodiscard]] bool ReadFrames(const FrameHandler& handler);
  // Queues the reply; it goes out at the next Flush. False when the
  // connection is broken, or its waiting replies pass kOutputLimit, which
  // breaks it.
  bool Send(int32_t scId, const google::protobuf::MessageLite& message);
  // A body already serialised.
  bool SendBody(int32_t scId, std::span<const uint8_t> body);
  // Writes what the socket takes of the queued replies; false when broken,
  // and once a connection asked to close has written everything.
  [[nodiscard]] bool Flush();
  [[nodiscard]] bool HasOutput() const { return sent_ < output_.size(); }
  // Whether it may read more requests now.
  [[nodiscard]] bool WantsInput() const { return !closing_ && Waiting() < kOutputHighWater; }
  // Since when the peer has kept it from going on: its waiting replies at the
  // high-water mark, or a close waiting for them to be written. Nothing
  // while it goes on.
  [[nodiscard]] std::optional<TimePoint> BlockedSince() const { return blockedSince_; }
  // When the last byte came from the client (or it connected).
  [[nodiscard]] TimePoint LastHeard() const { return lastHeard_; }
  // The memory its buffers take: the frame arriving and the replies waiting.
  [[nodiscard]] std::size_t Buffered() const { return incoming_.PackageBytes.capacity() + output_.capacity(); }
  // Reads no more; closes once the queued replies are written.
  void CloseAfterFlush();
  void Close() { socket_.Close(); }
  [[nodiscard]] std::string Peer() const;

  // The user who entered the game on this connection; 0 before.
  int32_t userId = 0;

 private:
  [[nodiscard]] std::size_t Waiting() const { return output_.size() - sent_; }
  void NoteBlocked();

  FdSocket socket_;
  const uint64_t serial_;
  const platform::DesCipher& cipher_;
  std::string address_;
  NetPackage incoming_ {kMaxRequestBody};
  std::vector<uint8_t> output_;
  std::size_t sent_ = 0;
  bool broken_ = false;
  bool closing_ = false;
  std::optional<TimePoint> blockedSince_;
  TimePoint lastHeard_ = std::chrono::steady_clock::now();
};

}  // namespace sandbox
