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
// closed. Beyond the connection limit (the descriptor limit's share, at most
// kMaxConnections) a new connection is answered 503 and closed; when
// accepting fails for want of descriptors, accepting pauses for kAcceptPause.
// Stop is safe at any time and waits for the threads. Owned by
// SandboxServer; Start and Stop from one thread, the counters from any.
class HttpListener {
 public:
  static constexpr std::size_t kWorkers = 16;
  static constexpr std::chrono::seconds kIdleLimit {10};
  static constexpr std::size_t kMaxConnections = 4096;
  // Each HTTP server may take this share of the process's descriptors; the
  // game server and the files the handlers open need the rest.
  static constexpr std::size_t kDescriptorShare = 4;
  static constexpr std::size_t kMaxHead = 16 * 1024;
  // Whatever the routes allow, no body is read past this.
  static constexpr std::size_t kMaxBody = 1024 * 1024;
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
  [[nodiscard]] int OpenConnections() const { return openConnections_.load(); }
  // Connections answered 503 for the limit.
  [[nodiscard]] int Refused() const { return refused_.load(); }
  [[nodiscard]] int AcceptFailures() const { return acceptFailures_.load(); }

 private:
  struct Connection;
  struct Finished {
    uint64_t serial = 0;
    HttpRoutes::Reply reply;
  };

  void Run();
  void Wake();
  void Accept(std::chrono::steady_clock::time_point now);
  void Refuse(int fd);
  void OnEvents(Connection& connection, uint32_t events, std::chrono::steady_clock::time_point now);
  // Reads what the socket has, within the request limits; false when the
  // connection is broken.
  bool ReadInput(Connection& connection);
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
  bool accepting_ = true;
  bool refusing_ = false;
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
};

}  // namespace sandbox
