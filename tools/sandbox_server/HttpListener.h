#pragma once

#include <httplib.h>

#include <cstdint>
#include <string>
#include <thread>

#include "platform/Result.h"

namespace sandbox {

// One HTTP server on 127.0.0.1 with the thread that runs it: routes are added
// to Server() before Start, which binds (port 0 takes a free one) and returns
// once the server accepts. A port another socket listens on is refused, even
// one of another process. Stop is safe at any time and waits for the thread.
// Owned by SandboxServer; Start and Stop from one thread.
class HttpListener {
 public:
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
