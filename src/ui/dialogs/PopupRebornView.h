#pragma once

#include <cstdint>

#include "ui/dialogs/PopupViews.h"
#include "ui/dialogs/ePopupType.h"

class PanelBinder;
class Window;

// The shared popup's paid second chance ("Center/Reborn"): an abyss revive
// or reset, the daily-task reset or the world-boss revive, with the uses
// left and the price. The popup owns it; it binds and owns its controls
// (Parts).
// Touches: its Parts; the store's abyss, player and world-boss records and
// the constants; the popup's close. Main thread.
class PopupRebornView {
 public:
  using Parts = PopupViews::Reborn;

  explicit PopupRebornView(Window& owner) : owner_(owner) {}
  PopupRebornView(const PopupRebornView&) = delete;
  PopupRebornView& operator=(const PopupRebornView&) = delete;

  // view: the look-ups below "Center/Reborn".
  void Bind(PanelBinder view);
  // Type 1 abyss revive, 2 abyss reset, 3 daily-task reset, 4 world-boss
  // revive.
  void ShowTowerReborn(int32_t Type, Action btnSure, Action btnCancle);

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  Window& owner_;
  Parts parts_;
};
