#include "HttpListener.h"

#include <chrono>

#include "SandboxLog.h"

namespace sandbox {
namespace {

constexpr const char* kLoopback = "127.0.0.1";

// The server's own loop sets is_running a moment after its thread starts.
bool WaitRunning(httplib::Server& server) {
  for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return server.is_running();
}

}  // namespace

platform::Status HttpListener::Start(uint16_t port) {
  int bound = port;
  if (port == 0) {
    bound = server_.bind_to_any_port(kLoopback);
  } else if (!server_.bind_to_port(kLoopback, port)) {
    bound = -1;
  }
  if (bound <= 0) return platform::Status::Fail(name_ + ": cannot listen on 127.0.0.1:" + std::to_string(port));
  port_ = static_cast<uint16_t>(bound);
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  if (!WaitRunning(server_)) {
    Stop();
    return platform::Status::Fail(name_ + ": the server did not start");
  }
  SandboxLog::Write(name_, "listening on 127.0.0.1:" + std::to_string(port_));
  return platform::Status::Ok();
}

void HttpListener::Stop() {
  if (!thread_.joinable()) return;
  // cpp-httplib 0.11 ignores a stop that comes before its loop runs.
  WaitRunning(server_);
  server_.stop();
  thread_.join();
}

}  // namespace sandbox
