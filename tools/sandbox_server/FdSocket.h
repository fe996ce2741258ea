#pragma once

#include <string>

#include "platform/TcpSocket.h"

namespace sandbox {

// The server end of one accepted TCP connection behind the client's socket
// interface, so the game server reads frames with the client's own frame
// parser. Reads and writes never wait: the one loop of the game server serves
// every client, so no client may hold it. Owned by its GameConnection; the
// game server's thread only.
class FdSocket final : public platform::TcpSocket {
 public:
  explicit FdSocket(int fd);
  ~FdSocket() override;
  FdSocket(const FdSocket&) = delete;
  FdSocket& operator=(const FdSocket&) = delete;

  [[nodiscard]] int Fd() const { return fd_; }

  // An accepted connection needs no connect.
  platform::ConnectStatus BeginConnect(const std::string& host, std::uint16_t port) override;
  platform::ConnectStatus PollConnect() override;
  bool IsConnected() const override { return fd_ >= 0; }
  // Closed when the peer has ended the stream and nothing is left.
  platform::IoResult Available() override;
  platform::IoResult Receive(std::span<std::uint8_t> buffer) override;
  // Writes what the socket takes now, perhaps nothing; Ok with the count.
  platform::IoResult WriteSome(std::span<const std::uint8_t> data);
  // All or Failed, without waiting for room (the interface's whole-buffer send).
  platform::IoResult Send(std::span<const std::uint8_t> data) override;
  void Close() override;
  std::optional<platform::Endpoint> RemoteEndpoint() const override;
  const std::string& LastError() const override { return lastError_; }

 private:
  platform::IoResult Failure(const std::string& what);

  int fd_;
  std::string lastError_;
};

}  // namespace sandbox
