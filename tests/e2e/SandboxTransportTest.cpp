// The local servers attacked through their transport: reconnects naming
// another player, late or from elsewhere, a second entry of one account,
// headers announcing huge bodies, clients that flood requests and read
// nothing or everything, a process out of descriptors and HTTP connections
// that say nothing, or their request slowly.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <httplib.h>

#include "FdSocket.h"
#include "GameClientProbe.h"
#include "GameConnection.h"
#include "GameRequests.h"
#include "HttpListener.h"
#include "HttpRequestFrame.h"
#include "RoleBook.h"
#include "SandboxFixture.h"
#include "TransportFixture.h"
#include "net/DataHelperFrame.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Login.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

// Two different users, so that a connection acting for the wrong one can be told apart.
constexpr int32_t kPlayer = 7;
constexpr int32_t kOtherPlayer = 8;

class SandboxTransportTest : public TransportFixture {};

// Follows one user's play through a takeover attempt, a lost connection, a resume and a new login.
// Refused probes stay open throughout, which is why the connection counts awaited below include
// them.
TEST_F(SandboxTransportTest, AReconnectResumesOnlyTheLostPlayOfTheCurrentLogin) {
  auto player = Probe();
  ASSERT_TRUE(Enter(*player, kPlayer));

  // Nobody takes over a player who is in play.
  auto stranger = Probe();
  EXPECT_FALSE(Reconnect(*stranger, kPlayer));
  // A rename shows whom a connection acts for: it is answered with SC_HUMAN_RENAME when a player
  // stands behind it and with a text code when none does.
  const auto renamed = Rename(*stranger, "taken");
  ASSERT_TRUE(renamed);
  EXPECT_EQ(renamed->id, pb::SC_HUMAN_TEXT_CODE) << "the refused connection acts for nobody";
  auto other = Probe();
  ASSERT_TRUE(Enter(*other, kOtherPlayer));
  EXPECT_FALSE(Reconnect(*other, kPlayer)) << "a connection of one player cannot become another's";

  // The player's connection is lost: its reconnect is honoured, once.
  player.reset();
  // The stranger and the other player remain. The server notices the closed socket in its own
  // time, and a reconnect sent before that would still find the player in play and be refused.
  ASSERT_TRUE(Eventually([&] { return server_->Game().OpenConnections() == 2; }));
  auto resumed = Probe();
  EXPECT_TRUE(Reconnect(*resumed, kPlayer));
  auto late = Probe();
  // The play was resumed a moment ago and is in use again, so a second reconnect for it is
  // refused.
  EXPECT_FALSE(Reconnect(*late, kPlayer));
  const auto own = Rename(*resumed, "旅人新名");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->id, pb::SC_HUMAN_RENAME);

  // A new login makes the play of the old one unresumable.
  resumed.reset();
  // Three are left: the stranger, the other player and the late probe, whose refused reconnect did
  // not close it.
  ASSERT_TRUE(Eventually([&] { return server_->Game().OpenConnections() == 3; }));
  // Opens a new login straight in the session book, without any connection entering with it. The
  // reconnect below is therefore refused because of the login alone, not because someone is in
  // play.
  ASSERT_TRUE(server_->Sessions().Open(kPlayer));
  auto afterLogin = Probe();
  EXPECT_FALSE(Reconnect(*afterLogin, kPlayer));
}

