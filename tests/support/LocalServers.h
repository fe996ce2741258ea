#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "SandboxLog.h"
#include "SandboxServer.h"
#include "app/ClientConfig.h"

namespace testsupport {

// The local test servers for one test: all three on free loopback ports, the
// packed sample tables as the resource folder, accounts in the test's folder,
// and every line they log kept for assertions. Owned by a test fixture; the
// servers run on threads of their own until Stop or destruction.
class LocalServers {
 public:
  ~LocalServers() { Stop(); }

  // Records a test failure when they cannot start.
  void Start(const ClientConfig& config, const std::filesystem::path& folder) {
    auto options = sandbox::SandboxOptions::FromConfig(config);
    ASSERT_TRUE(options) << options.Error();
    options.Value().accountPort = options.Value().resourcePort = options.Value().gamePort = 0;
    options.Value().resourceFolder = std::string(CLIENT_BINARY_DIR) + "/data/raw";
    options.Value().accountDatabase = folder / "accounts.sqlite";
    sandbox::SandboxLog::SetSink([this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    });
    server_ = std::make_unique<sandbox::SandboxServer>(std::move(options).Value());
    const platform::Status started = server_->Start();
    ASSERT_TRUE(started) << started.Error();
  }

  void Stop() {
    if (!server_) return;
    server_.reset();
    sandbox::SandboxLog::SetSink({});
  }

  [[nodiscard]] sandbox::SandboxServer* get() const { return server_.get(); }
  [[nodiscard]] sandbox::SandboxServer* operator->() const { return server_.get(); }
  [[nodiscard]] explicit operator bool() const { return server_ != nullptr; }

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
  std::unique_ptr<sandbox::SandboxServer> server_;
};

}  // namespace testsupport
