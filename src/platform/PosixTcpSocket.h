#pragma once

#include <memory>

#include "platform/TcpSocket.h"

namespace platform {

// The POSIX implementation of TcpSocket: a non-blocking IPv4 socket. Host names are
// resolved on a short-lived thread of their own, whose result the connect poll picks
// up; everything else runs on the caller's thread (the main thread).
class PosixTcpSocket final : public TcpSocket {
 public:
  explicit PosixTcpSocket(const TcpSocketOptions& options = {});
  ~PosixTcpSocket() override;
  PosixTcpSocket(const PosixTcpSocket&) = delete;
  PosixTcpSocket& operator=(const PosixTcpSocket&) = delete;

  ConnectStatus BeginConnect(const std::string& host, std::uint16_t port) override;
  ConnectStatus PollConnect() override;
  bool IsConnected() const override { return status_ == ConnectStatus::Connected; }

  IoResult Available() override;
  IoResult Receive(std::span<std::uint8_t> buffer) override;
  IoResult Send(std::span<const std::uint8_t> data) override;
  void Close() override;

  std::optional<Endpoint> RemoteEndpoint() const override;
  const std::string& LastError() const override { return lastError_; }

  // The descriptor, -1 when there is none; for tests that inspect socket options.
  int NativeHandle() const { return fd_; }

 private:
  struct Resolution;

  ConnectStatus StartConnect(std::uint32_t addressNetworkOrder, std::uint16_t port);
  ConnectStatus Fail(std::string error);
  IoResult IoFailure(std::string error);

  TcpSocketOptions options_;
  int fd_ = -1;
  ConnectStatus status_ = ConnectStatus::Idle;
  std::shared_ptr<Resolution> resolution_;
  std::uint16_t port_ = 0;
  std::string lastError_;
};

}  // namespace platform
