/*
 * Drives the server clock, heartbeat timer, background stays and quit prompt with clocks set by
 * hand, so no test waits for real time. Tests mostly call OnFrame directly; one steps the engine
 * instead. Hooks turn network and exit calls into counters, and a recording window service
 * collects popups and window calls. The device clock is installed before the engine starts, and
 * the static settings a test may change are put back afterwards.
 */
#include "app/TimeManager.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Debuger.h"
#include "app/DeviceTime.h"
#include "app/GameSettings.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "engine/AudioDevice.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "platform/DeviceClock.h"
#include "support/RecordingWindowService.h"

namespace {

// 2024-03-05 00:00:00 in UTC+8, as a server stamp.
constexpr int64_t kMarch5 = 1709568000;

using Popup = testsupport::RecordingWindowService::Popup;

class TimeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts at zero with an offset of eight hours in seconds, the zone in which kMarch5 is
    // midnight.
    deviceClock_ = std::make_shared<platform::FixedDeviceClock>(0, 8 * 3600);
    DeviceTime::SetClock(deviceClock_);
    engine::EngineOptions options;
    options.clock = &clock_;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    // Borrowed, not owned, and asked for once the new engine exists.
    manager_ = TimeManager::GetSingleton();
    TimeManagerHooks hooks;
    hooks.sendHeartBeat = [this] { ++heartbeats_; };
    hooks.resetReconnectCount = [this] { ++reconnectResets_; };
    hooks.disConnect = [this] { ++disconnects_; };
    hooks.androidSdkExit = [this] { ++exits_; };
    manager_->SetHooks(std::move(hooks));
  }
  void TearDown() override {
    // The engine goes first, while the clock it points to and the counters captured by the hooks
    // still exist.
    engine_.reset();
    DeviceTime::UseSystem();
    GameSettings::Initialize({});
    Debuger::autoBoss = false;
    DataManager::RemoveTable<UserInfoData>();
  }

  // Runs frames of a quarter of a real second at the given time scale.
  void RunRealSeconds(float seconds, float timeScale) {
    // Four frames to a second. A quarter is exact in binary, so the sums carry no rounding error
    // and 29 seconds are exactly 116 frames. A finer fraction of a second would be cut off.
    const int frames = static_cast<int>(seconds * 4);
    // The frame holds the scaled time, the real time, the time scale and whether the back key was
    // released.
    for (int i = 0; i < frames; ++i) manager_->OnFrame({0.25f * timeScale, 0.25f, timeScale, false});
  }

  std::shared_ptr<platform::FixedDeviceClock> deviceClock_;
  // Declared before the engine, which keeps a pointer to it, and so destroyed after it.
  engine::ManualClock clock_;
  std::unique_ptr<engine::Engine> engine_;
  TimeManager* manager_ = nullptr;
  int heartbeats_ = 0;
  int reconnectResets_ = 0;
  int disconnects_ = 0;
  int exits_ = 0;
  testsupport::RecordingWindowService windows_;
  // Declared after windows_, so the service is uninstalled before the recorder is destroyed.
  testsupport::ScopedWindowService installedWindows_{windows_};
  std::vector<Popup>& popups_ = windows_.popups;
  std::vector<std::string>& windowCalls_ = windows_.calls;
};

TEST_F(TimeManagerTest, HeartbeatGoesOutAfterMoreThan29RealSecondsAtAnyTimeScale) {
  for (float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    heartbeats_ = 0;
    manager_->intenval = 0;
    manager_->getHeartBeatBack = true;
    // 29 real seconds exactly: equal is not enough.
    RunRealSeconds(29.0f, scale);
    EXPECT_EQ(heartbeats_, 0);
    // One more frame makes 29.25, which is over the limit; the timer then starts again from zero.
    RunRealSeconds(0.25f, scale);
    EXPECT_EQ(heartbeats_, 1);
    EXPECT_EQ(manager_->intenval, 0.0f);
    RunRealSeconds(29.25f, scale);
    EXPECT_EQ(heartbeats_, 2);
  }
}

