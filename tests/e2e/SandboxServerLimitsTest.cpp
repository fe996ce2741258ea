// The local servers' limits on what clients may hold: the game server's
// connection limit and idle limit, the bound on what each server buffers in
// all, the HTTP servers' room for a new request while one client holds every
// connection, and bodies sent to routes that take none.
#include <sys/socket.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <httplib.h>

#include "GameConnection.h"
#include "GameService.h"
#include "HttpListener.h"
#include "TransportFixture.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/MessageType.pb.h"

namespace e2e {
namespace {

namespace pb = com::halcyon::protomsg;

constexpr int32_t kSilentPlayer = 31;

class SandboxServerLimitsTest : public TransportFixture {
 protected:
  [[nodiscard]] int AccountVersionStatus() const {
    httplib::Client client("127.0.0.1", server_->AccountPort());
    const auto reply = client.Post("/account/version", httplib::Params {});
    return reply ? reply->status : -1;
  }
};

TEST_F(SandboxServerLimitsTest, GameConnectionsPastTheLimitAreClosedAndTheAccountServerStillAnswers) {
  constexpr int kLimit = 4;
  server_->Game().SetConnectionLimit(kLimit);
  std::vector<std::unique_ptr<GameClientProbe>> players;
  for (int i = 0; i < kLimit; ++i) {
    players.push_back(Probe());
    ASSERT_TRUE(Enter(*players.back(), kSilentPlayer + i));
  }

  RawClient beyond(server_->GamePort());
  EXPECT_TRUE(beyond.WaitClosed()) << "a connection past the limit is closed at once";
  EXPECT_EQ(server_->Game().Refused(), 1);
  EXPECT_EQ(server_->Game().OpenConnections(), kLimit);
  EXPECT_TRUE(HeartBeat(*players.front())) << "the players within the limit play on";
  EXPECT_EQ(AccountVersionStatus(), 200);

  // A place that comes free is taken again; a connection outside the game
  // holding it gives it up to the next one.
  players.pop_back();
  ASSERT_TRUE(Eventually([&] { return server_->Game().OpenConnections() == kLimit - 1; }));
  RawClient silent(server_->GamePort());
  ASSERT_TRUE(Eventually([&] { return server_->Game().OpenConnections() == kLimit; }));
  auto next = Probe();
  EXPECT_TRUE(silent.WaitClosed()) << "the silent one outside the game made room";
  EXPECT_EQ(server_->Game().Evicted(), 1);
  EXPECT_TRUE(Enter(*next, kSilentPlayer + kLimit));
  EXPECT_EQ(server_->Game().Refused(), 1);
}

TEST_F(SandboxServerLimitsTest, ASilentGameConnectionIsClosedAtTheIdleLimitAndItsPlayerResumes) {
  static_assert(sandbox::GameService::kIdleLimit >= 3 * sandbox::GameService::kHeartbeatInterval,
                "a client that sends its heartbeats is never idle");
  constexpr auto kLimit = std::chrono::milliseconds(300);
  server_->Game().SetIdleLimit(kLimit);
  auto silent = Probe();
  ASSERT_TRUE(Enter(*silent, kSilentPlayer));
  auto beating = Probe();
  ASSERT_TRUE(Enter(*beating, kSilentPlayer + 1));
  // Outside the game the client sends no heartbeat.
  RawClient atTheServerList(server_->GamePort());
  const auto until = std::chrono::steady_clock::now() + 3 * kLimit;
  while (std::chrono::steady_clock::now() < until) ASSERT_TRUE(HeartBeat(*beating)) << "dropped while it spoke";

  EXPECT_EQ(server_->Game().Idle(), 1);
  EXPECT_FALSE(silent->Next()) << "the silent player is closed";
  EXPECT_TRUE(atTheServerList.Quiet()) << "a connection not yet in the game is kept";
  // Closed as a lost connection: its player resumes from where it came.
  auto resumed = Probe();
  EXPECT_TRUE(Reconnect(*resumed, kSilentPlayer));
  const auto renamed = Rename(*resumed, "归来者");
  ASSERT_TRUE(renamed);
  EXPECT_EQ(renamed->id, pb::SC_HUMAN_RENAME);
}

TEST_F(SandboxServerLimitsTest, WhatTheGameConnectionsBufferTogetherStaysWithinTheBound) {
  constexpr std::size_t kBound = 512 * 1024;
  server_->Game().SetBufferLimit(kBound);
  auto player = Probe();
  ASSERT_TRUE(Enter(*player, kSilentPlayer));
  // Each announces a body at the cap and sends most of it: together eight
  // times the bound.
  auto frame = Frame(pb::CS_HEART_BEAT, pb::CSHeartbeat());
  std::vector<uint8_t> partial(9 + sandbox::GameConnection::kMaxRequestBody - 8, 0x5a);
  std::copy(frame.begin(), frame.begin() + 9, partial.begin());
  const uint32_t length = sandbox::GameConnection::kMaxRequestBody;
  partial[0] = static_cast<uint8_t>(length >> 24), partial[1] = static_cast<uint8_t>(length >> 16);
  partial[2] = static_cast<uint8_t>(length >> 8), partial[3] = static_cast<uint8_t>(length);
  std::vector<std::unique_ptr<RawClient>> holders;
  for (std::size_t i = 0; i < 8 * kBound / partial.size(); ++i) {
    holders.push_back(std::make_unique<RawClient>(server_->GamePort()));
    ASSERT_TRUE(holders.back()->Write(partial));
  }
  ASSERT_TRUE(Eventually([&] { return server_->Game().Overflowed() > 0; }));
  EXPECT_TRUE(HeartBeat(*player));
  EXPECT_LE(server_->Game().PeakBuffered(), kBound);
}

TEST_F(SandboxServerLimitsTest, AtTheHttpLimitANewRequestTakesThePlaceOfTheLongestIdleConnection) {
  OwnListener own;
  own.listener.SetConnectionLimit(4);
  ASSERT_TRUE(own.Start());
  std::vector<std::unique_ptr<RawClient>> idle;
  for (int i = 0; i < 4; ++i) {
    idle.push_back(std::make_unique<RawClient>(own.listener.Port()));
    ASSERT_TRUE(Eventually([&] { return own.listener.OpenConnections() == i + 1; }));
  }
  // The first is served again; the second has said nothing since it came.
  idle[0]->Write("GET /ping HTTP/1.1\r\nHost: a\r\n\r\n");
  ASSERT_EQ(idle[0]->ReadUntil("pong").substr(0, 12), "HTTP/1.1 200");

  const auto reply = own.Ping();
  ASSERT_TRUE(reply) << httplib::to_string(reply.error());
  EXPECT_EQ(reply->body, "pong");
  EXPECT_EQ(own.listener.Refused(), 0);
  EXPECT_EQ(own.listener.Evicted(), 1);
  EXPECT_TRUE(idle[1]->WaitClosed()) << "the longest idle made room";
  for (const std::size_t kept : {std::size_t {0}, std::size_t {2}, std::size_t {3}}) {
    EXPECT_TRUE(idle[kept]->Quiet()) << kept;
  }
}

TEST_F(SandboxServerLimitsTest, WhatTheHttpConnectionsBufferTogetherStaysWithinTheBound) {
  constexpr std::size_t kBound = 256 * 1024;
  constexpr std::size_t kBody = 48 * 1024;
  OwnListener own;
  own.listener.SetBufferLimit(kBound);
  ASSERT_TRUE(own.Start());
  const std::string head = "POST /echo HTTP/1.1\r\nHost: a\r\nContent-Length: " + std::to_string(kBody) + "\r\n\r\n";
  std::vector<std::unique_ptr<RawClient>> holders;
  for (int i = 0; i < 40; ++i) {
    holders.push_back(std::make_unique<RawClient>(own.listener.Port()));
    ASSERT_TRUE(holders.back()->Write(head + std::string(kBody - 1, 'b')));
  }
  ASSERT_TRUE(Eventually([&] { return own.listener.Overflowed() > 0; }));
  RawClient legitimate(own.listener.Port());
  legitimate.Write("POST /echo HTTP/1.1\r\nHost: a\r\nContent-Length: 5\r\n\r\nhello");
  EXPECT_EQ(legitimate.ReadUntil("hello").substr(0, 12), "HTTP/1.1 200");
  // One read past the bound at most, before the largest holder goes.
  EXPECT_LE(own.listener.PeakBuffered(), kBound + 2 * (sandbox::HttpListener::kMaxHead + kBody));
}

TEST_F(SandboxServerLimitsTest, BodiesAnnouncedToEveryRouteTakeNoMemoryAndALegitimateRequestIsAnswered) {
  const long before = ResidentBytes();
  struct Route {
    uint16_t port;
    std::string head;
  };
  std::vector<Route> routes;
  // Megabyte bodies to the resource server, which takes none.
  for (const char* method : {"GET", "POST"}) {
    routes.push_back({server_->ResourcePort(), std::string(method) + " /ZZZQLCBFILE HTTP/1.1\r\nHost: a\r\n"
                                                                     "Content-Length: 1048576\r\n\r\n"});
  }
  // Bodies at the account server's limit to each of its routes and the store's.
  for (const char* path : {"/account/version", "/account/register", "/account/login", "/account/idAuth",
                           "/account/delete", "/account/notice", "/account/server", "/store/pay"}) {
    routes.push_back({server_->AccountPort(), std::string("POST ") + path + " HTTP/1.1\r\nHost: a\r\n"
                                                                            "Content-Length: 65536\r\n\r\n"});
  }
  const std::string almostAll(65535, 'b');
  std::vector<std::unique_ptr<RawClient>> holders;
  for (int round = 0; round < 80; ++round) {
    for (const Route& route : routes) {
      holders.push_back(std::make_unique<RawClient>(route.port));
      holders.back()->Write(route.head);
      if (route.port == server_->AccountPort()) holders.back()->Write(almostAll);
    }
  }
  // The resource server refuses each at once.
  for (std::size_t i = 0; i < holders.size(); ++i) {
    if (routes[i % routes.size()].port != server_->ResourcePort()) continue;
    EXPECT_EQ(holders[i]->ReadUntil("\r\n").substr(0, 12), "HTTP/1.1 413") << routes[i % routes.size()].head;
  }
  EXPECT_EQ(AccountVersionStatus(), 200);
  const auto manifest = httplib::Client("127.0.0.1", server_->ResourcePort()).Get("/ZZZQLCBFILE");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->status, 200);
  // 200 MB announced: the resource server keeps none of it, the account
  // server at most its bound.
  EXPECT_LT(ResidentBytes() - before, static_cast<long>(2 * sandbox::HttpListener::kMaxBuffered));
}

}  // namespace
}  // namespace e2e
