#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/Result.h"

namespace sandbox {

// One HTTP server on 127.0.0.1 with the thread that runs it: routes are added
// to Server() before Start, which binds (port 0 takes a free one) and returns
// once the server accepts. A port another socket listens on is refused, even
// one of another process. Each connection holds one of kWorkers workers while
// it is open, also when it sends nothing: a silent one is dropped after
// kIdleLimit (the library's default of five seconds let a handful of silent
// connections stall every client for tens of seconds). Stop is safe at any
// time and waits for the thread. Owned by SandboxServer; Start and Stop from
// one thread.
class HttpListener {
 public:
  static constexpr std::size_t kWorkers = 16;
  // Whole seconds: the library waits for a first or next request in seconds.
  static constexpr std::chrono::seconds kIdleLimit {1};

  explicit HttpListener(std::string name);
  ~HttpListener() { Stop(); }
  HttpListener(const HttpListener&) = delete;
  HttpListener& operator=(const HttpListener&) = delete;

  [[nodiscard]] httplib::Server& Server() { return server_; }
  [[nodiscard]] platform::Status Start(uint16_t port);
  void Stop();
  [[nodiscard]] uint16_t Port() const { return port_; }

 private:
  std::string name_;
  httplib::Server server_;
  std::thread thread_;
  uint16_t port_ = 0;
};

}  // namespace sandbox
