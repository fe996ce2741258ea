#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameRequests.h"
#include "platform/DesCipher.h"
#include "platform/Result.h"

namespace sandbox {

class GameConnection;
class NoticeBoard;

// The game server's socket side: listens on 127.0.0.1, accepts up to its
// connection limit (its share of the process's descriptors, at most
// kMaxConnections, so the HTTP servers of the process can still accept) and
// runs one thread that polls them all, handing each whole frame to
// GameRequests and writing replies as each socket takes them. At the limit
// a new connection takes the place of the connection outside the game that
// has been silent the longest; only when every connection is in the game is
// it closed at once. Each turn of the loop serves every client a bounded
// share (GameConnection), so a client that floods requests or reads slowly
// or not at all delays nobody else; one that has let its replies pile up to
// the high-water mark for kStallLimit is dropped, and so is a player in the
// game that has sent nothing, not even its heartbeat, for kIdleLimit (its
// user may resume within the session book's window, as after any lost
// connection). At each game day's start it turns the players in the game
// to the new day (GameRequests::TurnDays). What all connections buffer
// together stays within kMaxBuffered: past it, the one holding the most is
// dropped. It also sends
// the board's pushed broadcasts to every client that has entered the game
// (and a test's message to the one user it names). A user plays on one
// connection: when the user enters again on another, the first is told
// (text code 20) and closed. When accepting fails for want of descriptors or
// memory, accepting pauses for a moment instead of waking the loop again at
// once. Stop wakes the thread, closes every connection and joins. Owned by
// SandboxServer; Start and Stop from one thread, the counters, limits and
// the test's messages from any.
class GameService {
 public:
  static constexpr std::chrono::milliseconds kAcceptPause {100};
  static constexpr std::chrono::milliseconds kStallLimit {5000};
  // The client sends a heartbeat every 29 s while it plays; three missed in
  // a row mean a client that is gone without closing.
  static constexpr std::chrono::seconds kHeartbeatInterval {29};
  static constexpr std::chrono::seconds kIdleLimit {3 * kHeartbeatInterval};
  static constexpr std::size_t kMaxConnections = 4096;
  // A player's snapshot and replies are a few kilobytes; this is thousands
  // of players' worth.
  static constexpr std::size_t kMaxBuffered = 64 * 1024 * 1024;

  GameService(const SampleWorld& world, SessionBook& sessions, RoleBook& roles, NoticeBoard& notices,
              const SandboxOptions& options, platform::DesCipher cipher);
  ~GameService();
  GameService(const GameService&) = delete;
  GameService& operator=(const GameService&) = delete;

  [[nodiscard]] platform::Status Start(uint16_t port);
  void Stop();
  // For tests: a message the server sends on its own to the user's
  // connection, at the next turn of the server's thread (dropped when the
  // user has none). Any thread.
  void Push(int32_t userId, int32_t scId, std::string body);
  [[nodiscard]] uint16_t Port() const { return port_; }
  [[nodiscard]] const GameRequests& Requests() const { return requests_; }

  // Takes effect at the next failure (tests make it long, to see that nothing
  // retries meanwhile).
  void SetAcceptPause(std::chrono::milliseconds pause) { acceptPauseMs_ = pause.count(); }
  // Tests make it short, to see a client that reads nothing dropped at once.
  void SetStallLimit(std::chrono::milliseconds limit) { stallLimitMs_ = limit.count(); }
  // Tests make it short, to see a silent client dropped without waiting
  // minutes; it takes effect at once.
  void SetIdleLimit(std::chrono::milliseconds limit);
  // Tests make them small; the descriptors' share still holds.
  void SetConnectionLimit(std::size_t limit) { connectionLimit_ = limit; }
  void SetBufferLimit(std::size_t bytes) { bufferLimit_ = bytes; }
  // Connections dropped because their client let the replies pile up.
  [[nodiscard]] int Stalled() const { return stalled_.load(); }
  [[nodiscard]] int AcceptFailures() const { return acceptFailures_.load(); }
  [[nodiscard]] int OpenConnections() const { return openConnections_.load(); }
  // Connections closed at once for the connection limit.
  [[nodiscard]] int Refused() const { return refused_.load(); }
  // Connections outside the game closed to make room for new ones.
  [[nodiscard]] int Evicted() const { return evicted_.load(); }
  // Players dropped for sending nothing for the idle limit.
  [[nodiscard]] int Idle() const { return idle_.load(); }
  // Connections dropped to keep the buffered bytes within the bound.
  [[nodiscard]] int Overflowed() const { return overflowed_.load(); }
  // The most the connections have held together at the end of a turn.
  [[nodiscard]] std::size_t PeakBuffered() const { return peakBuffered_.load(); }