TEST_F(SandboxTransportTest, AReconnectIsTakenOnlyFromTheSameAddressWithinTheWindow) {
  // From here on the session time is clockMs_, which the test moves by hand, so the window's edge
  // can be hit to the millisecond without waiting for it.
  TakeSessionClock();
  const auto window = std::chrono::duration_cast<std::chrono::milliseconds>(sandbox::SessionBook::kResumeWindow);
  struct Case {
    const char* name;
    const char* from;
    std::chrono::milliseconds after;
    bool resumed;
  };
  // The window includes its last moment: a reconnect exactly at its end is honoured and one a
  // millisecond later is not. The address case uses no delay, so only the address can be the
  // reason for its refusal.
  const Case cases[] = {
      {"at once, from the same address", "127.0.0.1", std::chrono::milliseconds(0), true},
      {"at the window's end", "127.0.0.1", window, true},
      {"past the window", "127.0.0.1", window + std::chrono::milliseconds(1), false},
      {"from another address", "127.0.0.2", std::chrono::milliseconds(0), false},
  };
  int32_t user = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case plays as a user of its own, 21 to 24, so no session or lost play carries over from
    // the case before.
    ++user;
    {
      auto player = Probe();
      ASSERT_TRUE(Enter(*player, user));
    }
    // Zero covers the probes of the previous round too. The clock may move only after the server
    // has seen the loss, or the time would be added before the window begins.
    ASSERT_TRUE(Eventually([&] { return server_->Game().OpenConnections() == 0; }));
    clockMs_ += c.after.count();
    auto asking = ProbeFrom(c.from);
    EXPECT_EQ(Reconnect(*asking, user), c.resumed);
    const auto renamed = Rename(*asking, "改名者");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->id, c.resumed ? pb::SC_HUMAN_RENAME : pb::SC_HUMAN_TEXT_CODE);
    // No time has passed on the session clock since the refusal, so the play is still within its
    // window for its owner's address.
    if (std::strcmp(c.from, "127.0.0.1") != 0) {
      auto own = Probe();
      EXPECT_TRUE(Reconnect(*own, user)) << "a refused stranger leaves the player's own reconnect";
    }
  }
}

TEST_F(SandboxTransportTest, EnteringAgainElsewhereEndsTheFirstConnection) {
  auto first = Probe();
  ASSERT_TRUE(Enter(*first, kPlayer));
  auto second = Probe();
  ASSERT_TRUE(Enter(*second, kPlayer));

  // Whatever the first connection still sends acts for nobody; it is told
  // why and closed.
  const auto told = Rename(*first, "旧连接");
  pb::SCHumanTextCode code;
  // The order of the conditions matters: the body is parsed as a text code only once a message has
  // come and its id says that it is one.
  ASSERT_TRUE(told && told->id == pb::SC_HUMAN_TEXT_CODE && code.ParseFromString(told->body));
  EXPECT_EQ(code.id(), sandbox::GameRequests::kLoggedInElsewhere);
  EXPECT_FALSE(first->Next()) << "the first connection is closed";
  // The role book is asked directly, since a refusal sent to the client would not prove that the
  // name was left unwritten.
  EXPECT_NE(server_->Roles().Find(kPlayer)->name, "旧连接");

  const auto renamed = Rename(*second, "新连接");
  ASSERT_TRUE(renamed);
  EXPECT_EQ(renamed->id, pb::SC_HUMAN_RENAME);
  EXPECT_TRUE(Eventually([&] { return server_->Game().OpenConnections() == 1; }));
}

