#pragma once

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/windows/WindowID.h"

class FightBossExchange;
class FightHud;
class FightStage;
class StageCsvData;
class Window;
struct FightState;

// The battle screen's end of a fight: the next fight of the stage, the
// revives, the end report of each stage kind and the result window once the
// server answers. The screen owns it, hands it the battle manager's outcome
// and the server's answers; it makes and owns the won-fight tips (Parts)
// and runs its waits on the screen.
// Touches: its Parts; the fight, whose progress, clock and turns it moves
// on; the display's revive line; the stage's replay and its player view
// (the level-up before the result); the boss exchange's report; the battle
// manager's counters and speed; the screen's window manager, routines and
// "Center". Main thread.
class FightEnding {
 public:
  static constexpr float kNextFightDelay = 0.2f;
  static constexpr int32_t kAbyssRevivesConstant = 7;

  struct Parts {
    // Made under "Center" on the first won fight.
    engine::Handle<engine::GameObject> winTips;
  };

  FightEnding(Window& owner, FightState& fight, FightHud& hud, FightStage& stage, FightBossExchange& boss);
  FightEnding(const FightEnding&) = delete;
  FightEnding& operator=(const FightEnding&) = delete;

  // The battle manager's outcome of the fight under way.
  void Won();
  void Lost();
  // Reports the stage's outcome to the server (the boss kinds through the
  // boss exchange).
  void SendReport(bool won);
  // Steps 2 to 4 of a revive: both at full HP, this fight simulated again and
  // started over.
  void RestartCurrentFight();

  // The server's answers.
  void FightEnd(bool won, const std::string& reward, const std::string& treasure);
  void TreasureEnd(bool won);
  void RandomEventEnd(bool won, const std::string& reward);
  void ArenaFightEnd(bool won, int32_t rank);

  // Each frame: the tips are hidden once their clip has played.
  void Update();

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  void LogTotalTime() const;
  // The stage is over: the clock stops, its time is logged and it is reported.
  void EndStage(bool won);
  void ShowWinTips();
  void AbyssFightFail(const StageCsvData& row);
  void SendAdventureReport(bool won);
  void OpenResult(WindowArgs args);
  engine::Routine NextMonster();
  engine::Routine Reborn();

  Window& owner_;
  FightState& fight_;
  FightHud& hud_;
  FightStage& stage_;
  FightBossExchange& boss_;
  Parts parts_;
};
