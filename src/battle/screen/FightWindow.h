#pragma once

#include <cstdint>
#include <string>

#include "app/NotifierManager.h"
#include "battle/core/IFightWindow.h"
#include "battle/screen/FightBossExchange.h"
#include "battle/screen/FightEnding.h"
#include "battle/screen/FightHud.h"
#include "battle/screen/FightStage.h"
#include "battle/screen/FightState.h"
#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
}

// The battle screen (window 12). Every feature that starts a fight opens it
// with the fight's stage record once the server has accepted the start. It
// builds the player's fighter and the opponents of the whole stage, has the
// battle manager simulate every fight at once, replays them one after the
// other through the two fighter views, and at the end reports the outcome to
// the game server with the fight's token; the server's answer (an event)
// opens the result window on top of it. World-boss and wild-boss fights are
// exchanges with the server after every player turn. Made once by the window
// manager and kept for the run; it owns the fight (FightState) and the
// parts that act on it, each binding and owning its own controls: the
// stage's set-up and the fighter views (FightStage), the display around the
// fighters (FightHud), the boss exchanges and their panel
// (FightBossExchange) and the end of each fight (FightEnding). The window
// itself binds the quit button, keeps the observers and hands their events
// to the parts. Main thread only.
//
// Arguments: one stage record (a StageSvrData, a pointer to one or a
// shared_ptr), after the caller has set FightManager's scene and kind.
class FightWindow : public Window, public IFightWindow {
 public:
  engine::Handle<engine::ui::Button> btnQuit;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  // Builds the whole stage and starts its first fight.
  void PreFight() { stage_.Prepare(); }
  void GetPlayerAttribute() { stage_.BuildPlayer(); }
  void GetFightBehavior() { stage_.Simulate(); }
  // Sets up and starts the replay of fight number Progress.
  void SetFight() { stage_.StartCurrentFight(); }

  // IFightWindow: the battle manager's calls.
  void FightWin() override { ending_.Won(); }
  void FightFail() override { ending_.Lost(); }
  void ShowFightTime(int32_t seconds) override { hud_.ShowFightTime(seconds); }

  // Observers of the end events.
  void FightEnd(const std::string& code, bool won, const std::string& reward, const std::string& treasure);
  void StageAbyssRevive(const std::string& code, const NotifierManager::Args& args);
  void TreasureEnd(const std::string& code, bool won);
  void RandomEventEnd(const std::string& code, bool won, const std::string& reward);
  void ArenaFightEnd(const std::string& code, bool won, int32_t rank);
  void WorldBossFight(const std::string& code, const NotifierManager::Args& args);
  void WorldBossRevive(const std::string& code, int32_t result);
  void WildBossAttack(const std::string& code, const NotifierManager::Args& args);

  // Called by the boss listener when the server ends the event or the boss
  // while this screen is open.
  void QuitWorldBoss(bool bossDead) { boss_.QuitWorldBoss(bossDead); }
  void QuitWildBoss(bool bossDead, const std::string& reward, int32_t bossId) {
    boss_.QuitWildBoss(bossDead, reward, bossId);
  }
  // Refreshes the world-boss information panel.
  void ShowBossRoll() { boss_.ShowBossRoll(); }

  // The fight and the parts, as the screen's tests look at them.
  [[nodiscard]] FightState& State() { return fight_; }
  [[nodiscard]] const FightState& State() const { return fight_; }
  [[nodiscard]] const FightHud& Hud() const { return hud_; }
  [[nodiscard]] const FightStage& Stage() const { return stage_; }
  [[nodiscard]] const FightEnding& Ending() const { return ending_; }
  [[nodiscard]] const FightBossExchange& Boss() const { return boss_; }

 protected:
  void Update() override;

 private:
  void RegisterObservers();
  void OnQuit();
  void QuitConfirmed();
  void QuitCancelled();

  FightState fight_;
  FightHud hud_{fight_};
  FightBossExchange boss_{*this, fight_, hud_, [this] { PreFight(); }};
  FightStage stage_{*this, fight_, hud_, boss_};
  FightEnding ending_{*this, fight_, hud_, stage_, boss_};
};
