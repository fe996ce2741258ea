/*
 * Serves game clients over loopback TCP from one thread that polls a wake descriptor, the listener
 * and the accepted connections. A turn accepts, reads frames into requests_, queues pushes,
 * flushes output, closes stalled, silent or oversized connections and then reaps the closed ones.
 * While the thread runs, connections_ belongs to it; other threads reach it through pushed_, the
 * atomics and Wake. Closing a connection leaves its entry in the vector, because poll results are
 * matched to connections by index, until Reap removes it. Stop joins the thread before it touches
 * the connections or closes the descriptors.
 */
#include "GameService.h"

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
#include <optional>

#include "GameConnection.h"
#include "GameHandler.h"
#include "LoopbackListen.h"
#include "NoticeBoard.h"
#include "SandboxLog.h"
#include "SessionBook.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Notice.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {

// Opens nothing yet: descriptors and the thread come with Start. The cipher is kept here because
// Accept gives it to the connections it creates.
GameService::GameService(const SampleWorld& world, SessionBook& sessions, RoleBook& roles, NoticeBoard& notices,
                         const SandboxOptions& options, platform::DesCipher cipher)
    : cipher_(cipher), sessions_(sessions), notices_(notices), requests_(world, sessions, roles, notices, options) {}

// The thread uses this object's members, and destroying a std::thread that is still joinable would
// terminate the process.
GameService::~GameService() { Stop(); }

// What the thread reads without a lock (descriptors, port, descriptor share) is set before the
// thread is created. On a failed listen, Stop closes the wake descriptor again, so a failed Start
// leaves nothing open.
platform::Status GameService::Start(uint16_t port) {
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) return platform::Status::Fail(std::string("game: no wake descriptor: ") + std::strerror(errno));
  auto listening = ListenOnLoopback("game", port);
  if (!listening) {
    Stop();
    return platform::Status::Fail(listening.Error());
  }
  listenFd_ = listening.Value().fd;
  port_ = listening.Value().port;
  descriptorShare_ = DescriptorLimit() / kDescriptorShare;
  // Must be cleared before the thread starts: after an earlier Stop it is still true, and Run
  // would return at once.
  stopping_ = false;
  notices_.SetWake([this] { Wake(); });
  thread_ = std::thread([this] { Run(); });
  SandboxLog::Write("game", "listening on 127.0.0.1:" + std::to_string(port_) + " (at most " +
                                std::to_string(std::min(connectionLimit_.load(), descriptorShare_)) + " connections)");
  return platform::Status::Ok();
}

// May be called again, as the destructor does after an explicit Stop: the thread is then no longer
// joinable, the list is empty and both descriptors are -1.
void GameService::Stop() {
  // No push may write to the wake descriptor once it is closed (and its
  // number perhaps reused).
  notices_.SetWake({});
  // Set before Wake, so that the loop sees it when the wake ends its poll.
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

// The message is only queued here, since connections_ belongs to the loop's thread. The wake comes
// after the push, so the turn it causes finds the message, and outside the lock, so the loop need
// not wait for it.
void GameService::Push(int32_t userId, int32_t scId, std::string body) {
  {
    std::lock_guard lock(pushedMutex_);
    pushed_.push_back({userId, scId, std::move(body)});
  }
  Wake();
}

void GameService::SetIdleLimit(std::chrono::milliseconds limit) {
  idleLimitMs_ = limit.count();
  // The loop may wait for a deadline of the old limit.
  if (thread_.joinable()) Wake();
}

// An eventfd adds up what is written to it, so several wakes before the loop reads become one. The
// result can be ignored: a write that would block means the counter is already high, and the
// descriptor is readable anyway.
void GameService::Wake() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

// Builds one message with the broadcasts taken from the board and queues it on the connections in
// the game. It runs late in the turn, when connections may have closed already, hence the check of
// Fd. FlushAll writes the message in the same turn.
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

// Swaps the queue out under the lock and sends without it, so Push does not wait for the sending.
// It runs right after poll, when Reap has already removed the connections closed in the last turn.
// A message whose user matches no connection is dropped with the local vector.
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

// Takes waiting connections until accept4 reports none left. Entries closed but not yet reaped do
// not count towards the limit.
void GameService::Accept() {
  std::size_t live = static_cast<std::size_t>(
      std::count_if(connections_.begin(), connections_.end(), [](const auto& connection) { return connection->Fd() >= 0; }));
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
    // Read again for each connection, since the limit can be changed from another thread
    // meanwhile. After an eviction live stays as it is: with a limit of 3 and 3 live, one closes
    // and one joins, which leaves 3.
    const bool full = live >= std::min(connectionLimit_.load(), descriptorShare_);
    if (full && !EvictSilentest()) {
      Refuse(fd);
      continue;
    }
    if (!full) {
      ++live;
      // Room again ends the stretch at the limit, so the next one is logged anew; within a stretch
      // the notices are written once.
      refusing_ = evicting_ = false;
    }
    // Without Nagle's algorithm, a small reply is not held back until the client acknowledges the
    // one before.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Serials count on, also over a Stop and a new Start, so the session book can tell a
    // connection from an earlier one that had the same descriptor.
    connections_.push_back(std::make_unique<GameConnection>(fd, nextSerial_++, cipher_));
    openConnections_ = static_cast<int>(connections_.size());
    SandboxLog::Write("game", "connection from " + connections_.back()->Peer());
  }
}

