#pragma once

class BagPopupWindow;
class PopupSellPanel;

// The item popup's pet-feeding mode: how many of one experience item to feed
// the development window's pet, at most what brings it to its cap, drawn on
// the quantity panel. The popup owns it; the pet and the chosen count are
// the popup's. Main thread.
class PopupPetFeedMode {
 public:
  PopupPetFeedMode(BagPopupWindow& owner, PopupSellPanel& panel) : owner_(owner), panel_(panel) {}
  PopupPetFeedMode(const PopupPetFeedMode&) = delete;
  PopupPetFeedMode& operator=(const PopupPetFeedMode&) = delete;

  void Show();

 private:
  BagPopupWindow& owner_;
  PopupSellPanel& panel_;
};
