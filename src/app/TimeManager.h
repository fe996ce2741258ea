#pragma once

#include <cstdint>
#include <utility>

#include "app/DateTime.h"
#include "app/Singleton.h"
#include "app/TimeManagerHooks.h"
#include "engine/Routine.h"

// The game's present time on the server's clock, the keep-alive heartbeat
// while the game server lets it run, and the back key's exit question. Both
// the clock and the heartbeat count real seconds whatever the battle speed:
// they add scaled time against thresholds multiplied by the time scale.
// A manager singleton created by GameEngine; works every frame on the main
// thread. The boot fills the hooks that reach the layers above.
class TimeManager : public Singleton<TimeManager> {
 public:
  static constexpr const char* kExitText = "确定退出游戏吗？";
  // Real seconds between two heartbeats.
  static constexpr float kHeartBeatSeconds = 29.0f;
  // A background stay longer than this lets the network reconnect afresh.
  static constexpr float kLongPauseSeconds = 55.0f;

  // The frame's inputs, read from the engine by Update and given directly by
  // tests.
  struct Frame {
    float deltaTime = 0;          // scaled
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    bool backKeyReleased = false;
  };

  // Starts at the smallest date and ticks until the server sets it.
  DateTime gameSeverTime;
  float timeCount = 0;
  float intenval = 0;
  bool getHeartBeatBack = false;
  bool mPause = false;
  DateTime OnPauseTime;
  int64_t OnPauseGameTime = 0;
  float lastPauseTime = 0;
  float gameSpeed = 1;

  // Seconds, or milliseconds when the stamp has more than 12 digits.
  void SetServerNowTime(int64_t timeStamp);
  // The server clock, or the device's local time while the server has not
  // yet set it (the clock is before 2022-04-05).
  [[nodiscard]] DateTime GetServerNowTime() const;
  // Whether the stamp falls in the current game day, which starts at 05:00.
  [[nodiscard]] bool IsToday(int64_t timeS) const;
  void ChangeGameSpeed(float speed);
  void iOSDisplay();
  void AutoDothing();
  void AutoBoss();
  void AutoAdventure();

  void Initialize() override;
  void ResetData() override;
  void Release() override;

  void SetHooks(TimeManagerHooks hooks) { hooks_ = std::move(hooks); }
  [[nodiscard]] TimeManagerHooks& Hooks() { return hooks_; }

  // One frame's work: heartbeat, clock tick (with the auto-play triggers),
  // back key.
  void OnFrame(const Frame& frame);
  // The engine's pause notification, with the real time since start-up.
  void OnAppPause(bool paused, double realtimeSinceStartup);
  void OnAppQuit();

 protected:
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void Tick();
  void RunAutoTriggers();
  void OpenTopBar();
  void CloseStageWindows();
  [[nodiscard]] bool HasPlayer() const;
  engine::Routine AutoDothingRoutine();

  TimeManagerHooks hooks_;
};
