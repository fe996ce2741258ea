#pragma once

#include <memory>

class FightBossExchange;
class FightHud;
class FightWindow;
class Fighter;
class MonsterCsvData;

// The battle screen's set-up of a stage: the opponents of every fight of
// the record's kind, the player's fighter, the simulation of every fight at
// once and the start of the replay of the fight under way. The screen owns
// it; it fills the screen's fighters and turns and draws through the
// screen's display and boss panel. Main thread.
class FightStage {
 public:
  FightStage(FightWindow& owner, FightHud& hud, FightBossExchange& boss);
  FightStage(const FightStage&) = delete;
  FightStage& operator=(const FightStage&) = delete;

  // Builds the whole stage and starts its first fight.
  void Prepare();
  void BuildPlayer();
  void Simulate();
  // Sets up and starts the replay of fight number Progress.
  void StartCurrentFight();

 private:
  void BuildOpponents();
  void BuildStageOpponents();
  void BuildArenaOpponent();
  [[nodiscard]] std::shared_ptr<Fighter> MonsterFromRow(const MonsterCsvData& row) const;

  FightWindow& owner_;
  FightHud& hud_;
  FightBossExchange& boss_;
};
