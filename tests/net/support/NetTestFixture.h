#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Debuger.h"
#include "app/DeviceTime.h"
#include "app/GameSettings.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/INetListener.h"
#include "net/NetClock.h"
#include "net/NetListenerRegistry.h"
#include "net/NetManager.h"
#include "platform/FakeTcpSocket.h"
#include "support/RecordingWindowService.h"

namespace nettest {

inline constexpr const char* kTestKey = "12345678";

// A game clock that moves only when told. Real seconds pass at the time
// scale: one real second at scale 2 is two seconds of game time.
class FakeNetClock final : public NetClock {
 public:
  [[nodiscard]] double GameTime() const override { return gameTime; }
  [[nodiscard]] float TimeScale() const override { return timeScale; }
  void AdvanceReal(double seconds) { gameTime += seconds * timeScale; }

  double gameTime = 100;
  float timeScale = 1;
};

// The window service, the battle and the login screen as the connection
// sees them: one journal ("open 50", "two <text>", "returnLogin",
// "autoLogin", ...); popups keep their buttons for the test to press.
struct RecordingWindows : testsupport::RecordingWindowService {
  int speedResets = 0;

  NetManagerHooks Hooks() {
    NetManagerHooks hooks;
    hooks.resetSpeed = [this] { ++speedResets; };
    hooks.autoLoginAccount = [this] { calls.push_back("autoLogin"); };
    return hooks;
  }
};

// A listener that records what reached it and may act on each message.
class RecordingListener final : public INetListener {
 public:
  explicit RecordingListener(std::vector<int32_t> ids) : ids_(std::move(ids)) {}
  [[nodiscard]] std::vector<int32_t> ListNetMessageInterests() const override { return ids_; }
  void HandleNetMessage(const NetPackage& package) override {
    handled.push_back(package.MsgID);
    bodies.push_back(package.PackageBytes);
    if (onMessage) onMessage(package);
  }

  std::vector<int32_t> handled;
  std::vector<std::vector<uint8_t>> bodies;
  std::function<void(const NetPackage&)> onMessage;

 private:
  std::vector<int32_t> ids_;
};

using SharedSocket = platform::test::SharedSocket;

// A NetManager on a fresh engine with a fake clock, recording windows, the
// test key, logging on and captured, and no listeners. Sockets are fakes
// (UseFakeSockets, the default) or real loopback ones (UseRealSockets).
class NetManagerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    DeviceTime::SetFixedUtcOffset(8 * 3600);
    Debuger::EnableLog = true;
    GameSettings::SetEggshell(false);
    engine::EngineOptions options;
    options.clock = &engineClock_;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    manager_ = NetManager::GetSingleton();
    clock_ = std::make_shared<FakeNetClock>();
    manager_->SetClock(clock_);
    manager_->SetListenerRegistry(registry_);
    manager_->RegistAllListener();
    manager_->SetBodyCipher(platform::DesCipher::FromText(kTestKey).Value());
    manager_->Hooks() = windows_.Hooks();
    manager_->NetWorkEvent.Add([this](NetWorkFlag flag) { events_.push_back(flag); });
    UseFakeSockets();
  }

  void TearDown() override {
    engine_.reset();
    Debuger::EnableLog = false;
    GameSettings::SetEggshell(false);
    DataManager::RemoveTable<UserInfoData>();
    DeviceTime::UseSystem();
  }

  // Every connect gets a new fake socket, kept in fakes_; connects succeed
  // at the first poll unless the test changes connectOutcome.
  void UseFakeSockets(platform::ConnectStatus outcome = platform::ConnectStatus::Connected) {
    manager_->SetSocketFactory([this, outcome] {
      auto fake = std::make_shared<platform::test::FakeTcpSocket>();
      fake->connectOutcome = outcome;
      fakes_.push_back(fake);
      return std::make_unique<SharedSocket>(fake);
    });
  }
  void UseRealSockets() {
    manager_->SetSocketFactory([] { return platform::MakeTcpSocket(); });
  }

  void Frame() { manager_->OnPreUpdate(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Runs frames until the condition holds, giving loopback bytes a moment to
  // cross between frames; the game clock does not move.
  bool FramesUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline) {
      Frame();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // One frame per quarter of a real second (exact in binary, so a threshold
  // is met at exactly the step the test names).
  void RunRealSeconds(double seconds) {
    const int steps = static_cast<int>(seconds * 4 + 0.5);
    for (int i = 0; i < steps; ++i) {
      clock_->AdvanceReal(0.25);
      Frame();
    }
  }

  void ConnectFake(ConnectState purpose = ConnectState::ENTERGAME) {
    manager_->Connect("127.0.0.1", 9001, purpose);
    Frame();
    ASSERT_EQ(manager_->Flag(), NetWorkFlag::CONN_SUCCEED);
  }

  [[nodiscard]] bool Logged(std::string_view text) const { return log_.Contains(text); }

  engine::ManualClock engineClock_;
  std::unique_ptr<engine::Engine> engine_;
  engine::LogCapture log_;
  NetListenerRegistry registry_;
  NetManager* manager_ = nullptr;
  std::shared_ptr<FakeNetClock> clock_;
  RecordingWindows windows_;
  testsupport::ScopedWindowService installedWindows_{windows_};
  std::vector<NetWorkFlag> events_;
  std::vector<std::shared_ptr<platform::test::FakeTcpSocket>> fakes_;
};

}  // namespace nettest
