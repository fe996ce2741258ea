#pragma once

#include <string>

#include "engine/Handle.h"
#include "features/pets/PetResultBox.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class PanelBinder;
class PetDevelopBag;
class PetElement;
class PropElement;
class Window;
struct PetDevelopState;

// The development window's "FeedFree" panel in its taming (1), freeing (4)
// and feeding (8) modes: the pet, the item it takes or the reward it
// leaves, the preview of the result and the request. The window owns it; it
// binds and owns the panel's controls (Parts).
// Touches: its Parts; the state's mode and pet, and the chosen item it
// sets; the overlay's item list; the window's tips, popups and close. Main
// thread.
class PetFeedFreePanel {
 public:
  struct Parts {
    engine::Handle<engine::GameObject> holder;
    engine::Handle<engine::ui::Button> btnClose;
    engine::Handle<engine::ui::Text> title;
    engine::Handle<engine::GameObject> arrow;
    engine::Handle<engine::GameObject> arrowR;
    engine::Handle<PetElement> pet;
    engine::Handle<PropElement> item;
    engine::Handle<engine::ui::Text> itemTip;
    engine::Handle<engine::ui::Button> btnNone;
    PetResultBox result;
  };

  PetFeedFreePanel(Window& owner, PetDevelopState& state, PetDevelopBag& bag);
  PetFeedFreePanel(const PetFeedFreePanel&) = delete;
  PetFeedFreePanel& operator=(const PetFeedFreePanel&) = delete;

  // panel: the look-ups below "Center/FeedFree".
  void Bind(PanelBinder panel);
  void SetShown(bool shown);
  [[nodiscard]] const Parts& Controls() const { return parts_; }
  // Draws the panel for the owner's mode and wires its controls.
  void Show();
  // The experience items held, on the overlay.
  void ShowExpItems();

 private:
  void ShowTame();
  void ShowFeed();
  void ShowFree();
  void ShowResult(const std::string& caption, const std::string& value, const std::string& increase);

  Window& owner_;
  PetDevelopState& state_;
  PetDevelopBag& bag_;
  Parts parts_;
};