TEST_F(SandboxTransportTest, HeadersAnnouncingHugeBodiesTakeNoMemoryAndEndTheirConnection) {
  // Measured before any client connects, so the later difference covers what the connections cost.
  const long before = ResidentBytes();
  const auto header = DataHelper::PackageMessage(pb::CS_HEART_BEAT, 5, std::vector<uint8_t>(8));
  // Only the first nine bytes of the packed frame are kept, which leaves a header without its
  // body. Its first four bytes are the length, overwritten on the next line with 0x00400000, or
  // 4,194,304.
  std::vector<uint8_t> huge(header.begin(), header.begin() + 9);
  huge[0] = 0x00, huge[1] = 0x40, huge[2] = 0x00, huge[3] = 0x00;  // 4 MiB, big-endian
  // Makes sure that the client's own frame reader sees the same 4 MiB; with the bytes in the wrong
  // order the test would announce some other size.
  ASSERT_EQ(DataHelper::ReadFrameInt(huge), 4 * 1024 * 1024);
  std::vector<std::unique_ptr<RawClient>> clients;
  for (int i = 0; i < 200; ++i) {
    clients.push_back(std::make_unique<RawClient>(server_->GamePort()));
    ASSERT_TRUE(clients.back()->Connected());
    ASSERT_TRUE(clients.back()->Write(huge));
  }
  for (auto& client : clients) EXPECT_TRUE(client->WaitClosed());
  // Setting aside the announced bodies for 200 connections would take 800 MiB, far above this
  // bound of 32 MiB.
  EXPECT_LT(ResidentBytes() - before, 32L * 1024 * 1024);

  // Announced bodies within the cap grow only with the bytes that came.
  const long within = ResidentBytes();
  auto atCap = DataHelper::PackageMessage(pb::CS_HEART_BEAT, 5,
                                          std::vector<uint8_t>(sandbox::GameConnection::kMaxRequestBody));
  // The header still announces the largest allowed body, but only eight bytes of it are sent, so
  // each connection stays in the middle of its frame.
  atCap.resize(9 + 8);
  clients.clear();
  for (int i = 0; i < 200; ++i) {
    clients.push_back(std::make_unique<RawClient>(server_->GamePort()));
    ASSERT_TRUE(clients.back()->Write(atCap));
  }
  auto probe = Probe();
  ASSERT_TRUE(HeartBeat(*probe)) << "the server still answers";
  // The 200 waiting clients and the probe: an unfinished frame within the cap is no reason to
  // close a connection. The bound below leaves about 20 KiB for each client.
  EXPECT_EQ(server_->Game().OpenConnections(), 201);
  EXPECT_LT(ResidentBytes() - within, 4L * 1024 * 1024);
}

TEST_F(SandboxTransportTest, AClientThatNeverReadsDelaysNoOtherClientAndIsDropped) {
  RawClient stalled(server_->GamePort(), 4096);
  ASSERT_TRUE(stalled.Connected());
  const auto heartBeat = Frame(pb::CS_HEART_BEAT, pb::CSHeartbeat());
  // The flood is capped at 64 MiB and returns what was really written, which is less when the
  // server stops taking requests from a client that leaves its replies unread.
  const std::size_t written = stalled.Flood(heartBeat, 64 * 1024 * 1024);
  ASSERT_GT(written, 1024u * 1024u) << "enough requests that the replies fill every buffer on the way";

  auto other = Probe();
  EXPECT_TRUE(HeartBeat(*other));
  EXPECT_TRUE(HeartBeat(*other));
  EXPECT_EQ(server_->Game().Stalled(), 0) << "not before the stall limit";

  // Kept at it until its unread replies stand at the high-water mark (the
  // kernel's buffers on the way take the first megabytes).
  server_->Game().SetStallLimit(std::chrono::milliseconds(20));
  // One flood may not be enough, because replies move on into the kernel's buffers and make room
  // again. Each try sends up to 1 MiB more until the server counts the client as stalled.
  EXPECT_TRUE(Eventually([&] {
    stalled.Flood(heartBeat, 1024 * 1024);
    return server_->Game().Stalled() > 0;
  }));
  EXPECT_TRUE(stalled.WaitClosed());
  // Exactly one drop, so the other client, which was connected all the while under the same short
  // limit, was not counted.
  EXPECT_EQ(server_->Game().Stalled(), 1);
  EXPECT_TRUE(HeartBeat(*other)) << "a client that reads its replies stays";
}

TEST_F(SandboxTransportTest, MessagesPilingUpPastTheLimitEndTheConnection) {
  auto deaf = Probe();
  ASSERT_TRUE(Enter(*deaf, kPlayer));
  auto other = Probe();
  ASSERT_TRUE(Enter(*other, kOtherPlayer));
  // Pushed messages come whether or not the client reads; more than every
  // buffer on the way and the limit together.
  const std::string body(1024 * 1024, 'x');
  // Twice the output limit in pushes of 1 MiB, and 16 more for the buffers on the way. With a
  // limit of 8 MiB, for example, that would be 16 + 16 = 32 pushes. The fixed part also keeps the
  // count above zero if the limit is smaller than one body.
  const std::size_t pushes = 2 * sandbox::GameConnection::kOutputLimit / body.size() + 16;
  for (std::size_t i = 0; i < pushes; ++i) server_->PushToUser(kPlayer, pb::SC_HEART_BEAT, body);
  // Only the other player's connection is left.
  EXPECT_TRUE(Eventually([&] { return server_->Game().OpenConnections() == 1; }));
  EXPECT_TRUE(HeartBeat(*other));
}

