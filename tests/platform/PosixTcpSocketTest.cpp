/*
 * Drives a non-blocking TCP socket against a real peer on the loopback interface, all in one
 * thread. LoopbackPort supplies the other end, ConnectAndWait polls the connect until it settles,
 * and the tests then use raw system calls on the accepted peer to see what arrived or to send
 * something back. Delivery takes time even on loopback, so checks that depend on the other end
 * wait with a limit. The last test uses the scripted fake socket and needs no network.
 */
#include "platform/PosixTcpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/FakeTcpSocket.h"

namespace platform {
namespace {

// Waits for the loopback network to deliver, in steps of 1 ms, giving up after 2 s.
bool WaitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 2000; ++i) {
    if (done()) return true;
    ::poll(nullptr, 0, 1);
  }
  // Looks once more, since the condition may have come true during the last wait.
  return done();
}

// A TCP socket bound to 127.0.0.1 on a free port; listening unless told otherwise (a
// bound socket that does not listen refuses connects at once).
class LoopbackPort {
 public:
  explicit LoopbackPort(bool listen) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, which makes bind pick a free one; getsockname then reads back which it
    // was.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The kernel completes connects to a listening socket by itself and queues them, so a test can
    // finish connecting before it calls Accept in the same thread.
    if (listen) ::listen(fd_, 4);
  }
  ~LoopbackPort() {
    if (peer_ >= 0) ::close(peer_);
    ::close(fd_);
  }

  std::uint16_t Port() const { return port_; }
  // Blocks until a connection is there, so connect first. The object keeps one peer handle and
  // closes it at the end, so call this once per port.
  int Accept() { return peer_ = ::accept(fd_, nullptr, nullptr); }
  void ClosePeer() {
    ::close(peer_);
    // Keeps the destructor from closing the number again, when it might already belong to another
    // descriptor.
    peer_ = -1;
  }

 private:
  int fd_ = -1;
  int peer_ = -1;
  std::uint16_t port_ = 0;
};

// Gives 0 when the option cannot be read.
int IntOption(int fd, int level, int name) {
  int value = 0;
  socklen_t length = sizeof value;
  ::getsockopt(fd, level, name, &value, &length);
  return value;
}

// Returns the settled state, or Connecting if the time limit ran out first.
ConnectStatus ConnectAndWait(TcpSocket& socket, const std::string& host, std::uint16_t port) {
  socket.BeginConnect(host, port);
  WaitUntil([&] { return socket.PollConnect() != ConnectStatus::Connecting; });
  return socket.PollConnect();
}

TEST(PosixTcpSocketTest, ConnectsSendsAndReceivesInPieces) {
  LoopbackPort listener(true);
  PosixTcpSocket socket;
  ASSERT_EQ(ConnectAndWait(socket, "127.0.0.1", listener.Port()), ConnectStatus::Connected) << socket.LastError();
  EXPECT_TRUE(socket.IsConnected());
  int peer = listener.Accept();
  ASSERT_GE(peer, 0);

  const std::vector<std::uint8_t> request = {0, 0, 0, 8, 0, 0, 0, 102, 5, 1, 2, 3, 4, 5, 6, 7, 8};
  IoResult sent = socket.Send(request);
  ASSERT_TRUE(sent.IsOk()) << sent.error;
  EXPECT_EQ(sent.bytes, request.size());
  std::vector<std::uint8_t> received(64);
  ASSERT_TRUE(WaitUntil([&] {
    // MSG_PEEK leaves the bytes queued, so each attempt counts from the start until all 17 are
    // there, and MSG_DONTWAIT keeps an attempt from blocking. The plain recv that follows then
    // takes the whole request at once.
    return ::recv(peer, received.data(), received.size(), MSG_PEEK | MSG_DONTWAIT) ==
           static_cast<ssize_t>(request.size());
  }));
  received.resize(static_cast<std::size_t>(::recv(peer, received.data(), received.size(), 0)));
  EXPECT_EQ(received, request);

  const std::uint8_t reply[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  ASSERT_EQ(::send(peer, reply, sizeof reply, 0), 10);
  ASSERT_TRUE(WaitUntil([&] { return socket.Available().bytes == 10; }));
  std::uint8_t part[4];
  // Takes 4 of the 10 bytes and leaves 6, so part[3] is 3 and the next read starts at 4 and ends
  // with 9 in rest[5].
  IoResult first = socket.Receive(part);
  ASSERT_TRUE(first.IsOk());
  EXPECT_EQ(first.bytes, 4u);
  EXPECT_EQ(part[3], 3);
  EXPECT_EQ(socket.Available().bytes, 6u);
  std::uint8_t rest[16];
  IoResult second = socket.Receive(rest);
  EXPECT_EQ(second.bytes, 6u);
  EXPECT_EQ(rest[5], 9);
  IoResult empty = socket.Receive(rest);
  EXPECT_TRUE(empty.IsOk());
  EXPECT_EQ(empty.bytes, 0u);  // nothing there: no waiting, no error

  auto remote = socket.RemoteEndpoint();
  ASSERT_TRUE(remote);
  EXPECT_EQ(remote->address, "127.0.0.1");
  EXPECT_EQ(remote->port, listener.Port());
}

TEST(PosixTcpSocketTest, AppliesTheConnectionOptions) {
  LoopbackPort listener(true);
  PosixTcpSocket socket;
  ASSERT_EQ(ConnectAndWait(socket, "127.0.0.1", listener.Port()), ConnectStatus::Connected);
  int fd = socket.NativeHandle();
  // Linux reports twice the size that was set.
  EXPECT_EQ(IntOption(fd, SOL_SOCKET, SO_SNDBUF), 2 * 8192);
  EXPECT_EQ(IntOption(fd, SOL_SOCKET, SO_RCVBUF), 2 * 8192);
  EXPECT_NE(IntOption(fd, IPPROTO_TCP, TCP_NODELAY), 0);
  timeval timeout {};
  socklen_t length = sizeof timeout;
  ::getsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, &length);
  // A timeval holds seconds and microseconds; 1 s and 0 µs come to 1000 ms.
  EXPECT_EQ(timeout.tv_sec * 1000 + timeout.tv_usec / 1000, 1000);
  ::getsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, &length);
  EXPECT_EQ(timeout.tv_sec * 1000 + timeout.tv_usec / 1000, 1000);
}

