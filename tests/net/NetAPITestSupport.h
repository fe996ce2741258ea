#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/DateTime.h"
#include "app/DeviceTime.h"
#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/records/WorldBossData.h"
#include "data/tables/VipCsvData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "support/RecordingWindowService.h"

namespace netapitest {

// One request as the catalogue handed it over.
struct SentRequest {
  int32_t msgID = 0;
  int32_t serverType = 0;
  std::vector<uint8_t> body;
};

// Keeps every request instead of sending it; shares its call log with the
// fake window manager so tests can check what came first.
class RecordingSender final : public INetSender {
 public:
  explicit RecordingSender(std::vector<std::string>& log) : log_(log) {}
  bool Send(int32_t msgID, int32_t serverType, std::span<const uint8_t> sendBody) override {
    sent.push_back({msgID, serverType, {sendBody.begin(), sendBody.end()}});
    log_.push_back("send " + std::to_string(msgID));
    return true;
  }

  std::vector<SentRequest> sent;

 private:
  std::vector<std::string>& log_;
};

// The catalogue on a fresh engine (for the server clock) with a recording
// sender, a recording window service (one journal for both) and a
// logged-in player; the device zone is fixed at UTC+8.
class NetAPIFixture : public ::testing::Test {
 protected:
  static constexpr int32_t kUserId = 4711;
  static constexpr const char* kToken = "session-token";

  void SetUp() override {
    DeviceTime::SetFixedUtcOffset(8 * 3600);
    engine::EngineOptions options;
    options.clock = &engineClock_;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    SetServerNow(DateTime::Create(2024, 3, 5, 12, 0, 0));

    NetAPI::SetSender(&sender_);

    auto user = std::make_shared<UserInfoData>();
    user->userId = kUserId;
    user->token = kToken;
    DataManager::AddOrUpdateSvrData(user);
  }

  void TearDown() override {
    NetAPI::SetSender(nullptr);
    DataManager::RemoveTable<UserInfoData>();
    DataManager::RemoveTable<WorldBossData>();
    DataManager::RemoveTable<VipCsvData>();
    engine_.reset();
    DeviceTime::UseSystem();
  }

  static void SetServerNow(DateTime now) { TimeManager::GetSingleton()->gameSeverTime = now; }

  // One VIP row per value, each with that AdvenConTimes.
  static void StoreVipRows(const std::vector<int32_t>& advenConTimes) {
    int32_t level = 0;
    for (int32_t times : advenConTimes) {
      const std::string id = std::to_string(level++);
      const std::string runs = std::to_string(times);
      std::vector<std::string_view> cells(18, "0");
      cells[0] = id;
      cells[8] = runs;
      cells[15] = "";
      DataManager::AddOrUpdateSvrData(std::make_shared<VipCsvData>(CsvCells(cells)));
    }
  }

  std::vector<std::string> log_;
  RecordingSender sender_{log_};
  testsupport::RecordingWindowService windows_{log_};

 private:
  testsupport::ScopedWindowService installed_{windows_};
  engine::ManualClock engineClock_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace netapitest
