#pragma once

#include <cstdint>
#include <string>

#include "engine/Routine.h"

class FightWindow;

// The battle screen's display around the fighters: the title and counter of
// the fight under way, the fight clock, the speed, the player's buff icons,
// the pet cells and the names of the pets' buffs rising over them. The
// screen owns it and binds its controls; it draws the screen's fight. Main
// thread.
class FightHud {
 public:
  explicit FightHud(FightWindow& owner);
  FightHud(const FightHud&) = delete;
  FightHud& operator=(const FightHud&) = delete;

  void ShowLabels();
  void ShowFightTime(int32_t seconds);
  void ShowSpeed();
  void HideBuffs();
  void ShowPlayerBuffs();
  void ShowPetCells();
  // The pets' buff names, one after the other over their cells.
  engine::Routine ShowPetBuffNames();

 private:
  [[nodiscard]] std::string PetBuffText(int32_t buffId) const;

  FightWindow& owner_;
};
