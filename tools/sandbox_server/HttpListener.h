#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "HttpRoutes.h"
#include "platform/Result.h"

namespace sandbox {

// One HTTP server on 127.0.0.1: routes are added to Server() before Start,
// which binds (port 0 takes a free one) and returns once the server accepts.
// A port another socket listens on is refused, even one of another process.
// One thread reads every connection's requests through epoll and hands only
// whole ones to kWorkers workers, so a connection that says nothing, or its
// request slowly, holds no worker, only its descriptor; one that sends no
// whole request for kIdleLimit (since it came or since its last reply) is
// closed. At the connection limit (the descriptor limit's share, at most
// kMaxConnections) a new connection takes the place of the one idle the
// longest, so one client holding every connection cannot keep others out;
// only when every connection has a request in hand is it answered 503 and
// closed. What all connections buffer together (requests arriving, in a
// worker's hands, replies being written) stays within kMaxBuffered: past
// it, the connection holding the most is closed. When accepting fails for
// want of descriptors, accepting pauses for kAcceptPause. Stop is safe at
// any time and waits for the threads. Owned by SandboxServer; Start and Stop
// from one thread, the counters from any.
class HttpListener {
 public:
  static constexpr std::size_t kWorkers = 16;
  static constexpr std::chrono::seconds kIdleLimit {10};
  static constexpr std::size_t kMaxConnections = 4096;
  static constexpr std::size_t kMaxHead = 16 * 1024;
  // Whatever the routes allow, no body is read past this.
  static constexpr std::size_t kMaxBody = 1024 * 1024;
  // Dozens of requests at their largest; the account server's requests and
  // the resource server's files are far smaller.
  static constexpr std::size_t kMaxBuffered = 32 * 1024 * 1024;
  static constexpr std::chrono::milliseconds kAcceptPause {100};

  explicit HttpListener(std::string name);
  ~HttpListener();
  HttpListener(const HttpListener&) = delete;
  HttpListener& operator=(const HttpListener&) = delete;

  [[nodiscard]] httplib::Server& Server() { return *routes_; }
  [[nodiscard]] platform::Status Start(uint16_t port);
  void Stop();
  [[nodiscard]] uint16_t Port() const { return port_; }

  // For tests, before Start.
  void SetIdleLimit(std::chrono::milliseconds limit) { idleLimit_ = limit; }
  void SetConnectionLimit(std::size_t limit) { connectionLimit_ = limit; }
  void SetBufferLimit(std::size_t bytes) { bufferLimit_ = bytes; }
  [[nodiscard]] int OpenConnections() const { return openConnections_.load(); }
  // Connections answered 503 for the limit.
  [[nodiscard]] int Refused() const { return refused_.load(); }
  // Idle connections closed to make room for new ones at the limit.
  [[nodiscard]] int Evicted() const { return evicted_.load(); }
  // Connections closed to keep the buffered bytes within the bound.
  [[nodiscard]] int Overflowed() const { return overflowed_.load(); }
  // The most all connections have buffered together.
  [[nodiscard]] std::size_t PeakBuffered() const { return peakBuffered_.load(); }
  [[nodiscard]] int AcceptFailures() const { return acceptFailures_.load(); }

 private:
  struct Connection;
  struct Finished {
    uint64_t serial = 0;
    // The request's bytes the worker held.
    std::size_t held = 0;
    HttpRoutes::Reply reply;
  };

  void Run();
  void Wake();
  void Accept(std::chrono::steady_clock::time_point now);
  // Makes room for a new connection at the limit by closing the one idle the
  // longest; false when every connection has a request in hand.
  bool EvictIdlest();
  void Refuse(int fd);
  void OnEvents(Connection& connection, uint32_t events, std::chrono::steady_clock::time_point now);
  // Reads what the socket has, within the request limits; false when the
  // connection is broken. It may be closed instead to keep the bound.
  bool ReadInput(Connection& connection, std::chrono::steady_clock::time_point now);
  // Brings the total up to date with what the connection's buffers take now.
  void Account(Connection& connection);
  // Closes the connections holding the most until the total is within the
  // bound.
  void KeepWithinBound();
  // Starts the next request, answers a bad one, or waits for more bytes.
  void Advance(Connection& connection, std::chrono::steady_clock::time_point now);
  // A request that cannot be served: the status alone, then the close.
  void Reject(Connection& connection, int code, const char* reason, std::chrono::steady_clock::time_point now);
  void Answer(Connection& connection, std::string bytes, bool close, std::chrono::steady_clock::time_point now);
  // Writes what the socket takes; moves on once everything is written.
  void WriteOutput(Connection& connection, std::chrono::steady_clock::time_point now);
  void TakeFinished(std::chrono::steady_clock::time_point now);
  void CloseIdle(std::chrono::steady_clock::time_point now);
  // Polls the connection for what it waits for: its request, room for its
  // reply, or (while a worker has its request) nothing.
  void Watch(Connection& connection);
  // Closes it now; it leaves the table at the end of the loop's turn, so
  // references held during the turn stay good.
  void Drop(Connection& connection);
  void ResumeAccepting();

  std::string name_;
  std::unique_ptr<HttpRoutes> routes_;
  std::unique_ptr<httplib::ThreadPool> workers_;
  std::thread thread_;
  std::atomic<bool> stopping_ {false};
  int listenFd_ = -1;
  int epollFd_ = -1;
  int wakeFd_ = -1;
  uint16_t port_ = 0;
  std::chrono::milliseconds idleLimit_ {kIdleLimit};
  std::size_t connectionLimit_ = kMaxConnections;
  std::size_t bodyLimit_ = kMaxBody;
  std::size_t bufferLimit_ = kMaxBuffered;
  // What the connections' buffers take, and the requests the workers hold.
  std::size_t buffered_ = 0;
  std::size_t inHand_ = 0;
  std::vector<char> readChunk_;
  bool accepting_ = true;
  bool refusing_ = false;
  bool evicting_ = false;
  std::chrono::steady_clock::time_point acceptAgainAt_ {};
  std::chrono::steady_clock::time_point nextSweep_ {};
  uint64_t nextSerial_ = 0;
  std::unordered_map<uint64_t, std::unique_ptr<Connection>> connections_;
  std::vector<uint64_t> doomed_;
  std::mutex finishedMutex_;
  std::vector<Finished> finished_;
  std::atomic<int> openConnections_ {0};
  std::atomic<int> refused_ {0};
  std::atomic<int> acceptFailures_ {0};
  std::atomic<int> evicted_ {0};
  std::atomic<int> overflowed_ {0};
  std::atomic<std::size_t> peakBuffered_ {0};
};

}  // namespace sandbox
