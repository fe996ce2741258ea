/*
 * Wraps an already connected descriptor as a non-blocking socket that owns it. Reads and writes
 * return at once: a result of Ok with 0 bytes means "nothing now", while Closed means the stream
 * has ended or the socket was closed here. A descriptor of -1 marks the closed state, which the
 * calls check before touching the system.
 */
#include "FdSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sandbox {

// Takes ownership: the destructor closes the descriptor, so the caller must not. If the flags
// cannot be read, they are left as they are.
FdSocket::FdSocket(int fd) : fd_(fd) {
  const int flags = ::fcntl(fd_, F_GETFL, 0);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
}

FdSocket::~FdSocket() { Close(); }

// The address is ignored, since the connection exists before this object does; the answer depends
// only on whether the descriptor is still open.
platform::ConnectStatus FdSocket::BeginConnect(const std::string&, std::uint16_t) {
  return fd_ >= 0 ? platform::ConnectStatus::Connected : platform::ConnectStatus::Failed;
}

platform::ConnectStatus FdSocket::PollConnect() { return BeginConnect({}, 0); }

// Call it straight after the failing system call, because a later call may overwrite errno.
platform::IoResult FdSocket::Failure(const std::string& what) {
  lastError_ = what + ": " + std::strerror(errno);
  return {0, platform::IoStatus::Failed, lastError_};
}

platform::IoResult FdSocket::Available() {
  if (fd_ < 0) return {0, platform::IoStatus::Closed, "closed"};
  int count = 0;
  if (::ioctl(fd_, FIONREAD, &count) != 0) return Failure("FIONREAD");
  if (count > 0) return {static_cast<std::size_t>(count), platform::IoStatus::Ok, {}};
  // Nothing to read: either nothing came yet or the peer has ended the stream.
  char probe = 0;
  // FIONREAD gives 0 both for an idle peer and for one that has finished, so one byte is peeked at
  // to tell them apart. Peeking leaves it queued; a byte arriving between the two calls is counted
  // next time.
  const ssize_t peeked = ::recv(fd_, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
  if (peeked == 0) return {0, platform::IoStatus::Closed, "the peer closed the connection"};
  if (peeked < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return Failure("recv");
  return {0, platform::IoStatus::Ok, {}};
}

// The buffer must not be empty: recv returns 0 for a zero length, which here reads as the end of
// the stream.
platform::IoResult FdSocket::Receive(std::span<std::uint8_t> buffer) {
  if (fd_ < 0) return {0, platform::IoStatus::Closed, "closed"};
  const ssize_t count = ::recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
  if (count > 0) return {static_cast<std::size_t>(count), platform::IoStatus::Ok, {}};
  if (count == 0) return {0, platform::IoStatus::Closed, "the peer closed the connection"};
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return {0, platform::IoStatus::Ok, {}};
  return Failure("recv");
}

// Sends as much as the system takes and reports the count. With 1000 bytes and room for 600, the
// next send would block, the loop ends and the result is 600 with Ok. MSG_NOSIGNAL turns a
// vanished peer into an error instead of a SIGPIPE that could end the process.
platform::IoResult FdSocket::WriteSome(std::span<const uint8_t> data) {
  if (fd_ < 0) return {0, platform::IoStatus::Closed, "closed"};
  std::size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t count = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (count > 0) {
      sent += static_cast<std::size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    return Failure("send");
  }
  return {sent, platform::IoStatus::Ok, {}};
}

// All or nothing in status only: in that same case the result is Failed, yet bytes still says 600,
// and those have already gone out.
platform::IoResult FdSocket::Send(std::span<const uint8_t> data) {
  platform::IoResult written = WriteSome(data);
  if (written.IsOk() && written.bytes < data.size()) {
    lastError_ = "no room to send";
    written.status = platform::IoStatus::Failed;
    written.error = lastError_;
  }
  return written;
}

void FdSocket::Close() {
  if (fd_ < 0) return;
  ::shutdown(fd_, SHUT_RDWR);
  ::close(fd_);
  // Makes a second Close, such as the destructor's, do nothing; otherwise it could close an
  // unrelated descriptor that had since been given the same number.
  fd_ = -1;
}

std::optional<platform::Endpoint> FdSocket::RemoteEndpoint() const {
  sockaddr_in address {};
  socklen_t length = sizeof address;
  if (fd_ < 0 || ::getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return std::nullopt;
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  // The port arrives in network byte order and is converted to the host's.
  return platform::Endpoint {text, ntohs(address.sin_port)};
}

}  // namespace sandbox
