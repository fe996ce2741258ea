#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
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

// The game server's socket side: listens on 127.0.0.1, accepts any number of
// clients and runs one thread that polls them all, handing each whole frame
// to GameRequests and writing replies as each socket takes them, so a client
// that reads slowly or not at all delays nobody else; it also sends the
// board's pushed broadcasts to every client that has entered the game (and a
// test's message to the one user it names). When accepting fails for want of
// descriptors or memory, accepting pauses for a moment instead of waking the
// loop again at once. Stop wakes the thread, closes every connection and
// joins. Owned by SandboxServer; Start and Stop from one thread, the counters
// and the test's messages from any.
class GameService {
 public:
  static constexpr std::chrono::milliseconds kAcceptPause {100};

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
  [[nodiscard]] int AcceptFailures() const { return acceptFailures_.load(); }
  [[nodiscard]] int OpenConnections() const { return openConnections_.load(); }

 private:
  struct Pushed {
    int32_t userId = 0;
    int32_t scId = 0;
    std::string body;
  };

  void Run();
  void Accept();
  void Wake();
  void SendPushes();
  void SendToUsers();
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
  std::atomic<int> openConnections_ {0};
};

}  // namespace sandbox