TEST_F(TimeManagerTest, NoHeartbeatUntilAllowedAndTheTimerKeepsItsValueAcrossTheGap) {
  RunRealSeconds(60, 1);
  EXPECT_EQ(heartbeats_, 0);
  manager_->getHeartBeatBack = true;
  RunRealSeconds(20, 1);
  manager_->getHeartBeatBack = false;
  RunRealSeconds(20, 1);
  manager_->getHeartBeatBack = true;
  // The timer held 20 seconds through the gap, and 20 + 9.25 = 29.25 passes the limit. Time spent
  // while heartbeats were not allowed does not count.
  RunRealSeconds(9.25f, 1);
  EXPECT_EQ(heartbeats_, 1);
}

TEST_F(TimeManagerTest, ClockAdvancesOneSecondPerRealSecondAtAnyTimeScale) {
  for (float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    manager_->SetServerNowTime(kMarch5);
    manager_->timeCount = 0;
    RunRealSeconds(10, scale);
    EXPECT_EQ(manager_->gameSeverTime, DateTime::Create(2024, 3, 5, 0, 0, 10));
  }
}

TEST_F(TimeManagerTest, ALongFrameAdvancesTheClockByOneSecondOnly) {
  manager_->SetServerNowTime(kMarch5);
  // Only one second is added, and the remaining 1.5 are dropped instead of being carried into the
  // next frame.
  manager_->OnFrame({2.5f, 2.5f, 1.0f, false});
  EXPECT_EQ(manager_->gameSeverTime, DateTime::Create(2024, 3, 5, 0, 0, 1));
  EXPECT_EQ(manager_->timeCount, 0.0f);
}

TEST_F(TimeManagerTest, AStoppedTimeScaleCountsRealTimeInsteadOfFiringEveryFrame) {
  manager_->SetServerNowTime(kMarch5);
  manager_->getHeartBeatBack = true;
  // Starts above zero, so a limit multiplied by the zero time scale would be passed in the very
  // first frame. Ten real seconds later the timer is at 11, still below 29.
  manager_->intenval = 1;
  for (int i = 0; i < 40; ++i) manager_->OnFrame({0.0f, 0.25f, 0.0f, false});
  EXPECT_EQ(heartbeats_, 0);
  EXPECT_EQ(manager_->gameSeverTime, DateTime::Create(2024, 3, 5, 0, 0, 10));
}

TEST_F(TimeManagerTest, EngineFramesAtDoubleSpeedKeepRealSeconds) {
  manager_->SetServerNowTime(kMarch5);
  manager_->getHeartBeatBack = true;
  manager_->ChangeGameSpeed(2.0f);
  EXPECT_EQ(manager_->gameSpeed, 2.0f);
  EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
  // No time has passed for this first step. The 117 steps after it add 0.25 each, 29.25 real
  // seconds in all: one heartbeat and 29 whole seconds on the clock.
  engine_->Step();
  for (int i = 0; i < 117; ++i) {
    clock_.Advance(0.25);
    engine_->Step();
  }
  EXPECT_EQ(heartbeats_, 1);
  EXPECT_EQ(manager_->gameSeverTime, DateTime::Create(2024, 3, 5, 0, 0, 29));
}

TEST_F(TimeManagerTest, ServerStampsInSecondsAndMillisecondsSetTheSameClock) {
  manager_->SetServerNowTime(kMarch5 + 3600);
  const DateTime fromSeconds = manager_->gameSeverTime;
  // The same call takes both units, so only the size of the number tells them apart.
  manager_->SetServerNowTime((kMarch5 + 3600) * 1000);
  EXPECT_EQ(manager_->gameSeverTime, fromSeconds);
  EXPECT_EQ(fromSeconds, DateTime::Create(2024, 3, 5, 1, 0, 0));
  EXPECT_EQ(manager_->GetServerNowTime(), fromSeconds);
}

