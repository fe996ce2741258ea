#pragma once

#include <cstdint>

#include "engine/Handle.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class PetDevelopBag;
class PetDevelopWindow;
class PetElement;
class PetSvrData;

// The development window's team panels: the fight team (mode 5, "Battle")
// and the adventure team with its adventure and clock (mode 6, "Explore"),
// and the pets a slot may take on the overlay. The window owns it, binds
// its controls and keeps the mode and the slot being filled, which the
// panel reads and sets. Main thread.
class PetTeamPanel {
 public:
  static constexpr int32_t kSlots = 4;
  // Above this sum of time scales the elapsed minutes are drawn again.
  static constexpr float kClockPeriod = 60;

  struct Slot {
    engine::Handle<PetElement> cell;
    engine::Handle<engine::ui::Button> btnNone;
  };
  struct Parts {
    Slot main;
    Slot assistants[kSlots];
    Slot explorers[kSlots];
    engine::Handle<engine::GameObject> time;
    engine::Handle<engine::ui::Text> timeValue;
    engine::Handle<engine::ui::Button> btnDone;
    engine::Handle<engine::ui::Image> btnDoneImage;
    engine::Handle<engine::ui::Text> btnDoneLabel;
    engine::Handle<engine::ui::Text> sums[kSlots];
  };

  PetTeamPanel(PetDevelopWindow& owner, PetDevelopBag& bag);
  PetTeamPanel(const PetTeamPanel&) = delete;
  PetTeamPanel& operator=(const PetTeamPanel&) = delete;

  // The controls, for the owner to bind when it is made.
  [[nodiscard]] Parts& Controls() { return parts_; }
  void ShowBattle();
  void ShowExplore();
  // Adds a frame's time scale to the clock and redraws the adventure's
  // minutes once it passes the period.
  void Tick(float& clock);
  // The pets a team may take, on the overlay.
  void ShowCandidates();
  // Puts the pet in the slot being filled and asks for the team.
  void ChoosePet(const PetSvrData& pet);

 private:
  void DrawSlot(Slot& slot, int32_t petId, int32_t position, int32_t kind);
  void ShowAdventureTime();

  PetDevelopWindow& owner_;
  PetDevelopBag& bag_;
  Parts parts_;
};
