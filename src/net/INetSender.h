#pragma once

#include <cstdint>
#include <span>

// Where the request catalogue hands its serialised requests: the game-server
// connection in the client (NetManagerSender), a recorder in tests. Main
// thread.
class INetSender {
 public:
  virtual ~INetSender() = default;

  // Queues one request: its client message id, the frame's server-type byte
  // and the serialised body. False when the request was not queued (the
  // sender has logged why); requests are fire-and-forget either way.
  virtual bool Send(int32_t msgID, int32_t serverType, std::span<const uint8_t> sendBody) = 0;
};