// Clients that send requests as fast as their sockets take them and read
// every reply, on one thread of their own.
class Flooders {
 public:
  // The sockets are connected before the thread starts, so the thread finds fds_ complete and
  // nothing changes the list while it runs.
  Flooders(int count, uint16_t port, std::vector<uint8_t> frames) : frames_(std::move(frames)) {
    for (int i = 0; i < count; ++i) fds_.push_back(ConnectFrom("127.0.0.1", port));
    thread_ = std::thread([this] { Flood(); });
  }
  // The order matters: the thread must have ended before the descriptors are closed, or it could
  // poll and write to numbers that the process has meanwhile given to something else. The poll
  // timeout of 10 ms bounds the wait when no socket is ready.
  ~Flooders() {
    stop_ = true;
    thread_.join();
    for (int fd : fds_) ::close(fd);
  }
  // The running thread holds this object's address, so the object must not be copied.
  Flooders(const Flooders&) = delete;
  Flooders& operator=(const Flooders&) = delete;

  [[nodiscard]] std::size_t Sent() const { return sent_.load(); }
  [[nodiscard]] std::size_t Received() const { return received_.load(); }

 private:
  void Flood() {
    // For each socket, the place in frames_ where its next send goes on. The descriptors, offsets
    // and poll entries share one index.
    std::vector<std::size_t> offsets(fds_.size(), 0);
    std::vector<pollfd> entries;
    for (int fd : fds_) entries.push_back({fd, POLLIN | POLLOUT, 0});
    std::vector<uint8_t> sink(64 * 1024);
    while (!stop_) {
      if (::poll(entries.data(), entries.size(), 10) <= 0) continue;
      for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].revents & POLLIN) {
          // One read of at most 64 KiB per round, without blocking, so a busy socket cannot keep
          // the thread from the others.
          const ssize_t count = ::recv(entries[i].fd, sink.data(), sink.size(), MSG_DONTWAIT);
          if (count > 0) received_ += static_cast<std::size_t>(count);
        }
        if (entries[i].revents & POLLOUT) {
          // MSG_NOSIGNAL turns a write to a closed connection into an error; without it the signal
          // would end the whole test process.
          const ssize_t count = ::send(entries[i].fd, frames_.data() + offsets[i], frames_.size() - offsets[i],
                                       MSG_NOSIGNAL | MSG_DONTWAIT);
          if (count <= 0) continue;
          // A send may stop in the middle of a frame, and the next one goes on from that byte. At
          // the end of the buffer the offset wraps to 0: at offset 90 of 100, sending 10 gives 100
          // % 100 = 0. As the buffer holds whole frames, the stream stays well formed.
          offsets[i] = (offsets[i] + static_cast<std::size_t>(count)) % frames_.size();
          sent_ += static_cast<std::size_t>(count);
        }
      }
    }
  }

  const std::vector<uint8_t> frames_;
  std::vector<int> fds_;
  // The flag and the two counters are shared between the test's thread and the flooding one, hence
  // atomic.
  std::atomic<bool> stop_ {false};
  std::atomic<std::size_t> sent_ {0};
  std::atomic<std::size_t> received_ {0};
  std::thread thread_;
};

