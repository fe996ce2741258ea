/*
 * Answers account requests on loopback from a background thread, so that a test can script replies
 * and read back what arrived. The POST handler records the request, takes the next reply queued
 * for its path, or the default one, and sends it. Handlers and the test share the queues, the
 * records and the stalled count under one mutex. A stalled handler gives the mutex up while it
 * waits, until the destructor releases it.
 */
#include "net/account/AccountTestServer.h"

#include <poll.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace accounttest {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%2B" becomes 2 * 16 + 11 = 43, a plus sign, which is not turned into a space afterwards. A
// percent sign without two hex digits behind it stays as it is.
std::string PercentDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool WaitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 5000; ++i) {
    if (done()) return true;
    ::poll(nullptr, 0, 1);
  }
  return done();
}

}  // namespace

Fields DecodeForm(const std::string& body) {
  Fields fields;
  std::size_t start = 0;
  // Splitting comes before decoding, so an escaped separator stays inside its value. Because of
  // <=, an empty body gives one empty field, and so does a trailing separator.
  while (start <= body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    const std::string field = body.substr(start, end - start);
    const std::size_t equals = field.find('=');
    if (equals == std::string::npos) {
      fields.emplace_back(PercentDecode(field), "");
    } else {
      fields.emplace_back(PercentDecode(field.substr(0, equals)), PercentDecode(field.substr(equals + 1)));
    }
    start = end + 1;
  }
  return fields;
}

AccountTestServer::AccountTestServer() {
  server_.Post(R"(/(account|store)/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    // Recorded before any stall, so Count already includes a try whose answer is held back.
    received_.push_back({request.path, request.get_header_value("Content-Type"), request.body});
    ServerReply reply;
    if (auto& queue = script_[request.path]; !queue.empty()) {
      reply = queue.front();
      queue.pop_front();
    }
    if (reply.stall) {
      ++stalled_;
      changed_.wait(lock, [this] { return stopping_; });
      --stalled_;
    }
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
  });
  // The client keeps its connection for the next request; a short wait for
  // it lets the server stop at the end of a test without waiting seconds.
  server_.set_keep_alive_timeout(1);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the account test server cannot bind");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  if (!WaitUntil([this] { return server_.is_running(); })) throw std::runtime_error("the account test server does not run");
}

AccountTestServer::~AccountTestServer() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so a handler about to wait cannot miss the wake-up. Stalled handlers
    // must be released before the join, which would otherwise never return.
    stopping_ = true;
  }
  changed_.notify_all();
  WaitUntil([this] { return server_.is_running(); });
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

void AccountTestServer::Script(const std::string& path, std::vector<ServerReply> replies) {
  std::lock_guard lock(mutex_);
  auto& queue = script_[path];
  for (auto& reply : replies) queue.push_back(std::move(reply));
}

std::vector<ReceivedRequest> AccountTestServer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::size_t AccountTestServer::Count(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::size_t count = 0;
  for (const auto& request : received_) count += request.path == path ? 1 : 0;
  return count;
}

int AccountTestServer::Stalled() const {
  std::lock_guard lock(mutex_);
  return stalled_;
}

}  // namespace accounttest
