#pragma once

#include <cstdint>
#include <string>

#include "engine/Routine.h"

class FightWindow;
class StageCsvData;

// The battle screen's end of a fight: the next fight of the stage, the
// revives, the end report of each stage kind and the result window once the
// server answers. The screen owns it, hands it the battle manager's outcome
// and the server's answers; it reads and moves on the screen's fight and
// runs its waits there. Main thread.
class FightEnding {
 public:
  explicit FightEnding(FightWindow& owner);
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

 private:
  void LogTotalTime() const;
  // The stage is over: the clock stops, its time is logged and it is reported.
  void EndStage(bool won);
  void ShowWinTips();
  void AbyssFightFail(const StageCsvData& row);
  void SendAdventureReport(bool won);
  engine::Routine NextMonster();
  engine::Routine Reborn();

  FightWindow& owner_;
};
