#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"

class PanelBinder;
class SkinElement;
struct BagPopupState;

// The item popup's skin card ("Center/SkinInfo"): a skin at level 1,
// whatever the player owns. The popup owns it; it makes the card under
// "Skin" when bound and owns it with the panel (Parts).
// Touches: its Parts; the state's skin id. Main thread.
class PopupSkinPanel {
 public:
  struct Parts {
    engine::Handle<engine::GameObject> SkinInfo;
    engine::Handle<SkinElement> skinCard;
  };

  explicit PopupSkinPanel(const BagPopupState& state) : state_(state) {}
  PopupSkinPanel(const PopupSkinPanel&) = delete;
  PopupSkinPanel& operator=(const PopupSkinPanel&) = delete;

  // panel: the look-ups below "Center/SkinInfo".
  void Bind(PanelBinder panel);
  void SetShown(bool shown);
  void Show();

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  const BagPopupState& state_;
  Parts parts_;
};
