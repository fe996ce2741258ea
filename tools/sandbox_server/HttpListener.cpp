#include "HttpListener.h"

#include <sys/socket.h>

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

// cpp-httplib sets SO_REUSEPORT by default, which lets a second server of the
// same user listen on a port already taken and share its connections. Only
// SO_REUSEADDR is kept, so a restart can bind while old connections linger.
void ListenAlone(socket_t socket) {
  const int yes = 1;
  ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

}  // namespace

HttpListener::HttpListener(std::string name) : name_(std::move(name)) { server_.set_socket_options(ListenAlone); }

platform::Status HttpListener::Start(uint16_t port) {
  // Replies go out at once: without it a reply on a reused connection waits
  // for the client's delayed acknowledgement of the one before (about 40 ms).
  // Accepted connections inherit it from the listening socket.
  server_.set_tcp_nodelay(true);
  server_.set_keep_alive_timeout(kIdleLimit.count());
  server_.set_read_timeout(kIdleLimit.count(), 0);
  server_.set_write_timeout(kIdleLimit.count(), 0);
  // A pool of a known size, not one sized by the machine's processors.
  server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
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