// Candidates are open, have no user and still take input. The chosen one is closed but stays in
// connections_, so the indexes Run relies on hold.
bool GameService::EvictSilentest() {
  GameConnection* silentest = nullptr;
  for (const auto& connection : connections_) {
    if (connection->Fd() < 0 || connection->userId != 0 || !connection->WantsInput()) continue;
    if (!silentest || connection->LastHeard() < silentest->LastHeard()) silentest = connection.get();
  }
  if (!silentest) return false;
  if (!evicting_) {
    SandboxLog::Write("game", "at the connection limit: closing the connection outside the game silent the longest "
                              "for each new one");
    evicting_ = true;
  }
  ++evicted_;
  silentest->Close();
  return true;
}

// Takes over fd, which has no GameConnection yet, and closes it without sending anything.
void GameService::Refuse(int fd) {
  if (!refusing_) {
    SandboxLog::Write("game", "every connection is in the game: refusing connections beyond " +
                                  std::to_string(std::min(connectionLimit_.load(), descriptorShare_)));
    refusing_ = true;
  }
  ++refused_;
  ::close(fd);
}

void GameService::Handle(GameConnection& connection, int32_t csId, std::span<const uint8_t> body) {
  // A request that came after its user entered elsewhere acts for nobody.
  if (EndReplaced(connection)) return;
  requests_.Handle(connection, csId, body);
}

// Runs before a request is handled and again in FlushAll, so a replaced connection is told even
// when it sends nothing more.
bool GameService::EndReplaced(GameConnection& connection) {
  if (connection.userId == 0) return false;
  const SessionBook::Standing standing = sessions_.StandingOf(connection.userId, connection.Serial());
  if (standing == SessionBook::Standing::InPlay) return false;
  const bool replaced = standing == SessionBook::Standing::Replaced;
  SandboxLog::Write("game", "userId " + std::to_string(connection.userId) + " on " + connection.Peer() +
                                (replaced ? " entered the game on another connection" : " has no session any more") +
                                ": closing this one");
  SendTextCode(connection, replaced ? GameRequests::kLoggedInElsewhere : GameRequests::kSessionGone);
  // Without a user, the next call returns at its first check, so the client is told once, and
  // broadcasts and the idle limit pass this connection by.
  connection.userId = 0;
  connection.CloseAfterFlush();
  return true;
}