TEST_F(SandboxTransportTest, ClientsFloodingRequestsLeaveOtherPlayersTheirTurn) {
  auto player = Probe();
  ASSERT_TRUE(Enter(*player, kPlayer));
  const auto heartBeat = Frame(pb::CS_HEART_BEAT, pb::CSHeartbeat());
  std::vector<uint8_t> frames;
  for (int i = 0; i < 4096; ++i) frames.insert(frames.end(), heartBeat.begin(), heartBeat.end());
  const Flooders flooders(50, server_->GamePort(), frames);
  // Waits until 16 MiB have gone out over the 50 connections, so the heartbeats below are measured
  // under load and not before it has built up.
  ASSERT_TRUE(Eventually([&] { return flooders.Sent() > 16u * 1024u * 1024u; })) << "the flood is on";

  // Each within the probe's three seconds: a server that let a flooder's
  // backlog go first would keep the player waiting for seconds per reply.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(HeartBeat(*player)) << "heartbeat " << i;
  EXPECT_GT(flooders.Received(), 0u);
  EXPECT_EQ(server_->Game().Stalled(), 0) << "clients that read their replies are served, not dropped";
}

TEST_F(SandboxTransportTest, OutOfDescriptorsTheServerPausesAcceptingInsteadOfSpinning) {
  // The pause is far longer than the test, so no second accept is due while it runs and the
  // failure count can be expected to be exactly one.
  server_->Game().SetAcceptPause(std::chrono::hours(1));
  auto served = Probe();
  // The answer proves that the server has accepted this connection. Merely connected, it could
  // still be waiting in the backlog when the descriptors run out.
  ASSERT_TRUE(HeartBeat(*served));
  // Created before the descriptors are used up, since the test shares its process, and so its
  // limit, with the server.
  const int waiting = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  {
    const DescriptorsExhausted exhausted;
    // The result is not checked, because a non-blocking connect may report that it is still in
    // progress.
    ConnectLoopback(waiting, server_->GamePort());
    ASSERT_TRUE(Eventually([&] { return server_->Game().AcceptFailures() > 0; }));
    // The connection that could not be accepted keeps the listener readable:
    // a loop that polled it again would fail over and over meanwhile.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(HeartBeat(*served));
    EXPECT_EQ(server_->Game().AcceptFailures(), 1);
  }
  ::close(waiting);
}

TEST_F(SandboxTransportTest, AcceptingResumesOnceDescriptorsAreFreeAgain) {
  // Short enough that the pause ends soon after the descriptors are free again.
  server_->Game().SetAcceptPause(std::chrono::milliseconds(20));
  auto served = Probe();
  ASSERT_TRUE(HeartBeat(*served));
  const int waiting = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  {
    const DescriptorsExhausted exhausted;
    // The connect succeeds although the server cannot accept: the kernel completes the handshake
    // and keeps the connection in the listener's backlog.
    ASSERT_EQ(ConnectLoopback(waiting, server_->GamePort()), 0);
    ASSERT_TRUE(Eventually([&] { return server_->Game().AcceptFailures() > 0; }));
  }
  // The served probe and the waiting socket, which did nothing more since it connected. The
  // listener has to come back to it by itself.
  EXPECT_TRUE(Eventually([&] { return server_->Game().OpenConnections() == 2; }));
  ::close(waiting);
}

