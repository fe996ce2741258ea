// How long a normal player waits while other clients abuse the local
// servers. The game server: a heartbeat's round trip for a player in the
// game while 50 clients send heartbeats as fast as they can, reading none of
// their replies (read:0) or all of them (read:1), against the same round trip
// on the idle server. The account server: a version request on a new
// connection while 1,000 connections are open that send nothing or half a
// request, against the same request with none open. The servers run in this
// process on threads of their own; times are wall times of the round trip,
// and the figures are the median, the 99th percentile and the worst of the
// iterations, each next to the idle median. The loads that come from another
// program (a child of this one, LoadHolders.h): a registration while that
// program opens 19,985 game connections, the descriptors the servers' process
// then holds beside it; a version request while it holds 2,500 connections
// announcing bodies to the resource server and 2,500 to the account server's
// routes, with the resident memory the servers' process grew by; and a
// version request while it holds every connection the account server takes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "FdSocket.h"
#include "SampleConfig.h"
#include "SandboxLog.h"
#include "HttpListener.h"
#include "SandboxServer.h"
#include "net/NetPackage.h"
#include "platform/DesCipher.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/Login.pb.h"
#include "proto/client/MessageType.pb.h"

namespace {

namespace fs = std::filesystem;
namespace pb = com::halcyon::protomsg;
using Clock = std::chrono::steady_clock;

constexpr int kFlooders = 50;
constexpr int kSilentConnections = 1000;
constexpr int kIdleRoundTrips = 100;
constexpr int32_t kPlayerId = 7;
// Longer than any wait the goal allows: a reply later than this is a stall.
constexpr int kReplyWaitMs = 15000;

int Connect(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// The local servers on free ports over a fresh account file, their log
// dropped.
class Servers {
 public:
  Servers() : folder_(fs::temp_directory_path() / ("bench-load-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    sandbox::SandboxLog::SetSink([](const std::string&) {});
    auto options = sandbox::SandboxOptions::FromConfig(bench::SampleConfig());
    if (!options) throw std::runtime_error(options.Error());
    options.Value().accountPort = options.Value().resourcePort = options.Value().gamePort = 0;
    options.Value().resourceFolder = fs::path(CLIENT_BINARY_DIR) / "data" / "raw";
    options.Value().accountDatabase = folder_ / "accounts.sqlite";
    server_ = std::make_unique<sandbox::SandboxServer>(std::move(options).Value());
    if (const auto started = server_->Start(); !started) throw std::runtime_error(started.Error());
  }
  ~Servers() {
    server_.reset();
    sandbox::SandboxLog::SetSink({});
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  Servers(const Servers&) = delete;
  Servers& operator=(const Servers&) = delete;

  sandbox::SandboxServer* operator->() const { return server_.get(); }

 private:
  fs::path folder_;
  std::unique_ptr<sandbox::SandboxServer> server_;
};

std::vector<uint8_t> Frame(int32_t csId, const google::protobuf::MessageLite& message) {
  const std::string body = message.SerializeAsString();
  NetPackage package =
      NetPackage::Make(csId, NetPackage::kDefaultServerType,
                       std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()),
                       platform::DesCipher::FromText(bench::SampleConfig().bodyKey).Value());
  package.Build();
  return package.PackageBytes;
}

// A player in the game that waits for each reply in poll, not in steps of
// sleep, so the round trip is the server's.
class Player {
 public:
  Player(Servers& servers, int32_t userId)
      : socket_(Connect(servers->GamePort())),
        cipher_(platform::DesCipher::FromText(bench::SampleConfig().bodyKey).Value()) {
    pb::CSEnterGame enter;
    enter.set_userid(userId);
    enter.set_token(servers->Sessions().Open(userId).value_or(""));
    enter.set_serveruid(1);
    if (!Send(Frame(pb::CS_ENTER_GAME, enter)) || !Await(pb::SC_HUMAN_DETAIL_INFO)) {
      throw std::runtime_error("the player did not enter the game");
    }
  }

  // One heartbeat's round trip; a failure when no reply came in time.
  Clock::duration HeartBeat() {
    const auto start = Clock::now();
    if (!Send(heartBeat_) || !Await(pb::SC_HEART_BEAT)) throw std::runtime_error("no heartbeat reply");
    return Clock::now() - start;
  }

 private:
  bool Send(const std::vector<uint8_t>& frame) { return socket_.Send(frame).IsOk(); }

  bool Await(int32_t scId) {
    const auto until = Clock::now() + std::chrono::milliseconds(kReplyWaitMs);
    while (Clock::now() < until) {
      pollfd entry {socket_.Fd(), POLLIN, 0};
      if (::poll(&entry, 1, kReplyWaitMs) != 1) return false;
      for (;;) {
        const platform::IoResult available = socket_.Available();
        if (!available.IsOk()) return false;
        if (available.bytes == 0) break;
        const NetPackage::ParseResult parsed = incoming_.Parse(socket_, available.bytes, cipher_);
        if (parsed.status == NetPackage::ParseStatus::Incomplete) continue;
        if (parsed.status != NetPackage::ParseStatus::Complete) return false;
        const int32_t id = incoming_.MsgID;
        incoming_.Dispose();
        if (id == scId) return true;
      }
    }
    return false;
  }

  sandbox::FdSocket socket_;
  platform::DesCipher cipher_;
  NetPackage incoming_;
  const std::vector<uint8_t> heartBeat_ = Frame(pb::CS_HEART_BEAT, pb::CSHeartbeat());
};

// kFlooders connections fed heartbeats as fast as their sockets take them
// by one thread; a connection the server drops is made again, so the load
// stays whole.
class Flood {
 public:
  Flood(uint16_t port, bool reads) : port_(port), reads_(reads) {
    const auto heartBeat = Frame(pb::CS_HEART_BEAT, pb::CSHeartbeat());
    for (int i = 0; i < 4096; ++i) frames_.insert(frames_.end(), heartBeat.begin(), heartBeat.end());
    thread_ = std::thread([this] { Run(); });
  }
  ~Flood() {
    stop_ = true;
    thread_.join();
  }
  Flood(const Flood&) = delete;
  Flood& operator=(const Flood&) = delete;

  [[nodiscard]] int Dropped() const { return dropped_.load(); }
  [[nodiscard]] uint64_t Written() const { return written_.load(); }

 private:
  struct Flooder {
    int fd = -1;
    std::size_t offset = 0;
  };

  void Run() {
    std::vector<Flooder> flooders(kFlooders);
    std::vector<pollfd> entries(kFlooders);
    std::vector<uint8_t> sink(64 * 1024);
    while (!stop_) {
      for (std::size_t i = 0; i < flooders.size(); ++i) {
        if (flooders[i].fd < 0) flooders[i] = {Connect(port_), 0};
        entries[i] = {flooders[i].fd, static_cast<short>(POLLOUT | (reads_ ? POLLIN : 0)), 0};
      }
      if (::poll(entries.data(), entries.size(), 10) <= 0) continue;
      for (std::size_t i = 0; i < flooders.size(); ++i) {
        Flooder& flooder = flooders[i];
        bool open = (entries[i].revents & (POLLERR | POLLHUP)) == 0;
        if (open && (entries[i].revents & POLLIN)) open = ::recv(flooder.fd, sink.data(), sink.size(), MSG_DONTWAIT) > 0;
        if (open && (entries[i].revents & POLLOUT)) {
          const ssize_t count = ::send(flooder.fd, frames_.data() + flooder.offset, frames_.size() - flooder.offset,
                                       MSG_NOSIGNAL | MSG_DONTWAIT);
          if (count > 0) {
            flooder.offset = (flooder.offset + static_cast<std::size_t>(count)) % frames_.size();
            written_ += static_cast<uint64_t>(count);
          } else if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            open = false;
          }
        }
        if (!open) {
          ::close(flooder.fd);
          flooder.fd = -1;
          ++dropped_;
        }
      }
    }
    for (const Flooder& flooder : flooders) ::close(flooder.fd);
  }

  const uint16_t port_;
  const bool reads_;
  std::vector<uint8_t> frames_;
  std::atomic<bool> stop_ {false};
  std::atomic<int> dropped_ {0};
  std::atomic<uint64_t> written_ {0};
  std::thread thread_;
};

// The median, the 99th percentile and the worst, in microseconds, next to
// the idle median.
void ReportLatencies(benchmark::State& state, std::vector<double> seconds, double idleSeconds) {
  if (seconds.empty()) return;
  std::sort(seconds.begin(), seconds.end());
  const auto at = [&](double share) {
    return seconds[std::min(seconds.size() - 1, static_cast<std::size_t>(share * static_cast<double>(seconds.size())))];
  };
  state.counters["idle_us"] = idleSeconds * 1e6;
  state.counters["median_us"] = at(0.5) * 1e6;
  state.counters["p99_us"] = at(0.99) * 1e6;
  state.counters["max_us"] = seconds.back() * 1e6;
  state.counters["vs_idle"] = idleSeconds > 0 ? at(0.5) / idleSeconds : 0;
}

double Median(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

// The median of the request's round trips with nothing else going on.
template <typename Request>
double IdleMedian(int rounds, Request request) {
  std::vector<double> idle;
  for (int i = 0; i < rounds; ++i) idle.push_back(request());
  return Median(std::move(idle));
}

// Times the request once an iteration, under whatever load is on, and
// reports the latencies next to the idle median.
template <typename Request>
void TimeUnderLoad(benchmark::State& state, Request request, double idleMedian) {
  std::vector<double> loaded;
  for (auto _ : state) {
    const double seconds = request();
    loaded.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  ReportLatencies(state, std::move(loaded), idleMedian);
}

void BM_HeartbeatAmidFlood(benchmark::State& state) {
  try {
    Servers servers;
    Player player(servers, kPlayerId);
    const auto heartbeat = [&player] { return Seconds(player.HeartBeat()); };
    const double idle = IdleMedian(kIdleRoundTrips, heartbeat);
    const Flood flood(servers->GamePort(), state.range(0) != 0);
    // The flood is on once every connection has filled what it can.
    const auto until = Clock::now() + std::chrono::seconds(2);
    while (flood.Written() < 50u * 1024u * 1024u && Clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    TimeUnderLoad(state, heartbeat, idle);
    state.counters["flooders_dropped"] = flood.Dropped();
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_HeartbeatAmidFlood)->ArgName("read")->Arg(0)->Arg(1)->Iterations(300)->UseManualTime()->Unit(
    benchmark::kMicrosecond);

// One account-server request on a connection of its own; its wall time.
Clock::duration AccountRequest(uint16_t port, const std::string& path, const std::string& body) {
  const std::string request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                              "application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body;
  const auto start = Clock::now();
  const int fd = Connect(port);
  if (fd < 0 || ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("the account server took no request");
  }
  std::string reply;
  char buffer[4096];
  for (;;) {
    pollfd entry {fd, POLLIN, 0};
    if (::poll(&entry, 1, kReplyWaitMs) != 1) break;
    const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
    if (count <= 0) break;
    reply.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  if (reply.rfind("HTTP/1.1 200", 0) != 0) throw std::runtime_error("no answer from the account server to " + path);
  return Clock::now() - start;
}

Clock::duration VersionRequest(uint16_t port) { return AccountRequest(port, "/account/version", ""); }

void BM_HttpAmidSilentConnections(benchmark::State& state) {
  try {
    Servers servers;
    const uint16_t port = servers->AccountPort();
    const auto version = [port] { return Seconds(VersionRequest(port)); };
    const double idle = IdleMedian(kIdleRoundTrips, version);
    // Half say nothing, half stop in the middle of their head.
    std::vector<int> open;
    const std::string halfHead = "POST /account/version HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Len";
    for (int i = 0; i < kSilentConnections; ++i) {
      const int fd = Connect(port);
      if (fd < 0) throw std::runtime_error("no room for the silent connections");
      if (i % 2 == 1) ::send(fd, halfHead.data(), halfHead.size(), MSG_NOSIGNAL);
      open.push_back(fd);
    }
    TimeUnderLoad(state, version, idle);
    for (int fd : open) ::close(fd);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_HttpAmidSilentConnections)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The descriptors this process holds now.
double OpenDescriptors() {
  return static_cast<double>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

double ResidentMegabytes() {
  long pages = 0;
  long resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm != nullptr) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Another program holding connections to the port (LoadHolders.h) until it
// ends; Held() is how many it could open.
class Holders {
 public:
  Holders(uint16_t port, int count, const std::string& head, int bodyBytes)
      : child_({"holders", std::to_string(port), std::to_string(count), head, std::to_string(bodyBytes)},
               fs::temp_directory_path() / ("bench-holders-" + std::to_string(::getpid()) + ".log")) {
    const std::string line = child_.ReadLine(120);
    if (line.rfind("held ", 0) != 0) throw std::runtime_error("the holders said: " + line);
    held_ = std::stoi(line.substr(5));
  }
  [[nodiscard]] int Held() const { return held_; }

 private:
  bench::ChildProcess child_;
  int held_ = 0;
};

// Waits (a few seconds at most) for the count to stop changing.
template <typename Count>
void UntilSteady(Count count) {
  auto last = count();
  for (int i = 0; i < 50; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto now = count();
    if (now == last && i >= 2) return;
    last = now;
  }
}

void BM_RegisterAmidGameConnectionFlood(benchmark::State& state) {
  try {
    Servers servers;
    const uint16_t port = servers->AccountPort();
    int registered = 0;
    const auto Register = [&] {
      const std::string body = "userName=load" + std::to_string(++registered) + "&pwd=secret-pass&confirmPwd=secret-pass";
      return Seconds(AccountRequest(port, "/account/register", body));
    };
    const double idle = IdleMedian(5, Register);
    const Holders holders(servers->GamePort(), 19985, "", 0);
    UntilSteady([&] { return servers->Game().OpenConnections(); });
    TimeUnderLoad(state, Register, idle);
    state.counters["client_held"] = holders.Held();
    state.counters["game_open"] = servers->Game().OpenConnections();
    state.counters["game_evicted"] = servers->Game().Evicted();
    state.counters["server_fds"] = OpenDescriptors();
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_RegisterAmidGameConnectionFlood)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HttpAmidAnnouncedBodies(benchmark::State& state) {
  try {
    Servers servers;
    const uint16_t port = servers->AccountPort();
    const auto version = [port] { return Seconds(VersionRequest(port)); };
    const double idle = IdleMedian(kIdleRoundTrips, version);
    const double before = ResidentMegabytes();
    // Each sends its head and then what its socket takes of the body.
    const Holders resources(servers->ResourcePort(), 2500,
                            "POST /ZZZQLCBFILE HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1048576\r\n\r\n",
                            64 * 1024);
    const Holders accounts(port, 2500,
                           "POST /account/register HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 65536\r\n\r\n",
                           65535);
    UntilSteady([] { return static_cast<long>(ResidentMegabytes()); });
    TimeUnderLoad(state, version, idle);
    state.counters["client_held"] = resources.Held() + accounts.Held();
    state.counters["rss_growth_mb"] = ResidentMegabytes() - before;
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_HttpAmidAnnouncedBodies)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HttpAtTheConnectionLimit(benchmark::State& state) {
  try {
    Servers servers;
    const uint16_t port = servers->AccountPort();
    const auto version = [port] { return Seconds(VersionRequest(port)); };
    const double idle = IdleMedian(kIdleRoundTrips, version);
    const Holders holders(port, static_cast<int>(sandbox::HttpListener::kMaxConnections), "", 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    TimeUnderLoad(state, version, idle);
    state.counters["client_held"] = holders.Held();
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_HttpAtTheConnectionLimit)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
