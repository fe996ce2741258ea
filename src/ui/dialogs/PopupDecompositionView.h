#pragma once

#include <cstdint>

#include "ui/dialogs/PopupViews.h"
#include "ui/dialogs/ePopupType.h"

class PanelBinder;
class Window;

// The shared popup's decomposition choice ("Center/Decomposition"): the
// seven kinds to decompose, as saved, and the level filter; the automatic
// decomposition offers the first five kinds and saves nothing. The popup
// owns it; it binds and owns its controls (Parts) and its close button.
// Touches: its Parts; the saved decomposition settings; the popup's close.
// Main thread.
class PopupDecompositionView {
 public:
  using Parts = PopupViews::Decomposition;

  explicit PopupDecompositionView(Window& owner) : owner_(owner) {}
  PopupDecompositionView(const PopupDecompositionView&) = delete;
  PopupDecompositionView& operator=(const PopupDecompositionView&) = delete;

  // view: the look-ups below "Center/Decomposition".
  void Bind(PanelBinder view);
  void ShowDecomposition(DecomposeCallback callBack);
  void ShowAutoDecomposition(DecomposeCallback callBack);

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  void ShowLevelFilter(int32_t index);
  void WireDecompositionDone(DecomposeCallback callBack, bool save);

  Window& owner_;
  Parts parts_;
  // The level filter's entry of GlobalData::DecomposeLevel on show.
  int32_t decomposeLevel_ = 0;
};