TEST_F(TimeManagerTest, BeforeTheServerSetsTheClockTheDeviceTimeIsUsed) {
  deviceClock_->SetNow(kMarch5 * 1000);
  EXPECT_EQ(manager_->gameSeverTime, DateTime::MinValue());
  EXPECT_EQ(manager_->GetServerNowTime(), DateTime::Create(2024, 3, 5));
  // A server time up to this second counts as not yet set, and the device time is returned. From
  // midnight on, the server time is used.
  manager_->gameSeverTime = DateTime::Create(2022, 4, 4, 23, 59, 59);
  EXPECT_EQ(manager_->GetServerNowTime(), DateTime::Create(2024, 3, 5));
  manager_->gameSeverTime = DateTime::Create(2022, 4, 5);
  EXPECT_EQ(manager_->GetServerNowTime(), DateTime::Create(2022, 4, 5));
}

TEST_F(TimeManagerTest, TheGameDayStartsAtFive) {
  constexpr int64_t kHour = 3600;
  // Before five the current game day began yesterday at five: that very second is out, the next
  // one is in, and today at five is out again. From five on, today at five is in and later stamps
  // have no upper limit.
  const int64_t yesterday5 = kMarch5 - 24 * kHour + 5 * kHour;
  const int64_t today5 = kMarch5 + 5 * kHour;
  struct Case {
    DateTime now;
    int64_t stamp;
    bool today;
  } cases[] = {
      {DateTime::Create(2024, 3, 5, 4, 59), yesterday5, false},
      {DateTime::Create(2024, 3, 5, 4, 59), yesterday5 + 1, true},
      {DateTime::Create(2024, 3, 5, 4, 59), today5 - 1, true},
      {DateTime::Create(2024, 3, 5, 4, 59), today5, false},
      {DateTime::Create(2024, 3, 5, 5, 0), today5, true},
      {DateTime::Create(2024, 3, 5, 5, 0), today5 - 1, false},
      {DateTime::Create(2024, 3, 5, 5, 0), today5 + 29 * kHour, true},
      // Milliseconds read the same.
      {DateTime::Create(2024, 3, 5, 4, 59), (yesterday5 + 1) * 1000, true},
      // Before the server's time is known, the device's day counts.
      {DateTime(), kMarch5 + kHour, true},
  };
  for (const auto& c : cases) {
    manager_->gameSeverTime = c.now;
    EXPECT_EQ(manager_->IsToday(c.stamp), c.today) << c.now.ToString() << " vs " << c.stamp;
  }
}

TEST_F(TimeManagerTest, LongBackgroundStaysResetTheReconnectCount) {
  struct Case {
    double resumeAt;
    int resets;
  } cases[] = {{155.0, 0}, {155.5, 1}, {300.0, 1}};
  for (const auto& c : cases) {
    reconnectResets_ = 0;
    // The start is cut to 100, and a stay of more than 55 seconds resets the count: 155.0 gives
    // exactly 55, 155.5 gives 55.5. Counted from 100.7, the second stay would be too short.
    manager_->OnAppPause(true, 100.7);
    EXPECT_TRUE(manager_->mPause);
    EXPECT_EQ(manager_->OnPauseGameTime, 100);
    // Measured from the whole second at which the stay began.
    manager_->OnAppPause(false, c.resumeAt);
    EXPECT_FALSE(manager_->mPause);
    EXPECT_EQ(reconnectResets_, c.resets) << c.resumeAt;
  }
}

TEST_F(TimeManagerTest, ReturningMovesTheClockAndMakesAnOverdueHeartbeatGoAtOnce) {
  manager_->SetServerNowTime(kMarch5);
  manager_->getHeartBeatBack = true;
  RunRealSeconds(5, 1);
  // The stay of 40 seconds is added to the clock and to the heartbeat timer, which makes 45 on
  // both. That is past 29, but the heartbeat waits for the next frame.
  manager_->OnAppPause(true, 30.0);
  manager_->OnAppPause(false, 70.0);
  EXPECT_EQ(manager_->lastPauseTime, 40.0f);
  EXPECT_EQ(manager_->gameSeverTime, DateTime::Create(2024, 3, 5, 0, 0, 45));
  EXPECT_EQ(heartbeats_, 0);
  manager_->OnFrame({0.25f, 0.25f, 1.0f, false});
  EXPECT_EQ(heartbeats_, 1);
}

