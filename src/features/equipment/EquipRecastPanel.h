#pragma once

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class EquipDevelopFrame;
class PanelBinder;
class Window;
struct EquipDevelopState;

// The equipment development window's recast view ("EquipDevelop/Recast"):
// the recast grade and attribute with its range, the coin and material
// costs, and the request, confirmed first where the grade asks. The window
// owns it; it binds and owns the view's controls (Parts).
// Touches: its Parts; the state's piece; the frame's title and cost rows;
// the window's tips and popups. Main thread.
class EquipRecastPanel {
 public:
  struct Parts {
    engine::Handle<engine::GameObject> Recast;
    engine::Handle<engine::ui::Text> recastAtQuality;
    engine::Handle<engine::ui::Text> recastAtTitle;
    engine::Handle<engine::ui::Text> recastAtVal;
    engine::Handle<engine::ui::Text> recastAtRange;
    engine::Handle<engine::ui::Button> btnRecast;
  };

  EquipRecastPanel(Window& owner, const EquipDevelopState& state, EquipDevelopFrame& frame)
      : owner_(owner), state_(state), frame_(frame) {}
  EquipRecastPanel(const EquipRecastPanel&) = delete;
  EquipRecastPanel& operator=(const EquipRecastPanel&) = delete;

  // panel: the look-ups below "EquipDevelop/Recast".
  void Bind(PanelBinder panel);
  void SetShown(bool shown);
  void Show();

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  // What the button checks at a press, taken when the view was drawn.
  struct Costs {
    int32_t coinNeed = 0;
    int32_t material = 0;
    int32_t materialHeld = 0;
    int32_t materialNeed = 0;
    int32_t high = 0;
  };

  void Press();
  void Send();

  Window& owner_;
  const EquipDevelopState& state_;
  EquipDevelopFrame& frame_;
  Parts parts_;
  Costs recast_;
};
