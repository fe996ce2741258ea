// The local servers attacked through their transport: reconnects naming
// another player, headers announcing huge bodies, a client that never reads,
// a process out of descriptors and HTTP connections that say nothing.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <httplib.h>

#include "GameClientProbe.h"
#include "GameConnection.h"
#include "GameRequests.h"
#include "HttpListener.h"
#include "SandboxFixture.h"
#include "net/DataHelperFrame.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Login.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

constexpr int32_t kPlayer = 7;
constexpr int32_t kOtherPlayer = 8;

// Connects the socket to the port on 127.0.0.1; the connect's result.
int ConnectLoopback(int fd, uint16_t port) {
  sockaddr_in address {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
}

// A bare loopback connection to the game server, for bytes no client sends.
class RawClient {
 public:
  explicit RawClient(uint16_t port, int receiveBuffer = 0) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    connected_ = ConnectLoopback(fd_, port) == 0;
  }
  ~RawClient() { ::close(fd_); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  [[nodiscard]] bool Connected() const { return connected_; }
  bool Write(std::span<const uint8_t> bytes) {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // Writes the bytes again and again until the socket takes no more (or the
  // limit); the count written.
  std::size_t Flood(std::span<const uint8_t> bytes, std::size_t limit) {
    std::size_t written = 0;
    while (written < limit) {
      const ssize_t count = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (count <= 0) break;
      written += static_cast<std::size_t>(count);
    }
    return written;
  }
  // True once the server has closed its end.
  bool WaitClosed() {
    pollfd entry {fd_, POLLIN, 0};
    uint8_t byte = 0;
    return ::poll(&entry, 1, 3000) == 1 && ::recv(fd_, &byte, 1, MSG_DONTWAIT) <= 0;
  }

 private:
  int fd_;
  bool connected_ = false;
};

long ResidentBytes() {
  long pages = 0;
  long resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm != nullptr) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * ::sysconf(_SC_PAGESIZE);
}

// Every descriptor below the limit taken, so the next one cannot be had;
// undone when it ends.
class DescriptorsExhausted {
 public:
  DescriptorsExhausted() {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      highest = std::max(highest, std::stoi(entry.path().filename().string()));
    }
    // Fill the holes below the highest descriptor: a new one takes the lowest free.
    for (int fd = ::dup(0); fd >= 0; fd = ::dup(0)) {
      if (fd > highest) {
        ::close(fd);
        break;
      }
      fillers_.push_back(fd);
    }
    rlimit lowered = saved_;
    lowered.rlim_cur = static_cast<rlim_t>(highest + 1);
    ::setrlimit(RLIMIT_NOFILE, &lowered);
  }
  ~DescriptorsExhausted() {
    ::setrlimit(RLIMIT_NOFILE, &saved_);
    for (int fd : fillers_) ::close(fd);
  }
  DescriptorsExhausted(const DescriptorsExhausted&) = delete;
  DescriptorsExhausted& operator=(const DescriptorsExhausted&) = delete;

 private:
  rlimit saved_ {};
  std::vector<int> fillers_;
};

class SandboxTransportTest : public SandboxFixture {
 protected:
  std::unique_ptr<GameClientProbe> Probe() {
    auto probe = std::make_unique<GameClientProbe>(server_->GamePort(), config_.bodyKey);
    EXPECT_TRUE(probe->Connected());
    return probe;
  }

  bool Enter(GameClientProbe& probe, int32_t userId) {
    const auto token = server_->Sessions().Open(userId);
    pb::CSEnterGame enter;
    enter.set_userid(userId);
    enter.set_token(token.value_or(""));
    enter.set_serveruid(1);
    return probe.Send(pb::CS_ENTER_GAME, enter) && probe.Expect<pb::SCEnterGameSuccess>(pb::SC_ENTER_GAME_SUCCESS) &&
           probe.Expect<pb::SCHumanDetailInfo>(pb::SC_HUMAN_DETAIL_INFO);
  }

