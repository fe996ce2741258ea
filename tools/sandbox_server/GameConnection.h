#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "FdSocket.h"
#include "net/NetPackage.h"
#include "platform/DesCipher.h"

namespace google::protobuf {
class MessageLite;
}

namespace sandbox {

// One client of the game server: reads its frames with the client's frame
// parser and body cipher, writes replies as the client's own frames, and
// remembers which user entered the game on it. Owned by GameService; its
// thread only.
class GameConnection {
 public:
  using FrameHandler = std::function<void(GameConnection& connection, int32_t csId, std::span<const uint8_t> body)>;

  GameConnection(int fd, const platform::DesCipher& cipher);

  [[nodiscard]] int Fd() const { return socket_.Fd(); }
  // Hands every whole frame that has arrived to the handler; false when the
  // connection has ended or its stream is broken and must be closed.
  [[nodiscard]] bool ReadFrames(const FrameHandler& handler);
  bool Send(int32_t scId, const google::protobuf::MessageLite& message);
  // A body already serialised.
  bool SendBody(int32_t scId, std::span<const uint8_t> body);
  void Close() { socket_.Close(); }
  [[nodiscard]] std::string Peer() const;

  // The user who entered the game on this connection; 0 before.
  int32_t userId = 0;

 private:
  FdSocket socket_;
  const platform::DesCipher& cipher_;
  NetPackage incoming_;
};

}  // namespace sandbox
