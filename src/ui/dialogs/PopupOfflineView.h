#pragma once

#include "ui/dialogs/PopupViews.h"

class PanelBinder;
class Window;

// The shared popup's offline reward ("Center/Offline"): the minutes away
// and what they earned in experience and coin, and the request that takes
// them. The popup owns it and fills it when it opens on it; it binds and
// owns its controls (Parts).
// Touches: its Parts; the store's player and the offline table; the
// popup's close. Main thread.
class PopupOfflineView {
 public:
  using Parts = PopupViews::Offline;

  explicit PopupOfflineView(Window& owner) : owner_(owner) {}
  PopupOfflineView(const PopupOfflineView&) = delete;
  PopupOfflineView& operator=(const PopupOfflineView&) = delete;

  // view: the look-ups below "Center/Offline".
  void Bind(PanelBinder view);
  void ShowOfflineReward();

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  Window& owner_;
  Parts parts_;
};
