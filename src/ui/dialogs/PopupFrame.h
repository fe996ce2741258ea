#pragma once

#include <array>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/dialogs/ePopupType.h"

class PanelBinder;
class Window;

// The shared popup's frame: one node per view under "Center", of which one
// shows at a time, and the mask around the dialog, whose tap some views
// close the popup with. The popup owns it; it binds and owns the nodes and
// the mask (Parts).
// Touches: its Parts; the popup's close. Main thread.
class PopupFrame {
 public:
  struct Parts {
    std::array<engine::Handle<engine::GameObject>, kPopupTypeCount> views;
    engine::Handle<engine::GameObject> mask;
  };

  explicit PopupFrame(Window& owner) : owner_(owner) {}
  PopupFrame(const PopupFrame&) = delete;
  PopupFrame& operator=(const PopupFrame&) = delete;

  // window: the look-ups below the popup's root.
  void Bind(PanelBinder window);
  // The view's node alone shown, and the mask tap that view takes.
  void ShowOnly(ePopupType type);
  void SetShown(ePopupType type, bool shown);
  // The mask's tap handler; an empty one makes taps beside the dialog do
  // nothing.
  void SetMaskTap(std::function<void()> onTap);
  // Hides the reward and settings views, then closes.
  void MaskClose();

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  Window& owner_;
  Parts parts_;
};
