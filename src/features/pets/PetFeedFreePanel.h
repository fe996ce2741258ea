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
class PetDevelopBag;
class PetDevelopWindow;
class PetElement;
class PropElement;

// The development window's "FeedFree" panel in its taming (1), freeing (4)
// and feeding (8) modes: the pet, the item it takes or the reward it
// leaves, the preview of the result and the request. The window owns it,
// binds its controls and keeps the mode, the pet and the chosen item, which
// the panel reads and the feeding mode sets; the overlay's item list is the
// window's bag. Main thread.
class PetFeedFreePanel {
 public:
  struct Parts {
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

  PetFeedFreePanel(PetDevelopWindow& owner, PetDevelopBag& bag);
  PetFeedFreePanel(const PetFeedFreePanel&) = delete;
  PetFeedFreePanel& operator=(const PetFeedFreePanel&) = delete;

  // The controls, for the owner to bind when it is made.
  [[nodiscard]] Parts& Controls() { return parts_; }
  // Draws the panel for the owner's mode and wires its controls.
  void Show();
  // The experience items held, on the overlay.
  void ShowExpItems();

 private:
  void ShowTame();
  void ShowFeed();
  void ShowFree();
  void ShowResult(const std::string& caption, const std::string& value, const std::string& increase);

  PetDevelopWindow& owner_;
  PetDevelopBag& bag_;
  Parts parts_;
};
