#pragma once

#include <cstdint>
#include <string>

#include "engine/Routine.h"

class FightWindow;

// The battle screen's side of world-boss and wild-boss fights: the report
// after every player turn and the wait for its answer, the cool-down before
// the next strike, the world boss's paid revives, the ends the boss
// listener calls and the world-boss information panel. The screen owns it
// and hands it the server's answers; it reads the fight from the screen and
// runs its waits there. Main thread.
class FightBossExchange {
 public:
  explicit FightBossExchange(FightWindow& owner);
  FightBossExchange(const FightBossExchange&) = delete;
  FightBossExchange& operator=(const FightBossExchange&) = delete;

  // Forgets any answer awaited (a new opening or a close).
  void Reset() { awaitingAnswer_ = false; }
  // Reports the boss fight's turn and waits for the answer.
  void SendReport(int32_t damage, bool killed, int32_t humanHp);
  // Revives per world-boss event.
  [[nodiscard]] int32_t WorldBossRevives() const;

  // The server's answers.
  void WorldBossFight();
  void WorldBossRevive(int32_t result);
  void WildBossAttack();
  // Called by the boss listener when the server ends the event or the boss.
  void QuitWorldBoss(bool bossDead);
  void QuitWildBoss(bool bossDead, const std::string& reward, int32_t bossId);
  void ShowBossRoll();

 private:
  [[nodiscard]] static float CoolDown(int64_t cdTime);
  void ReturnToWorldBoss();
  void OpenBossRevive();
  void AwaitAnswer();
  void Answered();
  engine::Routine WatchAnswer();
  engine::Routine NextBossAttack(float wait);
  engine::Routine NextWildBossAttack(float wait);

  FightWindow& owner_;
  bool awaitingAnswer_ = false;
  engine::RoutineId answerWatch_ = 0;
};