  // True for the reconnect reply, false for the plain failure (or nothing).
  static bool Reconnect(GameClientProbe& probe, int32_t userId) {
    pb::CSReconnect reconnect;
    reconnect.set_userid(userId);
    probe.Send(pb::CS_RECONNECT, reconnect);
    const auto reply = probe.Next();
    return reply && reply->id == pb::SC_RECONNECT;
  }

  static std::optional<GameClientProbe::Reply> Rename(GameClientProbe& probe, const std::string& name) {
    pb::CSHumanRename rename;
    rename.set_name(name);
    probe.Send(pb::CS_HUMAN_RENAME, rename);
    return probe.Next();
  }

  static bool HeartBeat(GameClientProbe& probe) {
    return probe.Send(pb::CS_HEART_BEAT, pb::CSHeartbeat()) && probe.Expect<pb::SCHeartbeat>(pb::SC_HEART_BEAT);
  }

  // Waits (at most three seconds) for the server's loop to reach the state.
  static bool Eventually(const std::function<bool()>& holds) {
    for (int i = 0; i < 3000 && !holds(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return holds();
  }

  std::vector<uint8_t> Frame(int32_t csId, const google::protobuf::MessageLite& message) const {
    const std::string body = message.SerializeAsString();
    NetPackage package = NetPackage::Make(csId, NetPackage::kDefaultServerType,
                                          std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()),
                                          platform::DesCipher::FromText(config_.bodyKey).Value());
    package.Build();
    return package.PackageBytes;
  }
};

TEST_F(SandboxTransportTest, AReconnectResumesOnlyTheLostPlayOfTheCurrentLogin) {
  auto player = Probe();
  ASSERT_TRUE(Enter(*player, kPlayer));

  // Nobody takes over a player who is in play.
  auto stranger = Probe();
  EXPECT_FALSE(Reconnect(*stranger, kPlayer));
  const auto renamed = Rename(*stranger, "taken");
  ASSERT_TRUE(renamed);
  EXPECT_EQ(renamed->id, pb::SC_HUMAN_TEXT_CODE) << "the refused connection acts for nobody";
  auto other = Probe();
  ASSERT_TRUE(Enter(*other, kOtherPlayer));
  EXPECT_FALSE(Reconnect(*other, kPlayer)) << "a connection of one player cannot become another's";

  // The player's connection is lost: its reconnect is honoured, once.
  player.reset();
  ASSERT_TRUE(Eventually([&] { return server_->Game().OpenConnections() == 2; }));
  auto resumed = Probe();
  EXPECT_TRUE(Reconnect(*resumed, kPlayer));
  auto late = Probe();
  EXPECT_FALSE(Reconnect(*late, kPlayer));
  const auto own = Rename(*resumed, "旅人新名");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->id, pb::SC_HUMAN_RENAME);

  // A new login makes the play of the old one unresumable.
  resumed.reset();
  ASSERT_TRUE(Eventually([&] { return server_->Game().OpenConnections() == 3; }));
  ASSERT_TRUE(server_->Sessions().Open(kPlayer));
  auto afterLogin = Probe();
  EXPECT_FALSE(Reconnect(*afterLogin, kPlayer));
}

