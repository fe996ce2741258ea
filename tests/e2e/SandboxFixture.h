#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SandboxServer.h"
#include "app/ClientConfig.h"
#include "support/LocalServers.h"
#include "support/SecretScan.h"

#include <unistd.h>

namespace e2e {

// The local servers in-process on free loopback ports, over the build's
// packed tables and a fresh account file, with their log captured, on a
// clock a test can move on.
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
    // The system clock, moved on by what the test let pass: the client's
    // device clock, as on one machine, until a test moves the servers'.
    server_.Start(config_, folder_, [this] { return ServerNow(); }, startLevel_);
  }

  void TearDown() override {
    server_.Stop();
    // No secret the run used shows in a log or in a file it left.
    secrets_.AddFolder(folder_);
    secrets_.AddLines(server_.Lines());
    EXPECT_EQ(secrets_.Findings(), std::vector<std::string>{});
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Whether a line the servers logged contains the text.
  [[nodiscard]] bool ServerLogged(const std::string& text) { return server_.Logged(text); }

  // Time goes by on the servers' clock (not on the client's).
  void PassServerTime(std::chrono::seconds seconds) { passed_ += seconds.count(); }
  [[nodiscard]] int64_t ServerNow() const {
    const auto system = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(system).count() + passed_.load();
  }

  std::filesystem::path folder_;
  std::atomic<int64_t> passed_ {0};
  // The level a new role starts at; a fixture sets it before SetUp, 0 for
  // the servers' own.
  int32_t startLevel_ = 0;
  ClientConfig config_;
  testsupport::SecretScan secrets_;
  testsupport::LocalServers server_;
};

}  // namespace e2e