void GameService::FlushAll(std::chrono::steady_clock::time_point now) {
  const std::chrono::milliseconds stallLimit(stallLimitMs_.load());
  for (const auto& connection : connections_) {
    if (connection->Fd() < 0) continue;
    // Comes before the flush, so that the text code just queued goes out with it.
    EndReplaced(*connection);
    bool open = connection->Flush();
    // Asked after the flush, so a client that has just taken its replies is judged by its state
    // now.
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

void GameService::CloseIdle(std::chrono::steady_clock::time_point now) {
  const std::chrono::milliseconds idleLimit(idleLimitMs_.load());
  for (const auto& connection : connections_) {
    // Outside the game the client sends no heartbeat: a player may read the
    // server list for minutes before entering.
    if (connection->Fd() < 0 || connection->userId == 0 || !connection->WantsInput() ||
        now - connection->LastHeard() < idleLimit) {
      continue;
    }
    ++idle_;
    SandboxLog::Write("game", connection->Peer() + " of userId " + std::to_string(connection->userId) +
                                  " dropped: nothing came from it for " + std::to_string(idleLimit.count()) + " ms");
    connection->Close();
  }
}

// Gives poll the time to the earliest deadline FlushAll or CloseIdle will act on; its conditions
// have to match theirs, or a deadline would pass unnoticed or wake the loop for nothing.
int GameService::NextTimeout(std::chrono::steady_clock::time_point now) const {
  const std::chrono::milliseconds stallLimit(stallLimitMs_.load());
  const std::chrono::milliseconds idleLimit(idleLimitMs_.load());
  std::optional<std::chrono::steady_clock::time_point> first;
  const auto note = [&first](std::chrono::steady_clock::time_point at) {
    if (!first || at < *first) first = at;
  };
  for (const auto& connection : connections_) {
    if (const auto blocked = connection->BlockedSince()) note(*blocked + stallLimit);
    if (connection->userId != 0 && connection->WantsInput()) note(connection->LastHeard() + idleLimit);
  }
  if (!first) return -1;
  // Rounded up: with 0.3 ms left poll waits 1 ms, where rounding down would give 0 and spin until
  // the deadline. A deadline already past gives 0.
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(
      0, std::chrono::ceil<std::chrono::milliseconds>(*first - now).count()));
}

std::size_t GameService::Buffered() const {
  std::size_t total = 0;
  for (const auto& connection : connections_) {
    if (connection->Fd() >= 0) total += connection->Buffered();
  }
  return total;
}

// Works on the caller's total and subtracts what it drops. With a limit of 100 and connections
// holding 70, 50 and 10, the one with 70 goes and 60 is returned. Each round closes one
// connection, so the loop ends.
std::size_t GameService::BoundBuffers(std::size_t total) {
  const std::size_t limit = bufferLimit_.load();
  while (total > limit) {
    GameConnection* largest = nullptr;
    for (const auto& connection : connections_) {
      if (connection->Fd() >= 0 && (!largest || connection->Buffered() > largest->Buffered())) {
        largest = connection.get();
      }
    }
    if (!largest) break;
    ++overflowed_;
    SandboxLog::Write("game", largest->Peer() + " dropped: it held " + std::to_string(largest->Buffered()) +
                                  " of the " + std::to_string(total) + " bytes all connections hold, past the bound of " +
                                  std::to_string(limit));
    total -= largest->Buffered();
    largest->Close();
  }
  return total;
}

void GameService::Run() {
  const auto handle = [this](GameConnection& connection, int32_t csId, std::span<const uint8_t> body) {
    Handle(connection, csId, body);
  };
  std::vector<pollfd> entries;
  while (!stopping_) {
    const auto now = std::chrono::steady_clock::now();
    // acceptAgainAt_ starts at the clock's epoch, so accepting is on until a failure moves it
    // ahead.
    const bool accepting = now >= acceptAgainAt_;
    // poll skips a negative descriptor and reports nothing for it. Keeping the entry while
    // accepting is paused leaves the listener at index 1 and the connections from 2 on.
    entries.assign({{wakeFd_, POLLIN, 0}, {accepting ? listenFd_ : -1, POLLIN, 0}});
    for (const auto& connection : connections_) {
      // With neither flag set, poll still reports a hang-up or an error.
      const short events = static_cast<short>((connection->WantsInput() ? POLLIN : 0) |
                                              (connection->HasOutput() ? POLLOUT : 0));
      entries.push_back({connection->Fd(), events, 0});
    }
    int timeout = NextTimeout(now);
    // Awake for the game day's start, to turn the players in the game.
    const int dayTurn = requests_.MillisecondsToNextDay();
    // A negative timeout means no deadline, so it must not go through std::min, where -1 would win
    // over a real one.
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
    // turn stays readable, so the next turn comes at once. What a turn reads
    // is counted as it comes, so no turn passes the bound by more than one
    // connection's frame.
    std::size_t buffered = Buffered();
    for (std::size_t i = 2; i < entries.size(); ++i) {
      const short revents = entries[i].revents;
      if (revents == 0) continue;
      // The entry at i belongs to connections_[i - 2]: since the entries were built, Accept has
      // only appended and nothing has been erased.
      GameConnection& connection = *connections_[i - 2];
      // An eviction in Accept, or BoundBuffers for an earlier entry, may have closed it this turn;
      // its poll result then belongs to a descriptor that is gone.
      if (connection.Fd() < 0) continue;
      const std::size_t before = connection.Buffered();
      bool open = true;
      // A hang-up or error shows in the write too, also for a connection that
      // reads no more for now, so it ends instead of waking the loop again.
      if (revents & (POLLOUT | POLLHUP | POLLERR)) open = connection.Flush();
      if (open && (revents & (POLLIN | POLLHUP | POLLERR))) open = connection.ReadFrames(handle);
      if (!open) {
        SandboxLog::Write("game", "connection of userId " + std::to_string(connection.userId) + " ended");
        connection.Close();
      }
      // Replaces this connection's old share with its new one instead of summing over the whole
      // list after each entry. For a total of 500 where it held 100 and now holds 160, that gives
      // 560.
      buffered = buffered - before + (connection.Fd() >= 0 ? connection.Buffered() : 0);
      buffered = BoundBuffers(buffered);
    }
    // The day turn and the pushes come before FlushAll, so what they queue is written in this turn
    // and not after the next poll.
    requests_.TurnDays(connections_);
    SendPushes();
    // The time taken at the start of the turn predates the wait in poll; with it, the very
    // deadline that ended the wait would seem not yet reached.
    const auto turnEnd = std::chrono::steady_clock::now();
    FlushAll(turnEnd);
    CloseIdle(turnEnd);
    // Summed afresh, because the pushes, the flush and the closed connections have changed what is
    // held since the last count.
    buffered = BoundBuffers(Buffered());
    if (buffered > peakBuffered_.load()) peakBuffered_ = buffered;
    Reap();
  }
}

// The one place that erases connections while the thread runs, at the end of a turn when no poll
// entry refers to them any more. The session book hears of each closed connection once, as its
// entry goes.
void GameService::Reap() {
  std::erase_if(connections_, [this](const auto& connection) {
    if (connection->Fd() >= 0) return false;
    sessions_.ConnectionEnded(connection->Serial());
    return true;
  });
  openConnections_ = static_cast<int>(connections_.size());
}

}  // namespace sandbox
