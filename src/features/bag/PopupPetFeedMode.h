#pragma once

class PopupSellPanel;
class Window;
struct BagPopupState;

// The item popup's pet-feeding mode: how many of one experience item to feed
// the development window's pet, at most what brings it to its cap, drawn on
// the quantity panel. The popup owns it; it has no controls of its own.
// Touches: the state's item id and pet, and the chosen count it writes; the
// quantity panel (its card, chooser, description and confirm button); the
// popup's window manager (the development window) and its close. Main thread.
class PopupPetFeedMode {
 public:
  PopupPetFeedMode(Window& owner, BagPopupState& state, PopupSellPanel& panel)
      : owner_(owner), state_(state), panel_(panel) {}
  PopupPetFeedMode(const PopupPetFeedMode&) = delete;
  PopupPetFeedMode& operator=(const PopupPetFeedMode&) = delete;

  void Show();

 private:
  Window& owner_;
  BagPopupState& state_;
  PopupSellPanel& panel_;
};