TEST(PosixTcpSocketTest, ResolvesAHostNameWithoutBlocking) {
  LoopbackPort listener(true);
  PosixTcpSocket socket;
  // The listener has an IPv4 address only, so the connect must end up there even where the name
  // also resolves to ::1.
  EXPECT_EQ(ConnectAndWait(socket, "localhost", listener.Port()), ConnectStatus::Connected) << socket.LastError();
}

TEST(PosixTcpSocketTest, ARefusedConnectFailsWithAReason) {
  // The port stays bound during the test, so no other program can start listening on it.
  LoopbackPort notListening(false);
  PosixTcpSocket socket;
  EXPECT_EQ(ConnectAndWait(socket, "127.0.0.1", notListening.Port()), ConnectStatus::Failed);
  EXPECT_FALSE(socket.LastError().empty());
  EXPECT_FALSE(socket.IsConnected());
  EXPECT_EQ(socket.Send(std::vector<std::uint8_t>{1}).status, IoStatus::Failed);
}

TEST(PosixTcpSocketTest, APeerThatClosesIsToldApartFromAnIdleOne) {
  LoopbackPort listener(true);
  PosixTcpSocket socket;
  ASSERT_EQ(ConnectAndWait(socket, "127.0.0.1", listener.Port()), ConnectStatus::Connected);
  ASSERT_GE(listener.Accept(), 0);
  // An open connection with nothing to read gives Ok and 0 bytes. Only the status tells it from a
  // closed one, so callers must not take 0 bytes for the end.
  IoResult idle = socket.Available();
  EXPECT_TRUE(idle.IsOk());
  EXPECT_EQ(idle.bytes, 0u);

  listener.ClosePeer();
  ASSERT_TRUE(WaitUntil([&] { return socket.Available().status == IoStatus::Closed; }));
  std::uint8_t buffer[4];
  EXPECT_EQ(socket.Receive(buffer).status, IoStatus::Closed);
}

TEST(PosixTcpSocketTest, ASendThatFindsNoRoomGivesUpAfterTheSendTimeout) {
  LoopbackPort listener(true);
  TcpSocketOptions options;
  options.sendTimeoutMs = 20;  // short, so that the test waits little
  PosixTcpSocket socket(options);
  ASSERT_EQ(ConnectAndWait(socket, "127.0.0.1", listener.Port()), ConnectStatus::Connected);
  ASSERT_GE(listener.Accept(), 0);  // and never reads

  // These 16 MiB are meant to exceed what both ends can buffer, so with a peer that never reads
  // the send runs out of room part way.
  std::vector<std::uint8_t> big(16 << 20, 0x5a);
  IoResult sent = socket.Send(big);
  EXPECT_EQ(sent.status, IoStatus::Failed);
  // The count tells how much was taken before the timeout, and it is less than the whole.
  EXPECT_LT(sent.bytes, big.size());
}

TEST(PosixTcpSocketTest, CloseEndsTheConnectionForThePeer) {
  LoopbackPort listener(true);
  PosixTcpSocket socket;
  ASSERT_EQ(ConnectAndWait(socket, "127.0.0.1", listener.Port()), ConnectStatus::Connected);
  int peer = listener.Accept();
  ASSERT_EQ(socket.Send(std::vector<std::uint8_t>{7, 8}).bytes, 2u);
  socket.Close();
  // Closing twice is allowed and changes nothing more.
  socket.Close();
  EXPECT_FALSE(socket.IsConnected());
  EXPECT_EQ(socket.NativeHandle(), -1);
  // The bytes sent before the close still arrive, then the end of the stream.
  std::uint8_t buffer[8];
  pollfd entry {peer, POLLIN, 0};
  // Waiting with poll limits each step to 2 s, where a bare recv could hang. Queued data is
  // delivered before the end of the stream, so the first recv gives 2 and the second 0.
  ASSERT_EQ(::poll(&entry, 1, 2000), 1);
  EXPECT_EQ(::recv(peer, buffer, sizeof buffer, 0), 2);
  ASSERT_EQ(::poll(&entry, 1, 2000), 1);
  EXPECT_EQ(::recv(peer, buffer, sizeof buffer, 0), 0);
}

TEST(FakeTcpSocketTest, ScriptsAConnectThatNeverCompletes) {
  test::FakeTcpSocket fake;
  fake.connectOutcome = ConnectStatus::Connecting;
  TcpSocket& socket = fake;
  socket.BeginConnect("game.example", 9001);
  // The fake copies connectOutcome into its state at each poll, so Connecting never moves on, and
  // the Send below fails for want of a connection.
  for (int frame = 0; frame < 100; ++frame) ASSERT_EQ(socket.PollConnect(), ConnectStatus::Connecting);
  EXPECT_EQ(socket.Send(std::vector<std::uint8_t>{1}).status, IoStatus::Failed);
}

}  // namespace
}  // namespace platform
