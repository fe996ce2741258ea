#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace platform {

enum class ConnectStatus { Idle, Connecting, Connected, Failed };

enum class IoStatus {
  Ok,      // bytes says how many (0: nothing there yet)
  Closed,  // the peer ended the connection and nothing is left to read
  Failed,  // the connection is broken; error says why
};

struct IoResult {
  std::size_t bytes = 0;
  IoStatus status = IoStatus::Ok;
  std::string error;

  bool IsOk() const { return status == IoStatus::Ok; }
};

struct Endpoint {
  std::string address;
  int port = 0;
};

// One client TCP connection to the game server, driven once per frame from the main
// thread: an asynchronous connect that is polled, reads that take only what has already
// arrived, and a whole-buffer send bounded by the send time-out. An interface so that
// tests can put a scripted socket in place of the network.
class TcpSocket {
 public:
  virtual ~TcpSocket() = default;

  // Starts connecting to a host name or IPv4 address (a name is resolved without
  // blocking the frame); any previous connection is closed first. A failure found at
  // once is reported here and by every later PollConnect.
  virtual ConnectStatus BeginConnect(const std::string& host, std::uint16_t port) = 0;
  // Advances the pending connect; Connected and Failed are final until the next
  // BeginConnect.
  virtual ConnectStatus PollConnect() = 0;
  virtual bool IsConnected() const = 0;

  // Bytes ready to read without waiting.
  virtual IoResult Available() = 0;
  // Reads at most buffer.size() bytes of what has arrived; never waits.
  virtual IoResult Receive(std::span<std::uint8_t> buffer) = 0;
  // Writes all of data, waiting at most the send time-out for room; anything short of
  // all is Failed (the stream is then out of step and must be closed).
  virtual IoResult Send(std::span<const std::uint8_t> data) = 0;

  // Shuts both directions and closes; safe to call more than once.
  virtual void Close() = 0;

  virtual std::optional<Endpoint> RemoteEndpoint() const = 0;
  // Why the connect or the last operation failed.
  virtual const std::string& LastError() const = 0;
};

using TcpSocketFactory = std::function<std::unique_ptr<TcpSocket>()>;

struct TcpSocketOptions {
  int sendBufferBytes = 8192;
  int receiveBufferBytes = 8192;
  int sendTimeoutMs = 1000;
  int receiveTimeoutMs = 1000;
  bool noDelay = true;
};

// The operating system's socket (IPv4).
std::unique_ptr<TcpSocket> MakeTcpSocket(const TcpSocketOptions& options = {});

}  // namespace platform
