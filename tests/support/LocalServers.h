#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "SandboxLog.h"
#include "SandboxServer.h"
#include "app/ClientConfig.h"
#include "proto/client/Human.pb.h"
#include "proto/client/MessageType.pb.h"

namespace testsupport {

// The local test servers for one test: all three on free loopback ports, the
// packed sample tables as the resource folder, accounts in the test's folder,
// and every line they log kept for assertions. Owned by a test fixture; the
// servers run on threads of their own until Stop or destruction.
class LocalServers {
 public:
  ~LocalServers() { Stop(); }

  // Records a test failure when they cannot start. now, when given, is the
  // servers' clock (seconds since 1970); startLevel, when above 0, the level
  // a new role starts at (as sandbox_server's --level).
  void Start(const ClientConfig& config, const std::filesystem::path& folder, std::function<int64_t()> now = {},
             int32_t startLevel = 0) {
    auto options = sandbox::SandboxOptions::FromConfig(config);
    ASSERT_TRUE(options) << options.Error();
    if (now) options.Value().now = std::move(now);
    if (startLevel > 0) options.Value().startLevel = startLevel;
    options.Value().accountPort = options.Value().resourcePort = options.Value().gamePort = 0;
    options.Value().resourceFolder = std::string(CLIENT_BINARY_DIR) + "/data/raw";
    options.Value().accountDatabase = folder / "accounts.sqlite";
    options_ = options.Value();
    StartWith(std::move(options).Value());
  }

  // The whole process's servers stop and start again on the same ports,
  // files and store secret, as `make run` closed and started again: what
  // they keep comes back from disk (a fresh world when asked). Records a test failure when
  // they cannot start.
  void Restart(bool freshWorld = false) {
    ASSERT_TRUE(server_);
    sandbox::SandboxOptions options = options_;
    options.accountPort = server_->AccountPort();
    options.resourcePort = server_->ResourcePort();
    options.gamePort = server_->GamePort();
    // As the program's secret file does: receipts of the first run stay
    // good, so only the server's memory of them can refuse a replay.
    options.storeSecret = server_->StoreSecret();
    options.freshWorld = freshWorld;
    Stop();
    StartWith(std::move(options));
  }

  void Stop() {
    if (!server_) return;
    server_.reset();
    sandbox::SandboxLog::SetSink({});
  }

  // The game server goes down under its clients; the others stay.
  void StopGameServer() {
    if (server_) server_->StopGameServer();
  }
  // The stopped game server comes back on its port; records a test failure
  // when it cannot.
  void RestartGameServer() {
    ASSERT_TRUE(server_);
    const platform::Status started = server_->RestartGameServer();
    ASSERT_TRUE(started) << started.Error();
  }
  // The game server sends the message to the user on its own.
  void Push(int32_t userId, int32_t scId, const google::protobuf::MessageLite& message) {
    if (server_) server_->PushToUser(userId, scId, message.SerializeAsString());
  }
  // A text code, as the server sends when it ends a session.
  void SendTextCode(int32_t userId, int32_t code) {
    com::halcyon::protomsg::SCHumanTextCode text;
    text.set_id(code);
    Push(userId, com::halcyon::protomsg::SC_HUMAN_TEXT_CODE, text);
  }

  [[nodiscard]] sandbox::SandboxServer* get() const { return server_.get(); }
  [[nodiscard]] sandbox::SandboxServer* operator->() const { return server_.get(); }
  [[nodiscard]] explicit operator bool() const { return server_ != nullptr; }

  // Every line the servers logged so far.
  [[nodiscard]] std::vector<std::string> Lines() {
    std::lock_guard lock(logMutex_);
    return log_;
  }

  // Whether a line the servers logged contains the text.
  [[nodiscard]] bool Logged(const std::string& text) {
    std::lock_guard lock(logMutex_);
    for (const std::string& line : log_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::mutex logMutex_;
  std::vector<std::string> log_;
  void StartWith(sandbox::SandboxOptions options) {
    sandbox::SandboxLog::SetSink([this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    });
    server_ = std::make_unique<sandbox::SandboxServer>(std::move(options));
    const platform::Status started = server_->Start();
    ASSERT_TRUE(started) << started.Error();
  }

  sandbox::SandboxOptions options_;
  std::unique_ptr<sandbox::SandboxServer> server_;
};

}  // namespace testsupport
