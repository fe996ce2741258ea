#pragma once

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"

namespace engine::ui {
class Button;
}
class EquipDevelopFrame;
class PanelBinder;
class SingleDataElement;
class Window;
struct EquipDevelopState;

// The equipment development window's refine view ("EquipDevelop/Refine"):
// the piece's quality buffs as lines, one to be chosen (the refined one
// stays chosen), the frame and the grid sized for their count, the costs
// and the request. The window owns it; it binds and owns the view's
// controls (Parts).
// Touches: its Parts; the state's piece; the frame's title, size and cost
// rows; the window's tips. Main thread.
class EquipRefinePanel {
 public:
  struct Parts {
    engine::Handle<engine::GameObject> Refine;
    engine::Handle<engine::ui::Button> btnRefine;
    engine::Handle<engine::RectTransform> refineGrid;
    std::vector<engine::Handle<SingleDataElement>> listRefine;
  };

  EquipRefinePanel(Window& owner, const EquipDevelopState& state, EquipDevelopFrame& frame)
      : owner_(owner), state_(state), frame_(frame) {}
  EquipRefinePanel(const EquipRefinePanel&) = delete;
  EquipRefinePanel& operator=(const EquipRefinePanel&) = delete;

  // panel: the look-ups below "EquipDevelop/Refine".
  void Bind(PanelBinder panel);
  void SetShown(bool shown);
  // The frame and the grid at their sizes outside this view, which sizes
  // them itself.
  void ResetLayout();
  void Show();
  // Clears the marks of every line but the given one.
  void ChooseOnly(const SingleDataElement* line);

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  void Press();

  Window& owner_;
  const EquipDevelopState& state_;
  EquipDevelopFrame& frame_;
  Parts parts_;
  // The buff each shown line stands for.
  std::vector<int32_t> refineBuffs_;
};