TEST_F(TimeManagerTest, AReturnWithoutAStayInTheBackgroundChangesNothing) {
  manager_->SetServerNowTime(kMarch5);
  // No pause came before, so the 500 must not be taken for the length of a stay.
  manager_->OnAppPause(false, 500.0);
  EXPECT_EQ(manager_->gameSeverTime, DateTime::Create(2024, 3, 5));
  EXPECT_EQ(manager_->intenval, 0.0f);
  EXPECT_EQ(reconnectResets_, 0);
}

TEST_F(TimeManagerTest, EveryReleaseOfTheBackKeyAsksWhetherToQuit) {
  manager_->OnFrame({0.25f, 0.25f, 1.0f, true});
  manager_->OnFrame({0.25f, 0.25f, 1.0f, false});
  manager_->OnFrame({0.25f, 0.25f, 1.0f, true});
  ASSERT_EQ(popups_.size(), 2u);
  EXPECT_EQ(popups_[0].text, "确定退出游戏吗？");
  EXPECT_FALSE(popups_[0].cancel);
  EXPECT_EQ(exits_, 0);
  // Only the confirm callback leads to the exit hook; showing the popup does not.
  popups_[0].confirm();
  EXPECT_EQ(exits_, 1);
}

TEST_F(TimeManagerTest, QuittingDisconnectsAndLifecycleCallsStopTheHeartbeat) {
  manager_->OnAppQuit();
  EXPECT_EQ(disconnects_, 1);
  manager_->getHeartBeatBack = true;
  manager_->ResetData();
  EXPECT_FALSE(manager_->getHeartBeatBack);
  manager_->getHeartBeatBack = true;
  // Resets the reconnect count but, unlike ResetData, leaves the heartbeat permission as it is.
  manager_->iOSDisplay();
  EXPECT_EQ(reconnectResets_, 1);
  EXPECT_TRUE(manager_->getHeartBeatBack);
}

TEST_F(TimeManagerTest, ScheduledAutoPlayRunsOnlyInTheHiddenMode) {
  auto player = std::make_shared<UserInfoData>();
  player->WildBossFinish = 3;
  DataManager::AddOrUpdateSvrData(player);
  Debuger::autoBoss = true;
  manager_->gameSeverTime = DateTime::Create(2024, 3, 5, 12, 0, 0);
  // One second of frames makes the clock tick once. The autoBoss switch alone opens nothing
  // without the hidden mode.
  RunRealSeconds(1, 1);
  EXPECT_TRUE(windowCalls_.empty());

  GameSettings::Initialize({});
  GameSettings::SetEggshell(true);
  // The run above moved the clock on by a second, so noon is set again.
  manager_->gameSeverTime = DateTime::Create(2024, 3, 5, 12, 0, 0);
  RunRealSeconds(1, 1);
  EXPECT_EQ(windowCalls_, (std::vector<std::string>{"close 16", "close 11", "close 10", "open 62", "open 1"}));
  ASSERT_EQ(windows_.windowArgs.back().size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(windows_.windowArgs.back()[0]), 2) << "the top bar opens in its other mode";

  windowCalls_.clear();
  manager_->gameSeverTime = DateTime::Create(2024, 3, 5, 21, 31, 0);
  RunRealSeconds(1, 1);
  EXPECT_EQ(windowCalls_, (std::vector<std::string>{"close 62", "open 69", "open 1"}));

  // Without a player record nothing is touched.
  windowCalls_.clear();
  DataManager::RemoveTable<UserInfoData>();
  manager_->gameSeverTime = DateTime::Create(2024, 3, 5, 20, 55, 0);
  RunRealSeconds(1, 1);
  // Called directly as well, so the missing record is tested apart from the schedule.
  manager_->AutoBoss();
  manager_->AutoAdventure();
  EXPECT_TRUE(windowCalls_.empty());
}

}  // namespace
