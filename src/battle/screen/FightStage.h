#pragma once

#include <memory>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine::ui {
class Image;
}
class FightBossExchange;
class FightHud;
class FighterElement;
class Fighter;
class MonsterCsvData;
class PanelBinder;
class Window;
struct FightState;

// The battle screen's set-up of a stage: the opponents of every fight of
// the record's kind, the player's fighter, the simulation of every fight at
// once and the start of the replay of the fight under way on the two
// fighter views. The screen owns it; it binds and owns the background, the
// fighter views and the start effect (Parts).
// Touches: its Parts; the fight, whose opponents, player, turns and clock
// it fills; the display (labels, speed, revives, buffs, pet cells); the boss
// panel (shown for the world boss, its roll and revives); the battle
// manager's speed and replay; the screen's routines and window manager (a
// stage without a fight to replay ends as a loss). Main thread.
class FightStage {
 public:
  struct Parts {
    engine::Handle<engine::ui::Image> fightBg;
    engine::Handle<FighterElement> Monster;
    engine::Handle<FighterElement> Player;
    engine::Handle<engine::GameObject> fightStart;
  };

  FightStage(Window& owner, FightState& fight, FightHud& hud, FightBossExchange& boss);
  FightStage(const FightStage&) = delete;
  FightStage& operator=(const FightStage&) = delete;

  // window: the look-ups below the screen's root.
  void Bind(PanelBinder window);
  // Builds the whole stage and starts its first fight.
  void Prepare();
  void BuildPlayer();
  void Simulate();
  // Sets up and starts the replay of fight number Progress.
  void StartCurrentFight();
  // The start effect hidden and back in place (a close).
  void HideStart();
  // Each frame: the start effect is hidden once its clip has played.
  void Update();

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  void BuildOpponents();
  void BuildStageOpponents();
  void BuildArenaOpponent();
  [[nodiscard]] std::shared_ptr<Fighter> MonsterFromRow(const MonsterCsvData& row) const;

  Window& owner_;
  FightState& fight_;
  FightHud& hud_;
  FightBossExchange& boss_;
  Parts parts_;
};
