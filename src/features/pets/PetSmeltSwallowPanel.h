#pragma once

#include <functional>
#include <memory>

#include "engine/Handle.h"
#include "features/pets/PetResultBox.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class IPetDevelop;
class PanelBinder;
class PetDevelopBag;
class PetElement;
class PetSvrData;
class Window;
struct PetDevelopState;

// The development window's "SmeltSwallow" panel: fusing (mode 2) or
// swallowing (mode 3) a material pet into the developed pet, the pets it
// may take on the overlay, and the replies that redraw or close it. The
// window owns it; it binds and owns the panel's controls (Parts) and its
// close button.
// Touches: its Parts; the state's mode and pet, and the chosen material and
// the growth before a swallow it sets; the overlay's pet list; the window's
// pet list (develop.ShowPetbag), its redraw of the mode (redraw), its tips
// and its close. Main thread.
class PetSmeltSwallowPanel {
 public:
  struct Parts {
    engine::Handle<engine::GameObject> holder;
    engine::Handle<engine::ui::Text> title;
    engine::Handle<PetElement> pet;
    engine::Handle<PetElement> material;
    engine::Handle<engine::ui::Button> btnNone;
    engine::Handle<engine::ui::Text> materialTip;
    engine::Handle<engine::GameObject> resultTips;
    PetResultBox result;
    engine::Handle<engine::ui::Text> cost;
  };

  PetSmeltSwallowPanel(Window& owner, PetDevelopState& state, PetDevelopBag& bag, IPetDevelop& develop,
                       std::function<void()> redraw);
  PetSmeltSwallowPanel(const PetSmeltSwallowPanel&) = delete;
  PetSmeltSwallowPanel& operator=(const PetSmeltSwallowPanel&) = delete;

  // panel: the look-ups below "Center/SmeltSwallow".
  void Bind(PanelBinder panel);
  void SetShown(bool shown);
  [[nodiscard]] const Parts& Controls() const { return parts_; }
  // Draws the panel for the owner's mode and wires its controls.
  void Show();
  // The pets the mode may take, on the overlay.
  void ShowCandidates();
  void ChooseMaterial(const std::shared_ptr<PetSvrData>& pet);
  void ClearMaterial();
  void FusionReply();
  void SwallowReply();

 private:
  void Done();

  Window& owner_;
  PetDevelopState& state_;
  PetDevelopBag& bag_;
  IPetDevelop& develop_;
  std::function<void()> redraw_;
  Parts parts_;
};
