#include "platform/PosixTcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {
namespace {

std::string ErrnoText(std::string_view what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

int PendingSocketError(int fd) {
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
    return errno;
  }
  return error;
}

timeval ToTimeval(int milliseconds) {
  timeval value {};
  value.tv_sec = milliseconds / 1000;
  value.tv_usec = (milliseconds % 1000) * 1000;
  return value;
}

}  // namespace

// Shared between the socket and its resolver thread, so that a socket closed while a
// name is still being looked up does not leave the thread writing into freed memory.
struct PosixTcpSocket::Resolution {
  std::mutex mutex;
  bool done = false;
  bool found = false;
  std::uint32_t address = 0;  // network byte order
  std::string error;
};

PosixTcpSocket::PosixTcpSocket(const TcpSocketOptions& options) : options_(options) {}

PosixTcpSocket::~PosixTcpSocket() { Close(); }

ConnectStatus PosixTcpSocket::BeginConnect(const std::string& host, std::uint16_t port) {
  Close();
  lastError_.clear();
  port_ = port;
  if (host.empty() || port == 0) {
    return Fail("no address to connect to");
  }
  in_addr numeric {};
  if (::inet_pton(AF_INET, host.c_str(), &numeric) == 1) {
    return StartConnect(numeric.s_addr, port);
  }
  // getaddrinfo blocks for as long as the name servers take, so it runs on a thread of
  // its own and the connect poll picks the answer up in a later frame.
  auto resolution = std::make_shared<Resolution>();
  try {
    std::thread([resolution, host] {
      addrinfo hints {};
      hints.ai_family = AF_INET;
      hints.ai_socktype = SOCK_STREAM;
      addrinfo* found = nullptr;
      int result = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
      std::lock_guard lock(resolution->mutex);
      if (result == 0 && found != nullptr) {
        resolution->found = true;
        resolution->address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
      } else {
        resolution->error = "cannot resolve " + host + ": " + ::gai_strerror(result);
      }
      if (found != nullptr) ::freeaddrinfo(found);
      resolution->done = true;
    }).detach();
  } catch (const std::system_error& error) {
    return Fail(std::string("cannot start the name lookup: ") + error.what());
  }
  resolution_ = std::move(resolution);
  status_ = ConnectStatus::Connecting;
  return status_;
}

ConnectStatus PosixTcpSocket::StartConnect(std::uint32_t addressNetworkOrder, std::uint16_t port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    return Fail(ErrnoText("cannot create a socket", errno));
  }
  // Buffer sizes are set before connecting so that the window offered matches them.
  // Linux reports back twice the value set, for its own bookkeeping.
  const timeval sendTimeout = ToTimeval(options_.sendTimeoutMs);
  const timeval receiveTimeout = ToTimeval(options_.receiveTimeoutMs);
  const int noDelay = options_.noDelay ? 1 : 0;
  if (::setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &options_.sendBufferBytes, sizeof(int)) != 0 ||
      ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &options_.receiveBufferBytes, sizeof(int)) != 0 ||
      ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout) != 0 ||
      ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &receiveTimeout, sizeof receiveTimeout) != 0 ||
      ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay) != 0) {
    return Fail(ErrnoText("cannot set socket options", errno));
  }
  sockaddr_in address {};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = addressNetworkOrder;
  if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    status_ = ConnectStatus::Connected;
    return status_;
  }
  // A refused loopback connect usually fails right here rather than in the poll.
  if (errno != EINPROGRESS && errno != EINTR) {
    return Fail(ErrnoText("cannot connect", errno));
  }
  status_ = ConnectStatus::Connecting;
  return status_;
}

ConnectStatus PosixTcpSocket::PollConnect() {
  if (status_ != ConnectStatus::Connecting) {
    return status_;
  }
  if (resolution_) {
    std::unique_lock lock(resolution_->mutex);
    if (!resolution_->done) {
      return status_;
    }
    auto resolution = std::move(resolution_);
    if (!resolution->found) {
      return Fail(resolution->error);
    }
    std::uint32_t address = resolution->address;
    lock.unlock();
    return StartConnect(address, port_);
  }
  pollfd entry {fd_, POLLOUT, 0};
  int ready = ::poll(&entry, 1, 0);
  if (ready < 0) {
    return errno == EINTR ? status_ : Fail(ErrnoText("cannot poll the connect", errno));
  }
  if (ready == 0) {
    return status_;
  }
  if (int error = PendingSocketError(fd_); error != 0) {
    return Fail(ErrnoText("cannot connect", error));
  }
  status_ = ConnectStatus::Connected;
  return status_;
}

