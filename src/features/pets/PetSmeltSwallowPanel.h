#pragma once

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
class PetDevelopBag;
class PetDevelopWindow;
class PetElement;
class PetSvrData;

// The development window's "SmeltSwallow" panel: fusing (mode 2) or
// swallowing (mode 3) a material pet into the developed pet, the pets it
// may take on the overlay, and the replies that redraw or close it. The
// window owns it, binds its controls and keeps the mode, the pet, the
// chosen material and the growth before a swallow, which the panel reads
// and sets. Main thread.
class PetSmeltSwallowPanel {
 public:
  struct Parts {
    engine::Handle<engine::ui::Text> title;
    engine::Handle<PetElement> pet;
    engine::Handle<PetElement> material;
    engine::Handle<engine::ui::Button> btnNone;
    engine::Handle<engine::ui::Text> materialTip;
    engine::Handle<engine::GameObject> resultTips;
    PetResultBox result;
    engine::Handle<engine::ui::Text> cost;
  };

  PetSmeltSwallowPanel(PetDevelopWindow& owner, PetDevelopBag& bag);
  PetSmeltSwallowPanel(const PetSmeltSwallowPanel&) = delete;
  PetSmeltSwallowPanel& operator=(const PetSmeltSwallowPanel&) = delete;

  // The controls, for the owner to bind when it is made.
  [[nodiscard]] Parts& Controls() { return parts_; }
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

  PetDevelopWindow& owner_;
  PetDevelopBag& bag_;
  Parts parts_;
};
