#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class PanelBinder;
struct FightState;

// The battle screen's display around the fighters: the title and counter of
// the fight under way, the fight clock, the speed and revive lines, the
// player's buff icons, the pet cells and the names of the pets' buffs rising
// over them. The screen owns it; it binds and owns those controls (Parts)
// and the buff names it makes.
// Touches: its Parts; the fight's record, kind, opponents and progress,
// which it reads; the battle manager's counters and the engine's time scale.
// Main thread.
class FightHud {
 public:
  static constexpr int kBuffIcons = 6;
  static constexpr int kAssistPets = 4;
  static constexpr float kPetBuffFirstDelay = 0.4f;
  static constexpr float kPetBuffStagger = 0.1f;

  struct Parts {
    engine::Handle<engine::ui::Text> CharpterName;
    engine::Handle<engine::ui::Text> fightTime;
    engine::Handle<engine::ui::Text> monsterIndex;
    engine::Handle<engine::ui::Text> monsterTitle;
    engine::Handle<engine::GameObject> Efficiency;
    engine::Handle<engine::ui::Text> AcceleratedValue;
    engine::Handle<engine::ui::Text> RebornTime;
    std::vector<engine::Handle<engine::ui::Image>> listBuff;
    // The pet cells: drawn by the pets' own cell class where it exists; here
    // only shown, hidden and made inert.
    engine::Handle<engine::GameObject> mainPet;
    std::vector<engine::Handle<engine::GameObject>> listPet;
  };

  explicit FightHud(const FightState& fight);
  FightHud(const FightHud&) = delete;
  FightHud& operator=(const FightHud&) = delete;

  // window: the look-ups below the screen's root.
  void Bind(PanelBinder window);
  // The speed, revive and buff lines.
  void SetEfficiencyShown(bool shown);
  void ShowLabels();
  void ShowFightTime(int32_t seconds);
  void ShowSpeed();
  // The revives left of the total.
  void ShowRevives(int32_t left, int32_t total);
  void SetRevivesShown(bool shown);
  void HideBuffs();
  void ShowPlayerBuffs();
  void ShowPetCells();
  // The pets' buff names, one after the other over their cells.
  engine::Routine ShowPetBuffNames();
  // Each frame: a buff name whose clip has played is hidden.
  void Update();

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  [[nodiscard]] std::string PetBuffText(int32_t buffId) const;
  [[nodiscard]] engine::GameObject* PetCell(int32_t slot) const;

  const FightState& fight_;
  Parts parts_;
  // The buff names made over each pet cell, by team slot.
  std::map<int32_t, std::vector<engine::Handle<engine::GameObject>>> dicPetSkill;
};
