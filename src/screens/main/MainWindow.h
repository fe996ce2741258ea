#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/NotifierManager.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "screens/main/MainIndicators.h"
#include "screens/main/MainShortcutList.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

// The home screen of a logged-in player (window 2): the service buttons at
// the top, the play buttons in the centre and the sliding shortcut list,
// with their red dots, lock marks and the world-boss countdown kept up to
// date while it shows. Each opening refreshes everything, asks the server
// for the boss and arena panels and, 0.3 s later, the marquee, and offers to
// re-send a store purchase that was paid but never confirmed. The screen
// binds the top row and the centre, keeps the observers and the countdown's
// clock; the shortcut list (MainShortcutList) and the indicators on the
// buttons (MainIndicators) bind and own their controls. Made once by the
// window manager and kept for the run; main thread only.
class MainWindow : public Window {
 public:
  // Seconds between two countdown refreshes.
  static constexpr float kCountdownPeriod = 1.0f;
  static constexpr float kMarqueeDelay = 0.3f;
  static constexpr int32_t kPendingPurchaseText = 10007;

  // Top row.
  engine::Handle<engine::ui::Button> btnMain1;
  engine::Handle<engine::ui::Button> btnMain2;
  engine::Handle<engine::ui::Button> btnMain3;
  engine::Handle<engine::ui::Button> btnMain4;
  engine::Handle<engine::ui::Button> btnMain5;
  engine::Handle<engine::ui::Button> btnMain6;
  engine::Handle<engine::ui::Button> btnMain7;
  engine::Handle<engine::ui::Button> btnMain8;
  engine::Handle<engine::ui::Button> btnMain9;
  engine::Handle<engine::ui::Button> btnMain10;
  engine::Handle<engine::ui::Button> btnMain11;
  engine::Handle<engine::ui::Button> btnMain12;
  engine::Handle<engine::ui::Button> btnHandbook;
  // Centre.
  engine::Handle<engine::ui::Button> btnStage;
  engine::Handle<engine::ui::Button> btnInstance;
  engine::Handle<engine::ui::Button> btnFight3;
  engine::Handle<engine::ui::Button> btnWorldBoss;
  engine::Handle<engine::ui::Button> btnTower;
  engine::Handle<engine::ui::Button> btnPVP;
  engine::Handle<engine::ui::Button> btnTreasure;
  engine::Handle<engine::ui::Button> btnExperiment;
  engine::Handle<engine::ui::Button> btnBoss;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowNotice() { indicators_.ShowNotice(); }
  // Starts the daily routine of the developer mode; nothing in the game
  // calls it.
  void AutoDoDaily();
  // Reads the pending purchases and offers to report each again.
  void CheckLastCharge();
  void ShowBoss() { indicators_.ShowBoss(); }

  bool SignIn(const std::string& code, const NotifierManager::Args& args);
  bool UserBasePropUpdate(const std::string& code, const NotifierManager::Args& args);
  bool GetServerAnnounce(const std::string& code, const NotifierManager::Args& args);
  bool GetEmailReward(const std::string& code, int64_t mailId);
  bool UpdateList(const std::string& code, const NotifierManager::Args& args);
  bool GetEmailRewardAll(const std::string& code, const NotifierManager::Args& args);
  bool NewEmail(const std::string& code, const NotifierManager::Args& args);
  bool GetTaskUpdate(const std::string& code, const NotifierManager::Args& args);
  bool ChargeGift(const std::string& code, const NotifierManager::Args& args);
  bool WorldBossPanel(const std::string& code, const NotifierManager::Args& args);

  // The shortcut list and the indicators, as the screen's tests look at them.
  [[nodiscard]] MainShortcutList& Shortcuts() { return shortcuts_; }
  [[nodiscard]] const MainIndicators& Indicators() const { return indicators_; }

 private:
  void WireButtons();
  void RegisterObservers();
  void Refresh();
  void AdjustToNotch();
  engine::Routine DelayMarquee();

  // Opens the feature and then, when it opened, the top bar in Other mode.
  void OpenWithTopBar(WindowID id, const WindowArgs& args = {});
  static void SetShown(const engine::Handle<engine::ui::Button>& button, bool shown);

  MainShortcutList shortcuts_{*this};
  MainIndicators indicators_;
};