IoResult PosixTcpSocket::Available() {
  if (status_ != ConnectStatus::Connected) {
    return IoFailure("not connected");
  }
  // Poll before counting: bytes that arrive between the two calls then read
  // as bytes, never as an end. Readable with nothing to read is the end.
  pollfd entry {fd_, POLLIN | POLLRDHUP, 0};
  const bool signalled = ::poll(&entry, 1, 0) > 0;
  int count = 0;
  if (::ioctl(fd_, FIONREAD, &count) != 0) {
    return IoFailure(ErrnoText("cannot query the socket", errno));
  }
  if (count > 0) {
    return {static_cast<std::size_t>(count), IoStatus::Ok, {}};
  }
  if (signalled) {
    if ((entry.revents & POLLERR) != 0) {
      return IoFailure(ErrnoText("connection lost", PendingSocketError(fd_)));
    }
    if ((entry.revents & (POLLIN | POLLRDHUP | POLLHUP)) != 0) {
      return {0, IoStatus::Closed, "the server closed the connection"};
    }
  }
  return {};
}

IoResult PosixTcpSocket::Receive(std::span<std::uint8_t> buffer) {
  if (status_ != ConnectStatus::Connected) {
    return IoFailure("not connected");
  }
  if (buffer.empty()) {
    return {};
  }
  for (;;) {
    ssize_t count = ::recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (count > 0) {
      return {static_cast<std::size_t>(count), IoStatus::Ok, {}};
    }
    if (count == 0) {
      return {0, IoStatus::Closed, "the server closed the connection"};
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return {};
    return IoFailure(ErrnoText("cannot receive", errno));
  }
}

IoResult PosixTcpSocket::Send(std::span<const std::uint8_t> data) {
  if (status_ != ConnectStatus::Connected) {
    return IoFailure("not connected");
  }
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(options_.sendTimeoutMs);
  std::size_t sent = 0;
  while (sent < data.size()) {
    // MSG_NOSIGNAL: a peer that went away must give an error here, not kill the
    // process with SIGPIPE.
    ssize_t count = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (count > 0) {
      sent += static_cast<std::size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      IoResult failed = IoFailure(ErrnoText("cannot send", errno));
      failed.bytes = sent;
      return failed;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd entry {fd_, POLLOUT, 0};
    if (left <= 0 || (::poll(&entry, 1, static_cast<int>(left)) == 0)) {
      IoResult failed = IoFailure("send timed out after " + std::to_string(options_.sendTimeoutMs) + " ms");
      failed.bytes = sent;
      return failed;
    }
  }
  return {sent, IoStatus::Ok, {}};
}

void PosixTcpSocket::Close() {
  resolution_.reset();
  if (fd_ >= 0) {
    // close() returns at once and the kernel still delivers what was queued before
    // ending the connection gracefully, so the peer loses nothing and no frame waits
    // (well inside the 100 ms a disconnect may take).
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    fd_ = -1;
  }
  status_ = ConnectStatus::Idle;
}

std::optional<Endpoint> PosixTcpSocket::RemoteEndpoint() const {
  if (fd_ < 0) {
    return std::nullopt;
  }
  sockaddr_in address {};
  socklen_t length = sizeof address;
  if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || address.sin_family != AF_INET) {
    return std::nullopt;
  }
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  return Endpoint {text, ntohs(address.sin_port)};
}

ConnectStatus PosixTcpSocket::Fail(std::string error) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  resolution_.reset();
  lastError_ = std::move(error);
  status_ = ConnectStatus::Failed;
  return status_;
}

IoResult PosixTcpSocket::IoFailure(std::string error) {
  lastError_ = error;
  return {0, IoStatus::Failed, std::move(error)};
}

std::unique_ptr<TcpSocket> MakeTcpSocket(const TcpSocketOptions& options) {
  return std::make_unique<PosixTcpSocket>(options);
}

}  // namespace platform
