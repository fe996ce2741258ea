#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/TcpSocket.h"

namespace platform::test {

// A scripted TcpSocket for tests of the code that drives one: the test decides how the
// connect ends (or that it never does), which bytes arrive and when, and what a send
// or a read does; every byte sent is recorded. Header only, so any test program can
// use it.
class FakeTcpSocket final : public TcpSocket {
 public:
  // How the connect ends at the next PollConnect; Connecting keeps it pending forever.
  ConnectStatus connectOutcome = ConnectStatus::Connected;
  std::deque<std::uint8_t> incoming;
  std::vector<std::uint8_t> sent;
  bool peerClosed = false;
  bool failSends = false;
  // Sends stop after this many bytes in all, failing as a send that timed
  // out half-way does (the bytes before the limit are kept).
  std::optional<std::size_t> sendLimit;
  bool failReads = false;
  std::string host;
  std::uint16_t port = 0;
  int connectAttempts = 0;
  int closeCalls = 0;

  void Deliver(std::span<const std::uint8_t> bytes) { incoming.insert(incoming.end(), bytes.begin(), bytes.end()); }

  ConnectStatus BeginConnect(const std::string& toHost, std::uint16_t toPort) override {
    host = toHost;
    port = toPort;
    ++connectAttempts;
    status_ = ConnectStatus::Connecting;
    return status_;
  }
  ConnectStatus PollConnect() override {
    if (status_ == ConnectStatus::Connecting) status_ = connectOutcome;
    if (status_ == ConnectStatus::Failed) error_ = "connection refused";
    return status_;
  }
  bool IsConnected() const override { return status_ == ConnectStatus::Connected; }

  IoResult Available() override {
    if (auto failure = Check(failReads)) return *failure;
    if (incoming.empty() && peerClosed) return {0, IoStatus::Closed, "closed"};
    return {incoming.size(), IoStatus::Ok, {}};
  }
  IoResult Receive(std::span<std::uint8_t> buffer) override {
    if (auto failure = Check(failReads)) return *failure;
    if (incoming.empty() && peerClosed) return {0, IoStatus::Closed, "closed"};
    std::size_t count = std::min(buffer.size(), incoming.size());
    std::copy_n(incoming.begin(), count, buffer.begin());
    incoming.erase(incoming.begin(), incoming.begin() + static_cast<std::ptrdiff_t>(count));
    return {count, IoStatus::Ok, {}};
  }
  IoResult Send(std::span<const std::uint8_t> data) override {
    if (auto failure = Check(failSends)) return *failure;
    if (sendLimit && sent.size() + data.size() > *sendLimit) {
      const std::size_t fits = *sendLimit > sent.size() ? *sendLimit - sent.size() : 0;
      sent.insert(sent.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(fits));
      return {fits, IoStatus::Failed, error_ = "send timed out"};
    }
    sent.insert(sent.end(), data.begin(), data.end());
    return {data.size(), IoStatus::Ok, {}};
  }
  void Close() override {
    ++closeCalls;
    status_ = ConnectStatus::Idle;
  }

  std::optional<Endpoint> RemoteEndpoint() const override {
    if (!IsConnected()) return std::nullopt;
    return Endpoint {host, port};
  }
  const std::string& LastError() const override { return error_; }

 private:
  std::optional<IoResult> Check(bool fail) {
    if (!IsConnected()) return IoResult {0, IoStatus::Failed, error_ = "not connected"};
    if (fail) return IoResult {0, IoStatus::Failed, error_ = "connection reset"};
    return std::nullopt;
  }

  ConnectStatus status_ = ConnectStatus::Idle;
  std::string error_;
};

// A socket a test keeps a hold of after the code under test has let it go,
// so the test can still see whether it was closed or feed it bytes.
class SharedSocket final : public TcpSocket {
 public:
  explicit SharedSocket(std::shared_ptr<TcpSocket> inner) : inner_(std::move(inner)) {}
  ConnectStatus BeginConnect(const std::string& host, std::uint16_t port) override {
    return inner_->BeginConnect(host, port);
  }
  ConnectStatus PollConnect() override { return inner_->PollConnect(); }
  bool IsConnected() const override { return inner_->IsConnected(); }
  IoResult Available() override { return inner_->Available(); }
  IoResult Receive(std::span<std::uint8_t> buffer) override { return inner_->Receive(buffer); }
  IoResult Send(std::span<const std::uint8_t> data) override { return inner_->Send(data); }
  void Close() override { inner_->Close(); }
  std::optional<Endpoint> RemoteEndpoint() const override { return inner_->RemoteEndpoint(); }
  const std::string& LastError() const override { return inner_->LastError(); }

 private:
  std::shared_ptr<TcpSocket> inner_;
};

}  // namespace platform::test