TEST_F(SandboxTransportTest, SilentAndSlowHttpConnectionsHoldNoWorker) {
  // The idle connections are counted in workers: four times as many silent ones, and one per
  // worker each with half a head and half a body. If a connection held a worker while it waited,
  // none would be left for the request below.
  constexpr std::size_t kWorkers = sandbox::HttpListener::kWorkers;
  std::vector<std::unique_ptr<RawClient>> silent;
  std::vector<std::unique_ptr<RawClient>> halfHead;
  std::vector<std::unique_ptr<RawClient>> halfBody;
  for (std::size_t i = 0; i < 4 * kWorkers; ++i) silent.push_back(std::make_unique<RawClient>(server_->AccountPort()));
  for (std::size_t i = 0; i < kWorkers; ++i) {
    halfHead.push_back(std::make_unique<RawClient>(server_->AccountPort()));
    // Breaks off in the middle of a header name. The other kind sends a whole head that announces
    // ten bytes and then only three of them.
    halfHead.back()->Write("POST /account/version HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Len");
    halfBody.push_back(std::make_unique<RawClient>(server_->AccountPort()));
    halfBody.back()->Write("POST /account/version HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 10\r\n\r\nabc");
  }

  httplib::Client client("127.0.0.1", server_->AccountPort());
  const auto reply = client.Post("/account/version", httplib::Params {});
  ASSERT_TRUE(reply) << httplib::to_string(reply.error());
  EXPECT_EQ(reply->status, 200);
  // Answered while every one of them is still open: none waited for an idle
  // connection to be dropped.
  for (const auto* group : {&silent, &halfHead, &halfBody}) {
    for (const auto& connection : *group) EXPECT_TRUE(connection->Connected() && connection->Quiet());
  }
  // The slow ones are served once their requests are whole.
  for (const auto& connection : halfBody) {
    // The missing seven bytes make up the announced ten. The first 12 characters of the answer are
    // the protocol version and the status.
    connection->Write("defghij");
    EXPECT_EQ(connection->ReadUntil("\r\n").substr(0, 12), "HTTP/1.1 200");
  }
}

TEST_F(SandboxTransportTest, HttpConnectionsBeyondTheLimitAreRefusedWhileAllAreServedAndIdleOnesClosed) {
  // A listener of the test's own, so that its small limits do not touch the fixture's servers.
  OwnListener own;
  own.listener.SetConnectionLimit(4);
  own.listener.SetIdleLimit(std::chrono::milliseconds(100));
  ASSERT_TRUE(own.Start());
  // Every connection has its request in a worker's hands: none is idle.
  std::vector<std::unique_ptr<RawClient>> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(std::make_unique<RawClient>(own.listener.Port()));
    held.back()->Write("GET /hold HTTP/1.1\r\nHost: a\r\n\r\n");
  }
  // Waits until the four requests are being handled. Before that, a connection could still count
  // as idle, and the fifth might find a place instead of a refusal.
  ASSERT_TRUE(Eventually([&] { return own.Holding() == 4; }));

  RawClient beyond(own.listener.Port());
  // Refused without having sent a request: reaching the limit is enough.
  EXPECT_EQ(beyond.ReadUntil("\r\n").substr(0, 12), "HTTP/1.1 503");
  EXPECT_TRUE(beyond.WaitClosed());
  EXPECT_EQ(own.listener.Refused(), 1);

  own.Release();
  for (const auto& connection : held) {
    EXPECT_EQ(connection->ReadUntil("held").substr(0, 12), "HTTP/1.1 200");
    EXPECT_TRUE(connection->WaitClosed()) << "closed when idle too long after its answer";
  }
  // The closed connections have given their places back, so a new one is served under the same
  // limit of four.
  const auto reply = own.Ping();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body, "pong");
}

