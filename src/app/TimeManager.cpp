#include "app/TimeManager.h"

#include <cmath>

#include "app/Debuger.h"
#include "app/DeviceTime.h"
#include "app/GameSettings.h"
#include "app/IWindowManager.h"
#include "app/SingletonDefinition.h"
#include "app/TextFormat.h"
#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/UserInfoData.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"

template class Singleton<TimeManager>;

namespace {

// Window ids of the window manager.
constexpr int32_t kMainTitleWindow = 1;
constexpr int32_t kStageWindow = 10;
constexpr int32_t kCharpterWindow = 11;
constexpr int32_t kBagPopupWindow = 16;
constexpr int32_t kWorldBossWindow = 62;
constexpr int32_t kFieldBossWindow = 69;
// Wild-boss fights a day before the auto-play turns to adventures.
constexpr int32_t kWildBossFightsPerDay = 15;

// Before this the server has never set the clock.
const DateTime& FirstServerDate() {
  static const DateTime date = DateTime::Create(2022, 4, 5);
  return date;
}

bool At(const DateTime& time, int hour, int minute, int second) {
  return time.Hour() == hour && time.Minute() == minute && time.Second() == second;
}

}  // namespace

void TimeManager::Initialize() {
  Singleton<TimeManager>::Initialize();
  getHeartBeatBack = false;
}

void TimeManager::ResetData() {
  Singleton<TimeManager>::ResetData();
  getHeartBeatBack = false;
}

void TimeManager::Release() {
  getHeartBeatBack = false;
  // The base drops the manager itself, so it goes last.
  Singleton<TimeManager>::Release();
}

void TimeManager::SetServerNowTime(int64_t timeStamp) {
  gameSeverTime = DataHelper::TransTimeSpanToDateTime(timeStamp);
  Debuger::Log("同步服务器时间：" + gameSeverTime.ToString());
}

DateTime TimeManager::GetServerNowTime() const {
  if (gameSeverTime < FirstServerDate()) return DeviceTime::Now();
  return gameSeverTime;
}

bool TimeManager::IsToday(int64_t timeS) const {
  const DateTime stamp = DataHelper::TransTimeSpanToDateTime(timeS);
  // The same "now" as every other reader: the device's until the server's
  // time has been set, not the unset clock's first day.
  const DateTime now = GetServerNowTime();
  const DateTime dayStart = now.Date().AddTicks(5 * 3600 * DateTime::kTicksPerSecond);
  if (now < dayStart) return stamp > dayStart.AddDays(-1) && stamp < dayStart;
  return stamp >= dayStart;
}

void TimeManager::ChangeGameSpeed(float speed) {
  engine::Time::SetTimeScale(speed);
  gameSpeed = speed;
}

void TimeManager::iOSDisplay() {
  if (hooks_.resetReconnectCount) hooks_.resetReconnectCount();
}

void TimeManager::Update() {
  const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  const bool backReleased = events && events->GetInput().BackReleasedThisFrame();
  OnFrame({engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime(), engine::Time::TimeScale(), backReleased});
}

void TimeManager::OnFrame(const Frame& frame) {
  // Both counters add scaled time against thresholds scaled the same way, so
  // they count real seconds. A stopped time scale would make every threshold
  // zero (a heartbeat and a clock second every frame): count real time then.
  float delta = frame.deltaTime;
  float scale = frame.timeScale;
  if (!(scale > 0)) {
    delta = frame.unscaledDeltaTime;
    scale = 1;
  }

  if (getHeartBeatBack) {
    intenval += delta;
    if (intenval > scale * kHeartBeatSeconds) {
      intenval = 0;
      if (hooks_.sendHeartBeat) hooks_.sendHeartBeat();
    }
  }

  timeCount += delta;
  if (timeCount >= scale) {
    // The excess is dropped: a long frame advances the clock by one second.
    timeCount = 0;
    Tick();
  }

  if (frame.backKeyReleased) {
    WindowService().OpenTwoBtnPopup(
        kExitText,
        [this] {
          if (hooks_.androidSdkExit) hooks_.androidSdkExit();
        },
        nullptr);
  }
}

void TimeManager::Tick() {
  gameSeverTime = gameSeverTime.AddSeconds(1);
  if (GameSettings::Eggshell() && Debuger::autoBoss) RunAutoTriggers();
}

