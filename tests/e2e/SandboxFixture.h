#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SandboxLog.h"
#include "SandboxServer.h"
#include "app/ClientConfig.h"

#include <unistd.h>

namespace e2e {

// The local servers in-process on free loopback ports, over the build's
// packed tables and a fresh account file, with their log captured.
class SandboxFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("sandbox-e2e-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const ClientConfigLoadResult loaded = ClientConfig::Load(std::string(CLIENT_BINARY_DIR) + "/resources/config/client.json");
    ASSERT_TRUE(loaded.config) << loaded.error;
    config_ = *loaded.config;
    auto options = sandbox::SandboxOptions::FromConfig(config_);
    ASSERT_TRUE(options) << options.Error();
    options.Value().accountPort = options.Value().resourcePort = options.Value().gamePort = 0;
    options.Value().resourceFolder = std::string(CLIENT_BINARY_DIR) + "/data/raw";
    options.Value().accountDatabase = folder_ / "accounts.sqlite";
    sandbox::SandboxLog::SetSink([this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      serverLog_.push_back(line);
    });
    server_ = std::make_unique<sandbox::SandboxServer>(std::move(options).Value());
    const platform::Status started = server_->Start();
    ASSERT_TRUE(started) << started.Error();
  }

  void TearDown() override {
    server_.reset();
    sandbox::SandboxLog::SetSink({});
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Whether a line the servers logged contains the text.
  [[nodiscard]] bool ServerLogged(const std::string& text) {
    std::lock_guard lock(logMutex_);
    for (const std::string& line : serverLog_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::filesystem::path folder_;
  ClientConfig config_;
  std::mutex logMutex_;
  std::vector<std::string> serverLog_;
  std::unique_ptr<sandbox::SandboxServer> server_;
};

}  // namespace e2e