TEST_F(SandboxTransportTest, TheHttpListenerServesRequestsInTurnAndRefusesWhatItCannotFrame) {
  OwnListener own;
  ASSERT_TRUE(own.Start());

  // Two requests sent at once are answered in order.
  RawClient pipelined(own.listener.Port());
  pipelined.Write("GET /ping HTTP/1.1\r\nHost: a\r\n\r\nPOST /echo HTTP/1.1\r\nHost: a\r\nContent-Length: 5\r\n\r\nhello");
  const std::string both = pipelined.ReadUntil("hello");
  // Were the first answer missing, its position would be npos, the largest value, and the
  // comparison would fail as well.
  EXPECT_LT(both.find("pong"), both.find("hello"));

  // A body announced with Expect is asked for, then served.
  RawClient expecting(own.listener.Port());
  expecting.Write("POST /echo HTTP/1.1\r\nHost: a\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n");
  // The exact text shows that nothing but the interim answer came before the body was sent.
  EXPECT_EQ(expecting.ReadUntil("\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
  expecting.Write("abc");
  const std::string echoed = expecting.ReadUntil("abc");
  EXPECT_EQ(echoed.substr(0, 12), "HTTP/1.1 200");
  EXPECT_EQ(echoed.find("100 Continue"), std::string::npos) << "asked once";

  struct Case {
    const char* request;
    const char* status;
  };
  const Case refused[] = {
      {"POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", "HTTP/1.1 501"},
      // The library would take the second line as a transfer coding and read
      // a body the listener never framed.
      {"POST /echo HTTP/1.1\r\nX-A: 1\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\nabc", "HTTP/1.1 400"},
      // Refused at once, before the body arrives.
      {"GET /ping HTTP/1.1\r\nContent-Length: 500000\r\n\r\n", "HTTP/1.1 413"},
      {"POST /echo HTTP/1.1\r\nContent-Length: 2000000\r\n\r\n", "HTTP/1.1 413"},
      {"GARBAGE\r\n\r\n", "HTTP/1.1 400"},
  };
  for (const Case& c : refused) {
    // A new connection for each request, because a refusal closes the one it came on.
    RawClient client(own.listener.Port());
    client.Write(c.request);
    EXPECT_EQ(client.ReadUntil("\r\n").substr(0, 12), c.status) << c.request;
    EXPECT_TRUE(client.WaitClosed()) << c.request;
  }
}

TEST_F(SandboxTransportTest, OutOfDescriptorsTheHttpListenerPausesAndServesLater) {
  OwnListener own;
  ASSERT_TRUE(own.Start());
  // Made while descriptors remain, connected while none do: only the
  // server's accept fails.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  {
    const DescriptorsExhausted exhausted;
    ASSERT_EQ(ConnectLoopback(fd, own.listener.Port()), 0);
    ASSERT_TRUE(Eventually([&] { return own.listener.AcceptFailures() > 0; }));
    // Long enough for a retrying loop to show itself. Fewer than ten failures in 200 ms means that
    // the listener rests for some 20 ms or more between tries on average.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(own.listener.AcceptFailures(), 10) << "a paused listener does not spin on the failure";
  }
  const std::string request = "GET /ping HTTP/1.1\r\nHost: a\r\n\r\n";
  ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
  // Waits at most three seconds for the answer, so a listener that never resumes fails the test
  // instead of blocking it in recv.
  pollfd entry {fd, POLLIN, 0};
  ASSERT_EQ(::poll(&entry, 1, 3000), 1);
  // Zeroed and read one byte short of its size, so the text stays terminated.
  char reply[256] = {};
  ASSERT_GT(::recv(fd, reply, sizeof reply - 1, 0), 0);
  EXPECT_NE(std::string(reply).find("pong"), std::string::npos);
  ::close(fd);
}

TEST(HttpRequestFrameTest, FindsTheEndOfOneWholeRequest) {
  using Status = sandbox::HttpRequestFrame::Status;
  // Small limits keep the edge cases readable. The header line with 41 digits makes a head of 16 +
  // 46 + 2 = 64 bytes, which just fits; one digit more makes 65 and is refused.
  constexpr std::size_t kMaxHead = 64;
  constexpr std::size_t kMaxBody = 8;
  struct Case {
    const char* bytes;
    Status status;
    // Head and body together, as announced. It is known once the head is whole, even if the body
    // is not: a head of 38 bytes with Content-Length 3 gives 41 although only two body bytes came.
    // A 0 here means that the length is not compared.
    std::size_t length;
  };
  const Case cases[] = {
      {"GET / HTTP/1.1\r\nHost: a\r\n\r\n", Status::Complete, 27},
      {"GET / HTTP/1.1\r\n\r\nGET /next", Status::Complete, 18},  // the next request waits
      {"GET / HTTP/1.1\r\nHost: a\r\n", Status::Incomplete, 0},
      {"POST / HTTP/1.1\r\ncontent-length: 3\r\n\r\nab", Status::Incomplete, 41},
      {"POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabcGET", Status::Complete, 41},
      {"POST / HTTP/1.1\r\nContent-Length: 8\r\n\r\n", Status::Incomplete, 46},   // at the body limit
      {"POST / HTTP/1.1\r\nContent-Length: 9\r\n\r\n", Status::BodyTooLarge, 0},  // past it
      {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", Status::Bad, 0},
      {"POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", Status::Bad, 0},
      {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", Status::Bad, 0},
      {"POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", Status::Bad, 0},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", Status::NotImplemented, 0},
      // Line ends the library would split on and this frame would not.
      {"GET / HTTP/1.1\r\nX-A: 1\nTransfer-Encoding: chunked\r\n\r\n", Status::Bad, 0},
      {"GET / HTTP/1.1\r\nX-A: 1\rX-B: 2\r\n\r\n", Status::Bad, 0},
      {"GET / HTTP/1.1\nHost: a\n\n", Status::Bad, 0},
      {"GET / HTTP/1.1\r\nHost: a\n", Status::Bad, 0},                 // refused before the head ends
      {"GET / HTTP/1.1\r\nHost: a\r", Status::Incomplete, 0},          // its LF may follow
      {"POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\na\nb", Status::Complete, 41},  // a body is bytes
      // A body only where the library reads one.
      {"GET / HTTP/1.1\r\nContent-Length: 1\r\n\r\nx", Status::BodyTooLarge, 0},
      {"HEAD / HTTP/1.1\r\nContent-Length: 1\r\n\r\nx", Status::BodyTooLarge, 0},
      {"GET / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", Status::Complete, 37},
      {"DELETE / HTTP/1.1\r\nContent-Length: 1\r\n\r\nx", Status::Complete, 41},
      // The library would decode the body, or answer an escaped Expect itself.
      {"POST / HTTP/1.1\r\nContent-Encoding: br\r\nContent-Length: 1\r\n\r\nx", Status::NotImplemented, 0},
      {"POST / HTTP/1.1\r\nExpect: 100%2Dcontinue\r\nContent-Length: 1\r\n\r\n", Status::Bad, 0},
      {"GET /\r\n\r\n", Status::Bad, 0},
      {"GET / HTTP/1.1\r\nno colon\r\n\r\n", Status::Bad, 0},
      {"GET / HTTP/1.1\r\nX: 01234567890123456789012345678901234567890\r\n\r\n", Status::Complete, 64},
      {"GET / HTTP/1.1\r\nX: 012345678901234567890123456789012345678901\r\n\r\n", Status::HeadTooLarge, 0},
      {"GET / HTTP/1.1\r\nX: 01234567890123456789012345678901234567890123456789", Status::HeadTooLarge, 0},
  };
  for (const Case& c : cases) {
    const auto frame = sandbox::HttpRequestFrame::Find(c.bytes, kMaxHead, kMaxBody);
    EXPECT_EQ(frame.status, c.status) << c.bytes;
    if (c.length > 0) {
      EXPECT_EQ(frame.length, c.length) << c.bytes;
    }
  }

  const std::string expecting = "POST / HTTP/1.1\r\nHost: a\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\nab";
  // This head is 69 bytes long, so the limit of 64 used above would refuse it; hence 128.
  const auto frame = sandbox::HttpRequestFrame::Find(expecting, 128, kMaxBody);
  EXPECT_TRUE(frame.expectsContinue);
  EXPECT_TRUE(sandbox::HttpRequestFrame::Find("POST / HTTP/1.1\r\nExpect: 100-continue\r\nExpect: other\r\n\r\n", 128,
                                              kMaxBody)
                  .expectsContinue)
      << "one Expect asking is enough";
  // Only the Expect line goes; the other headers and the body stay as they were. The listener has
  // asked for the body itself, and the library, seeing the header, would ask a second time.
  EXPECT_EQ(sandbox::HttpRequestFrame::WithoutExpect(expecting, frame.headLength),
            "POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\n\r\nab");
}

}  // namespace
}  // namespace e2e
