#pragma once

class BagPopupWindow;

// The item popup's skin card ("Center/SkinInfo"): a skin at level 1,
// whatever the player owns. The popup owns it and makes the card; the skin
// id is the popup's. Main thread.
class PopupSkinPanel {
 public:
  explicit PopupSkinPanel(BagPopupWindow& owner) : owner_(owner) {}
  PopupSkinPanel(const PopupSkinPanel&) = delete;
  PopupSkinPanel& operator=(const PopupSkinPanel&) = delete;

  void Show();

 private:
  BagPopupWindow& owner_;
};
