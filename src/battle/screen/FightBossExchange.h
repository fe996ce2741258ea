#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/windows/WindowID.h"

namespace engine::ui {
class Text;
}
class FightHud;
class PanelBinder;
class Window;
struct FightState;

// The battle screen's side of world-boss and wild-boss fights: the report
// after every player turn and the wait for its answer, the cool-down before
// the next strike, the world boss's paid revives, the ends the boss
// listener calls and the world-boss information panel. The screen owns it
// and hands it the server's answers; it binds and owns the information
// panel (Parts) and runs its waits on the screen.
// Touches: its Parts; the fight's record and kind, which it reads; the
// display's revive line; the battle manager's pause and speed; the screen's
// window manager, its routines and its set-up of the whole stage again
// (restart, after a paid revive). Main thread.
class FightBossExchange {
 public:
  // Revives per world-boss event when the constant is missing.
  static constexpr int32_t kDefaultWorldBossRevives = 6;
  static constexpr int32_t kWorldBossRevivesConstant = 20;
  static constexpr int32_t kWorldBossRevivePriceConstant = 21;
  // Seconds of real time the screen waits for the server's answer to the
  // last report of a boss fight before it ends the fight as a loss.
  static constexpr float kBossAnswerTimeout = 60.0f;

  struct Parts {
    engine::Handle<engine::GameObject> WorldBossInfo;
    engine::Handle<engine::ui::Text> member;
    engine::Handle<engine::ui::Text> remaining;
    engine::Handle<engine::ui::Text> hurt;
    engine::Handle<engine::ui::Text> rank;
    engine::Handle<engine::ui::Text> content;
  };

  FightBossExchange(Window& owner, const FightState& fight, FightHud& hud, std::function<void()> restart);
  FightBossExchange(const FightBossExchange&) = delete;
  FightBossExchange& operator=(const FightBossExchange&) = delete;

  // panel: the look-ups below "Center/WorldBossInfo".
  void Bind(PanelBinder panel);
  void SetInfoShown(bool shown);
  // Forgets any answer awaited and any quit (a new opening or a close).
  void Reset() {
    awaitingAnswer_ = false;
    quit_ = false;
  }
  // Reports the boss fight's turn and waits for the answer; nothing once the
  // player has quit the fight.
  void SendReport(int32_t damage, bool killed, int32_t humanHp);
  // The player leaves the fight: reported as the player's death, the last
  // report of the fight. Turns still replaying or a next attack waiting for
  // its cooldown report and start nothing after it (the server, the fight
  // over, would refuse them over the result).
  void Quit(int32_t humanHp);
  // Revives per world-boss event.
  [[nodiscard]] static int32_t WorldBossRevives();

  // The server's answers.
  void WorldBossFight();
  void WorldBossRevive(int32_t result);
  void WildBossAttack();
  // Called by the boss listener when the server ends the event or the boss.
  void QuitWorldBoss(bool bossDead);
  void QuitWildBoss(bool bossDead, const std::string& reward, int32_t bossId);
  void ShowBossRoll();

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  [[nodiscard]] static float CoolDown(int64_t cdTime);
  void OpenResult(WindowArgs args);
  void OpenLossResult();
  void ReturnToWorldBoss();
  void OpenBossRevive();
  void AwaitAnswer();
  void Answered();
  engine::Routine WatchAnswer();
  engine::Routine NextBossAttack(float wait);
  engine::Routine NextWildBossAttack(float wait);

  Window& owner_;
  const FightState& fight_;
  FightHud& hud_;
  std::function<void()> restart_;
  Parts parts_;
  bool awaitingAnswer_ = false;
  bool quit_ = false;
  engine::RoutineId answerWatch_ = 0;
};