 private:
  struct Pushed {
    int32_t userId = 0;
    int32_t scId = 0;
    std::string body;
  };

  void Run();
  void Accept();
  // Makes room for a new connection at the limit; false when every
  // connection is in the game.
  bool EvictSilentest();
  // Closes a connection beyond the limit at once.
  void Refuse(int fd);
  void Wake();
  void SendPushes();
  void SendToUsers();
  // Hands the frame on, unless the connection's user now plays elsewhere.
  void Handle(GameConnection& connection, int32_t csId, std::span<const uint8_t> body);
  // Tells a connection whose user plays elsewhere now, or no more, and
  // closes it once told; true when it did.
  bool EndReplaced(GameConnection& connection);
  // Writes what every connection has queued, ends the connections whose
  // user plays elsewhere and those blocked too long.
  void FlushAll(std::chrono::steady_clock::time_point now);
  // Closes the players in the game that have sent nothing for the idle limit
  // (those that read no more are the stall limit's).
  void CloseIdle(std::chrono::steady_clock::time_point now);
  // Until the first blocked connection reaches the stall limit or the first
  // silent one the idle limit; -1 for none.
  [[nodiscard]] int NextTimeout(std::chrono::steady_clock::time_point now) const;
  // What the open connections buffer together.
  [[nodiscard]] std::size_t Buffered() const;
  // Drops the connections holding the most until the total is within the
  // bound; the total left.
  std::size_t BoundBuffers(std::size_t total);
  // Ends the connections whose stream is over, telling the session book.
  void Reap();

  platform::DesCipher cipher_;
  SessionBook& sessions_;
  NoticeBoard& notices_;
  GameRequests requests_;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stopping_ {false};
  std::thread thread_;
  std::mutex pushedMutex_;
  std::vector<Pushed> pushed_;
  std::vector<std::unique_ptr<GameConnection>> connections_;
  uint64_t nextSerial_ = 1;
  std::atomic<std::chrono::milliseconds::rep> acceptPauseMs_ {kAcceptPause.count()};
  std::chrono::steady_clock::time_point acceptAgainAt_ {};
  std::atomic<int> acceptFailures_ {0};
  std::atomic<std::chrono::milliseconds::rep> stallLimitMs_ {kStallLimit.count()};
  std::atomic<int> stalled_ {0};
  std::atomic<int> openConnections_ {0};
  std::atomic<std::chrono::milliseconds::rep> idleLimitMs_ {
      std::chrono::duration_cast<std::chrono::milliseconds>(kIdleLimit).count()};
  std::atomic<std::size_t> connectionLimit_ {kMaxConnections};
  // The descriptors' share, taken at Start.
  std::size_t descriptorShare_ = kMaxConnections;
  bool refusing_ = false;
  bool evicting_ = false;
  std::atomic<int> refused_ {0};
  std::atomic<int> evicted_ {0};
  std::atomic<int> idle_ {0};
  std::atomic<std::size_t> bufferLimit_ {kMaxBuffered};
  std::atomic<int> overflowed_ {0};
  std::atomic<std::size_t> peakBuffered_ {0};
};

}  // namespace sandbox