void TimeManager::RunAutoTriggers() {
  const DateTime& now = gameSeverTime;
  if ((At(now, 11, 55, 1) || At(now, 20, 55, 1)) && HasPlayer()) {
    CloseStageWindows();
    OpenTopBar();
  }
  if (At(now, 12, 0, 1) || At(now, 21, 0, 1)) AutoBoss();
  if (At(now, 12, 31, 1) || At(now, 21, 31, 1)) AutoAdventure();
}

void TimeManager::AutoBoss() {
  if (!HasPlayer()) return;
  CloseStageWindows();
  WindowService().OpenWindow(WindowIDs::Of(kWorldBossWindow));
  OpenTopBar();
}

void TimeManager::AutoAdventure() {
  IWindowManager& windows = WindowService();
  const UserInfoData* player = DataManager::Get<UserInfoData>();
  if (player == nullptr) return;
  if (player->WildBossFinish < kWildBossFightsPerDay) {
    windows.CloseWindow(WindowIDs::Of(kWorldBossWindow));
    windows.OpenWindow(WindowIDs::Of(kFieldBossWindow));
    OpenTopBar();
    return;
  }
  if (GlobalData::GetFightStage(GlobalData::GetFightDiffcult()) <= 0) return;
  windows.CloseWindow(WindowIDs::Of(kWorldBossWindow));
  windows.OpenWindow(WindowIDs::Of(kStageWindow));
  OpenTopBar();
  windows.OpenWindow(WindowIDs::Of(kCharpterWindow));
  if (windows.IsWindowOpen(WindowIDs::Of(kCharpterWindow)) && hooks_.reAutoAdventure) hooks_.reAutoAdventure();
  if (windows.WindowExists(WindowIDs::Of(kBagPopupWindow)) && hooks_.bagAutoAdventure) hooks_.bagAutoAdventure();
}

void TimeManager::AutoDothing() { StartRoutine(AutoDothingRoutine()); }

engine::Routine TimeManager::AutoDothingRoutine() {
  co_await engine::WaitForSeconds(1.0f);
  const int hour = gameSeverTime.Hour();
  if ((hour == 12 || hour == 21) && gameSeverTime.Minute() < 30 && Debuger::autoBoss) {
    AutoBoss();
  } else {
    AutoAdventure();
  }
}

void TimeManager::OpenTopBar() { WindowService().OpenWindow(WindowIDs::Of(kMainTitleWindow), {std::any(int32_t{2})}); }

void TimeManager::CloseStageWindows() {
  IWindowManager& windows = WindowService();
  windows.CloseWindow(WindowIDs::Of(kBagPopupWindow));
  windows.CloseWindow(WindowIDs::Of(kCharpterWindow));
  windows.CloseWindow(WindowIDs::Of(kStageWindow));
}

bool TimeManager::HasPlayer() const { return DataManager::Get<UserInfoData>() != nullptr; }

void TimeManager::OnApplicationPause(bool paused) {
  OnAppPause(paused, engine::Time::RealtimeSinceStartupAsDouble());
}

void TimeManager::OnAppPause(bool paused, double realtimeSinceStartup) {
  if (paused) {
    OnPauseTime = gameSeverTime;
    mPause = true;
    OnPauseGameTime = static_cast<int64_t>(std::floor(realtimeSinceStartup));
    return;
  }
  // A return without a stay in the background (a platform may send one at
  // start-up) would move the clock by the whole run time.
  if (!mPause) return;
  mPause = false;
  lastPauseTime = static_cast<float>(realtimeSinceStartup - static_cast<double>(OnPauseGameTime));
  gameSeverTime = OnPauseTime.AddSeconds(lastPauseTime);
  intenval += lastPauseTime;
  if (lastPauseTime > kLongPauseSeconds) {
    Debuger::Log("上次暂停时间  " + TextFormat::ToText(lastPauseTime));
    if (hooks_.resetReconnectCount) hooks_.resetReconnectCount();
  }
}

void TimeManager::OnApplicationQuit() { OnAppQuit(); }

void TimeManager::OnAppQuit() {
  Debuger::Log("游戏退出");
  if (hooks_.disConnect) hooks_.disConnect();
}