TEST_F(SandboxTransportTest, HeadersAnnouncingHugeBodiesTakeNoMemoryAndEndTheirConnection) {
  const long before = ResidentBytes();
  const auto header = DataHelper::PackageMessage(pb::CS_HEART_BEAT, 5, std::vector<uint8_t>(8));
  std::vector<uint8_t> huge(header.begin(), header.begin() + 9);
  huge[0] = 0x00, huge[1] = 0x40, huge[2] = 0x00, huge[3] = 0x00;  // 4 MiB, big-endian
  ASSERT_EQ(DataHelper::ReadFrameInt(huge), 4 * 1024 * 1024);
  std::vector<std::unique_ptr<RawClient>> clients;
  for (int i = 0; i < 200; ++i) {
    clients.push_back(std::make_unique<RawClient>(server_->GamePort()));
    ASSERT_TRUE(clients.back()->Connected());
    ASSERT_TRUE(clients.back()->Write(huge));
  }
  for (auto& client : clients) EXPECT_TRUE(client->WaitClosed());
  EXPECT_LT(ResidentBytes() - before, 32L * 1024 * 1024);

  // Announced bodies within the cap grow only with the bytes that came.
  const long within = ResidentBytes();
  auto atCap = DataHelper::PackageMessage(pb::CS_HEART_BEAT, 5,
                                          std::vector<uint8_t>(sandbox::GameConnection::kMaxRequestBody));
  atCap.resize(9 + 8);
  clients.clear();
  for (int i = 0; i < 200; ++i) {
    clients.push_back(std::make_unique<RawClient>(server_->GamePort()));
    ASSERT_TRUE(clients.back()->Write(atCap));
  }
  auto probe = Probe();
  ASSERT_TRUE(HeartBeat(*probe)) << "the server still answers";
  EXPECT_EQ(server_->Game().OpenConnections(), 201);
  EXPECT_LT(ResidentBytes() - within, 4L * 1024 * 1024);
}

TEST_F(SandboxTransportTest, AClientThatNeverReadsDelaysNoOtherClient) {
  RawClient stalled(server_->GamePort(), 4096);
  ASSERT_TRUE(stalled.Connected());
  const auto heartBeat = Frame(pb::CS_HEART_BEAT, pb::CSHeartbeat());
  const std::size_t written = stalled.Flood(heartBeat, 64 * 1024 * 1024);
  ASSERT_GT(written, 1024u * 1024u) << "enough requests that the replies fill every buffer on the way";

  auto other = Probe();
  EXPECT_TRUE(HeartBeat(*other));
  EXPECT_TRUE(HeartBeat(*other));
}

TEST_F(SandboxTransportTest, OutOfDescriptorsTheServerPausesAcceptingInsteadOfSpinning) {
  server_->Game().SetAcceptPause(std::chrono::hours(1));
  auto served = Probe();
  ASSERT_TRUE(HeartBeat(*served));
  const int waiting = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  {
    const DescriptorsExhausted exhausted;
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
  server_->Game().SetAcceptPause(std::chrono::milliseconds(20));
  auto served = Probe();
  ASSERT_TRUE(HeartBeat(*served));
  const int waiting = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  {
    const DescriptorsExhausted exhausted;
    ASSERT_EQ(ConnectLoopback(waiting, server_->GamePort()), 0);
    ASSERT_TRUE(Eventually([&] { return server_->Game().AcceptFailures() > 0; }));
  }
  EXPECT_TRUE(Eventually([&] { return server_->Game().OpenConnections() == 2; }));
  ::close(waiting);
}

TEST_F(SandboxTransportTest, SilentConnectionsHoldTheAccountServersWorkersOnlyBriefly) {
  std::vector<std::unique_ptr<RawClient>> silent;
  for (std::size_t i = 0; i < sandbox::HttpListener::kWorkers; ++i) {
    silent.push_back(std::make_unique<RawClient>(server_->AccountPort()));
    ASSERT_TRUE(silent.back()->Connected());
  }
  httplib::Client client("127.0.0.1", server_->AccountPort());
  const auto asked = std::chrono::steady_clock::now();
  const auto reply = client.Post("/account/version", httplib::Params {});
  ASSERT_TRUE(reply) << httplib::to_string(reply.error());
  EXPECT_EQ(reply->status, 200);
  // A deadline, not a speed: well under the five seconds a silent connection
  // could hold a worker before.
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 3 * sandbox::HttpListener::kIdleLimit);
}

}  // namespace
}  // namespace e2e
