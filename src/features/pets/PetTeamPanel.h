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
class IPetDevelop;
class PanelBinder;
class PetDevelopBag;
class PetElement;
class PetSvrData;
class Window;
struct PetDevelopState;

// The development window's team panels: the fight team (mode 5, "Battle")
// and the adventure team with its adventure and clock (mode 6, "Explore"),
// and the pets a slot may take on the overlay. The window owns it; it binds
// and owns both panels' controls (Parts) and their close buttons.
// Touches: its Parts; the state's mode and adventure clock, and the slot
// being filled it sets; the overlay's pet list; the window's pet list
// (develop.ShowPetbag), its tips and its close. Main thread.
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
    engine::Handle<engine::GameObject> battle;
    engine::Handle<engine::GameObject> explore;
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

  PetTeamPanel(Window& owner, PetDevelopState& state, PetDevelopBag& bag, IPetDevelop& develop);
  PetTeamPanel(const PetTeamPanel&) = delete;
  PetTeamPanel& operator=(const PetTeamPanel&) = delete;

  // battle, explore: the look-ups below "Center/Battle" and "Center/Explore".
  void Bind(PanelBinder battle, PanelBinder explore);
  void SetShown(bool battle, bool explore);
  [[nodiscard]] const Parts& Controls() const { return parts_; }
  void ShowBattle();
  void ShowExplore();
  // Adds a frame's time scale to the state's clock and redraws the
  // adventure's minutes once it passes the period.
  void Tick();
  // The pets a team may take, on the overlay.
  void ShowCandidates();
  // Puts the pet in the slot being filled and asks for the team.
  void ChoosePet(const PetSvrData& pet);

 private:
  void DrawSlot(Slot& slot, int32_t petId, int32_t position, int32_t kind);
  void ShowAdventureTime();

  Window& owner_;
  PetDevelopState& state_;
  PetDevelopBag& bag_;
  IPetDevelop& develop_;
  Parts parts_;
};
