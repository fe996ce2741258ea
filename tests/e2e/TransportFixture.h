#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <httplib.h>

#include "FdSocket.h"
#include "GameClientProbe.h"
#include "GameRequests.h"
#include "HttpListener.h"
#include "SandboxFixture.h"
#include "net/NetPackage.h"
#include "platform/DesCipher.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Login.pb.h"
#include "proto/client/MessageType.pb.h"

// The probes, helpers and fixture of the tests that attack the local servers
// through their transport.
namespace e2e {

// Connects the socket to the port on 127.0.0.1; the connect's result.
inline int ConnectLoopback(int fd, uint16_t port) {
  sockaddr_in address {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
}

// A socket bound to the address (one of 127/8) and connected to the port on
// 127.0.0.1; -1 when either fails.
inline int ConnectFrom(const char* from, uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in source {};
  source.sin_family = AF_INET;
  ::inet_pton(AF_INET, from, &source.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 || ConnectLoopback(fd, port) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A bare loopback connection, for bytes no client sends.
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
  bool Write(std::string_view text) {
    return Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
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
  // True once the server has closed its end (within three seconds),
  // whatever it sent before.
  bool WaitClosed() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    std::vector<uint8_t> sink(64 * 1024);
    while (std::chrono::steady_clock::now() < until) {
      pollfd entry {fd_, POLLIN, 0};
      if (::poll(&entry, 1, 100) != 1) continue;
      if (::recv(fd_, sink.data(), sink.size(), MSG_DONTWAIT) <= 0) return true;
    }
    return false;
  }
  // Neither an answer nor a close has come.
  [[nodiscard]] bool Quiet() const {
    pollfd entry {fd_, POLLIN, 0};
    return ::poll(&entry, 1, 0) == 0;
  }
  // What comes until the text is in it, the server closes or three seconds pass.
  std::string ReadUntil(std::string_view text) {
    std::string got;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    char buffer[4096];
    while (got.find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
      pollfd entry {fd_, POLLIN, 0};
      if (::poll(&entry, 1, 100) != 1) continue;
      const ssize_t count = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
      if (count <= 0) break;
      got.append(buffer, static_cast<std::size_t>(count));
    }
    return got;
  }

 private:
  int fd_;
  bool connected_ = false;
};

inline long ResidentBytes() {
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

// Waits (at most three seconds) for a server's loop to reach the state.
inline bool Eventually(const std::function<bool()>& holds) {
  for (int i = 0; i < 3000 && !holds(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return holds();
}

// A listener of its own, for limits the local servers keep at their
// defaults: "/ping" answers at once, "/echo" sends its body back and "/hold"
// keeps its worker until Release.
class OwnListener {
 public:
  OwnListener() {
    listener.Server().Get("/ping", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("pong", "text/plain");
    });
    listener.Server().Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.body, "text/plain");
    });
    listener.Server().Get("/hold", [this](const httplib::Request&, httplib::Response& response) {
      ++holding_;
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return release_; });
      response.set_content("held", "text/plain");
    });
  }
  ~OwnListener() {
    Release();
    listener.Stop();
  }
  OwnListener(const OwnListener&) = delete;
  OwnListener& operator=(const OwnListener&) = delete;

  [[nodiscard]] bool Start() { return listener.Start(0).IsOk(); }
  [[nodiscard]] httplib::Result Ping() const { return httplib::Client("127.0.0.1", listener.Port()).Get("/ping"); }
  // Requests of "/hold" that reached a worker.
  [[nodiscard]] int Holding() const { return holding_.load(); }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }

  sandbox::HttpListener listener {"own"};

 private:
  std::atomic<int> holding_ {0};
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

// The local servers with the game-server probes the transport tests use.
class TransportFixture : public SandboxFixture {
 protected:
  std::unique_ptr<GameClientProbe> Probe() {
    auto probe = std::make_unique<GameClientProbe>(server_->GamePort(), config_.bodyKey);
    EXPECT_TRUE(probe->Connected());
    return probe;
  }

  // A client whose connection comes from the address.
  std::unique_ptr<GameClientProbe> ProbeFrom(const char* address) {
    const int fd = ConnectFrom(address, server_->GamePort());
    EXPECT_GE(fd, 0) << address;
    auto probe = std::make_unique<GameClientProbe>(std::make_unique<sandbox::FdSocket>(fd), config_.bodyKey);
    EXPECT_TRUE(probe->Connected());
    return probe;
  }

  // The session book's clock from now on, moved by the test.
  void TakeSessionClock() {
    const auto start = std::chrono::steady_clock::now();
    server_->Sessions().SetClock([this, start] { return start + std::chrono::milliseconds(clockMs_.load()); });
  }

  bool Enter(GameClientProbe& probe, int32_t userId) {
    const auto token = server_->Sessions().Open(userId);
    com::halcyon::protomsg::CSEnterGame enter;
    enter.set_userid(userId);
    enter.set_token(token.value_or(""));
    enter.set_serveruid(1);
    return probe.Send(com::halcyon::protomsg::CS_ENTER_GAME, enter) && probe.Expect<com::halcyon::protomsg::SCEnterGameSuccess>(com::halcyon::protomsg::SC_ENTER_GAME_SUCCESS) &&
           probe.Expect<com::halcyon::protomsg::SCHumanDetailInfo>(com::halcyon::protomsg::SC_HUMAN_DETAIL_INFO);
  }

  // True for the reconnect reply; false for a refusal, which must tell the
  // client that its session is gone.
  static bool Reconnect(GameClientProbe& probe, int32_t userId) {
    com::halcyon::protomsg::CSReconnect reconnect;
    reconnect.set_userid(userId);
    probe.Send(com::halcyon::protomsg::CS_RECONNECT, reconnect);
    const auto reply = probe.Next();
    if (reply && reply->id == com::halcyon::protomsg::SC_RECONNECT) return true;
    com::halcyon::protomsg::SCHumanTextCode code;
    EXPECT_TRUE(reply && reply->id == com::halcyon::protomsg::SC_HUMAN_TEXT_CODE && code.ParseFromString(reply->body) &&
                code.id() == sandbox::GameRequests::kSessionGone);
    return false;
  }

  static std::optional<GameClientProbe::Reply> Rename(GameClientProbe& probe, const std::string& name) {
    com::halcyon::protomsg::CSHumanRename rename;
    rename.set_name(name);
    probe.Send(com::halcyon::protomsg::CS_HUMAN_RENAME, rename);
    return probe.Next();
  }

  static bool HeartBeat(GameClientProbe& probe) {
    return probe.Send(com::halcyon::protomsg::CS_HEART_BEAT, com::halcyon::protomsg::CSHeartbeat()) && probe.Expect<com::halcyon::protomsg::SCHeartbeat>(com::halcyon::protomsg::SC_HEART_BEAT);
  }

  std::vector<uint8_t> Frame(int32_t csId, const google::protobuf::MessageLite& message) const {
    const std::string body = message.SerializeAsString();
    NetPackage package = NetPackage::Make(csId, NetPackage::kDefaultServerType,
                                          std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()),
                                          platform::DesCipher::FromText(config_.bodyKey).Value());
    package.Build();
    return package.PackageBytes;
  }

  std::atomic<int64_t> clockMs_ {0};
};

}  // namespace e2e
