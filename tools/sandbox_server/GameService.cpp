#include "GameService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "GameConnection.h"
#include "GameHandler.h"
#include "NoticeBoard.h"
#include "SandboxLog.h"
#include "SessionBook.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Notice.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {

GameService::GameService(const SampleWorld& world, SessionBook& sessions, RoleBook& roles, NoticeBoard& notices,
                         const SandboxOptions& options, platform::DesCipher cipher)
    : cipher_(cipher), sessions_(sessions), notices_(notices), requests_(world, sessions, roles, notices, options) {}

GameService::~GameService() { Stop(); }

platform::Status GameService::Start(uint16_t port) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (listenFd_ < 0 || wakeFd_ < 0) {
    Stop();
    return platform::Status::Fail(std::string("game: no socket: ") + std::strerror(errno));
  }
  const int reuse = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t length = sizeof address;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listenFd_, SOMAXCONN) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    const std::string why = std::strerror(errno);
    Stop();
    return platform::Status::Fail("game: cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + why);
  }
  port_ = ntohs(address.sin_port);
  stopping_ = false;
  notices_.SetWake([this] { Wake(); });
  thread_ = std::thread([this] { Run(); });
  SandboxLog::Write("game", "listening on 127.0.0.1:" + std::to_string(port_));
  return platform::Status::Ok();
}

void GameService::Stop() {
  // No push may write to the wake descriptor once it is closed (and its
  // number perhaps reused).
  notices_.SetWake({});
  stopping_ = true;
  if (thread_.joinable()) {
    Wake();
    thread_.join();
  }
  // Their sessions end with them, as with a connection that drops, so that
  // a server started again takes their reconnects.
  for (const auto& connection : connections_) sessions_.ConnectionEnded(connection->Serial());
  connections_.clear();
  if (listenFd_ >= 0) ::close(listenFd_);
  if (wakeFd_ >= 0) ::close(wakeFd_);
  listenFd_ = wakeFd_ = -1;
}

void GameService::Push(int32_t userId, int32_t scId, std::string body) {
  {
    std::lock_guard lock(pushedMutex_);
    pushed_.push_back({userId, scId, std::move(body)});
  }
  Wake();
}

void GameService::Wake() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

void GameService::SendPushes() {
  const std::vector<NoticeBoard::Broadcast> pushes = notices_.TakePushes();
  if (pushes.empty()) return;
  pb::SCMarquee message;
  for (const NoticeBoard::Broadcast& push : pushes) {
    pb::Marquee* marquee = message.add_marquees();
    marquee->set_id(push.id);
    marquee->set_content(push.content);
    marquee->set_times(push.times);
  }
  int players = 0;
  for (const auto& connection : connections_) {
    if (connection->userId == 0 || connection->Fd() < 0) continue;
    connection->Send(pb::SC_MARQUEE, message);
    ++players;
  }
  SandboxLog::Write("game", std::to_string(pushes.size()) + " broadcast(s) pushed to " + std::to_string(players) +
                                " player(s)");
}

void GameService::SendToUsers() {
  std::vector<Pushed> pushed;
  {
    std::lock_guard lock(pushedMutex_);
    pushed.swap(pushed_);
  }
  for (const Pushed& message : pushed) {
    for (const auto& connection : connections_) {
      if (connection->userId != message.userId) continue;
      connection->SendBody(message.scId, std::span(reinterpret_cast<const uint8_t*>(message.body.data()),
                                                    message.body.size()));
    }
  }
}

void GameService::Accept() {
  for (;;) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return;
      // Out of descriptors or memory: the waiting connection keeps the listener
      // readable, so polling it again at once would spin the loop.
      ++acceptFailures_;
      acceptAgainAt_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(acceptPauseMs_.load());
      SandboxLog::Write("game", std::string("cannot accept, pausing: ") + std::strerror(errno));
      return;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    connections_.push_back(std::make_unique<GameConnection>(fd, nextSerial_++, cipher_));
    openConnections_ = static_cast<int>(connections_.size());
    SandboxLog::Write("game", "connection from " + connections_.back()->Peer());
  }
}

void GameService::Handle(GameConnection& connection, int32_t csId, std::span<const uint8_t> body) {
  // A request that came after its user entered elsewhere acts for nobody.
  if (EndReplaced(connection)) return;
  requests_.Handle(connection, csId, body);
}

