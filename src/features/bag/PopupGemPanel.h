#pragma once

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine {
class RectTransform;
}
namespace engine::ui {
class ScrollRect;
}
class PanelBinder;
class PopupInfoPanel;
class PropElement;
class Window;
struct BagPopupState;

// The item popup's gem choice: the grid of the player's gem stacks for one
// hole of one equipment piece ("Bottom/PropBag"), the selected gem drawn on
// the information card, and the one button that inlays, replaces or removes
// it. The popup owns it; it binds and owns the grid, its cells and its help
// and close buttons (Parts).
// Touches: its Parts; the state's piece id and hole, and the selected gem
// stack it writes; the information card (its card, description, sell row
// and Use, Source and Throne buttons); the popup's window manager (the help)
// and its close. Main thread.
class PopupGemPanel {
 public:
  static constexpr int32_t kGemHelpRow = 18;
  struct Parts {
    engine::Handle<engine::GameObject> PropBag;
    engine::Handle<engine::ui::ScrollRect> gemScroll;
    engine::Handle<engine::RectTransform> gemContent;
    std::vector<engine::Handle<PropElement>> listBagProp;
  };

  PopupGemPanel(Window& owner, BagPopupState& state, PopupInfoPanel& info)
      : owner_(owner), state_(state), info_(info) {}
  PopupGemPanel(const PopupGemPanel&) = delete;
  PopupGemPanel& operator=(const PopupGemPanel&) = delete;

  // panel: the look-ups below "Bottom/PropBag".
  void Bind(PanelBinder panel);
  void SetShown(bool shown);
  // The grid back at its top, at rest.
  void Rewind();
  // The grid afresh; the passed gem, or else the first, selected.
  void Show();
  // Marks the cell of that stack record id as the only selected one and
  // draws its card.
  void Select(int32_t diaId);

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  // The selected gem's card and the action button for the hole.
  void ShowSelected();

  Window& owner_;
  BagPopupState& state_;
  PopupInfoPanel& info_;
  Parts parts_;
};
