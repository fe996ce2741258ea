#pragma once

#include <cstdint>

class BagPopupWindow;
class PopupInfoPanel;

// The item popup's gem choice: the grid of the player's gem stacks for one
// hole of one equipment piece ("Bottom/PropBag"), the selected gem drawn on
// the information card, and the one button that inlays, replaces or removes
// it. The popup owns it; the piece, the hole, the selected stack and the
// grid's cells are the popup's. Main thread.
class PopupGemPanel {
 public:
  PopupGemPanel(BagPopupWindow& owner, PopupInfoPanel& info) : owner_(owner), info_(info) {}
  PopupGemPanel(const PopupGemPanel&) = delete;
  PopupGemPanel& operator=(const PopupGemPanel&) = delete;

  // The grid afresh; the passed gem, or else the first, selected.
  void Show();
  // Marks the cell of that stack record id as the only selected one and
  // draws its card.
  void Select(int32_t diaId);

 private:
  // The selected gem's card and the action button for the hole.
  void ShowSelected();

  BagPopupWindow& owner_;
  PopupInfoPanel& info_;
};