bool GameService::EndReplaced(GameConnection& connection) {
  if (connection.userId == 0) return false;
  const SessionBook::Standing standing = sessions_.StandingOf(connection.userId, connection.Serial());
  if (standing == SessionBook::Standing::InPlay) return false;
  const bool replaced = standing == SessionBook::Standing::Replaced;
  SandboxLog::Write("game", "userId " + std::to_string(connection.userId) + " on " + connection.Peer() +
                                (replaced ? " entered the game on another connection" : " has no session any more") +
                                ": closing this one");
  SendTextCode(connection, replaced ? GameRequests::kLoggedInElsewhere : GameRequests::kSessionGone);
  connection.userId = 0;
  connection.CloseAfterFlush();
  return true;
}

void GameService::FlushAll(std::chrono::steady_clock::time_point now) {
  const std::chrono::milliseconds stallLimit(stallLimitMs_.load());
  for (const auto& connection : connections_) {
    if (connection->Fd() < 0) continue;
    EndReplaced(*connection);
    bool open = connection->Flush();
    const auto blocked = connection->BlockedSince();
    if (open && blocked && now - *blocked >= stallLimit) {
      ++stalled_;
      SandboxLog::Write("game", connection->Peer() + " dropped: its client has read none of its replies for " +
                                    std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now - *blocked)
                                                       .count()) +
                                    " ms");
      open = false;
    }
    if (!open) connection->Close();
  }
}

int GameService::StallTimeout(std::chrono::steady_clock::time_point now) const {
  std::optional<std::chrono::steady_clock::time_point> first;
  for (const auto& connection : connections_) {
    const auto blocked = connection->BlockedSince();
    if (blocked && (!first || *blocked < *first)) first = blocked;
  }
  if (!first) return -1;
  const auto left = *first + std::chrono::milliseconds(stallLimitMs_.load()) - now;
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(
      0, std::chrono::ceil<std::chrono::milliseconds>(left).count()));
}

void GameService::Run() {
  const auto handle = [this](GameConnection& connection, int32_t csId, std::span<const uint8_t> body) {
    Handle(connection, csId, body);
  };
  std::vector<pollfd> entries;
  while (!stopping_) {
    const auto now = std::chrono::steady_clock::now();
    const bool accepting = now >= acceptAgainAt_;
    entries.assign({{wakeFd_, POLLIN, 0}, {accepting ? listenFd_ : -1, POLLIN, 0}});
    for (const auto& connection : connections_) {
      const short events = static_cast<short>((connection->WantsInput() ? POLLIN : 0) |
                                              (connection->HasOutput() ? POLLOUT : 0));
      entries.push_back({connection->Fd(), events, 0});
    }
    int timeout = StallTimeout(now);
    // Awake for the game day's start, to turn the players in the game.
    const int dayTurn = requests_.MillisecondsToNextDay();
    timeout = timeout < 0 ? dayTurn : std::min(timeout, dayTurn);
    if (!accepting) {
      const int pause =
          static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(acceptAgainAt_ - now).count());
      timeout = timeout < 0 ? pause : std::min(timeout, pause);
    }
    if (::poll(entries.data(), entries.size(), timeout) < 0) {
      if (errno == EINTR) continue;
      SandboxLog::Write("game", std::string("poll failed: ") + std::strerror(errno));
      return;
    }
    if (stopping_) return;
    if (entries[0].revents & POLLIN) {
      uint64_t wakes = 0;
      [[maybe_unused]] const ssize_t read = ::read(wakeFd_, &wakes, sizeof wakes);
      SendToUsers();
    }
    if (entries[1].revents & POLLIN) Accept();
    // Connections accepted just now have no entry yet; they are polled next
    // time. A connection with more requests waiting than its share of a
    // turn stays readable, so the next turn comes at once.
    for (std::size_t i = 2; i < entries.size(); ++i) {
      const short revents = entries[i].revents;
      if (revents == 0) continue;
      GameConnection& connection = *connections_[i - 2];
      bool open = true;
      // A hang-up or error shows in the write too, also for a connection that
      // reads no more for now, so it ends instead of waking the loop again.
      if (revents & (POLLOUT | POLLHUP | POLLERR)) open = connection.Flush();
      if (open && (revents & (POLLIN | POLLHUP | POLLERR))) open = connection.ReadFrames(handle);
      if (!open) {
        SandboxLog::Write("game", "connection of userId " + std::to_string(connection.userId) + " ended");
        connection.Close();
      }
    }
    requests_.TurnDays(connections_);
    SendPushes();
    FlushAll(std::chrono::steady_clock::now());
    Reap();
  }
}

void GameService::Reap() {
  std::erase_if(connections_, [this](const auto& connection) {
    if (connection->Fd() >= 0) return false;
    sessions_.ConnectionEnded(connection->Serial());
    return true;
  });
  openConnections_ = static_cast<int>(connections_.size());
}

}  // namespace sandbox
