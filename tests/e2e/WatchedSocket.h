#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/TcpSocket.h"

namespace e2e {

// What a road knows of the client's game-server connection: when bytes last
// went out or came in, whether bytes wait unread, and how long the server
// took at most to start answering. Main thread (the client's frames).
struct SocketTraffic {
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> lastWrite;
  std::optional<Clock::time_point> lastRead;
  // Bytes that had arrived at the last look and were not read yet.
  bool unread = false;
  // Whether something was written after which nothing has arrived yet.
  bool answerDue = false;
  Clock::duration slowestAnswer {};

  [[nodiscard]] std::optional<Clock::time_point> LastTraffic() const {
    if (!lastWrite) return lastRead;
    if (!lastRead) return lastWrite;
    return std::max(*lastWrite, *lastRead);
  }
  void Wrote() {
    lastWrite = Clock::now();
    answerDue = true;
  }
  void Arrived() {
    const Clock::time_point now = Clock::now();
    if (answerDue && lastWrite) slowestAnswer = std::max(slowestAnswer, now - *lastWrite);
    answerDue = false;
    lastRead = now;
  }
  void Closed() {
    unread = false;
    answerDue = false;
  }
};

// The operating system's socket with its traffic noted for the road; in
// every other way the socket the client makes by itself. Made by the
// client's connection through the factory the road installs.
class WatchedSocket final : public platform::TcpSocket {
 public:
  WatchedSocket(std::unique_ptr<platform::TcpSocket> inner, std::shared_ptr<SocketTraffic> traffic)
      : inner_(std::move(inner)), traffic_(std::move(traffic)) {}
  ~WatchedSocket() override { traffic_->Closed(); }
  WatchedSocket(const WatchedSocket&) = delete;
  WatchedSocket& operator=(const WatchedSocket&) = delete;

  platform::ConnectStatus BeginConnect(const std::string& host, std::uint16_t port) override {
    return inner_->BeginConnect(host, port);
  }
  platform::ConnectStatus PollConnect() override { return inner_->PollConnect(); }
  [[nodiscard]] bool IsConnected() const override { return inner_->IsConnected(); }
  platform::IoResult Available() override {
    platform::IoResult result = inner_->Available();
    const bool unread = result.IsOk() && result.bytes > 0;
    if (unread && !traffic_->unread) traffic_->Arrived();
    traffic_->unread = unread;
    return result;
  }
  platform::IoResult Receive(std::span<std::uint8_t> buffer) override {
    platform::IoResult result = inner_->Receive(buffer);
    if (result.IsOk() && result.bytes > 0) traffic_->Arrived();
    return result;
  }
  platform::IoResult Send(std::span<const std::uint8_t> data) override {
    traffic_->Wrote();
    return inner_->Send(data);
  }
  // What was left unread or unanswered goes with the connection.
  void Close() override {
    traffic_->Closed();
    inner_->Close();
  }
  [[nodiscard]] std::optional<platform::Endpoint> RemoteEndpoint() const override { return inner_->RemoteEndpoint(); }
  [[nodiscard]] const std::string& LastError() const override { return inner_->LastError(); }

 private:
  std::unique_ptr<platform::TcpSocket> inner_;
  std::shared_ptr<SocketTraffic> traffic_;
};

}  // namespace e2e
