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
class StrengthenCsvData;
class Window;
struct EquipDevelopState;

// The equipment development window's strengthen view
// ("EquipDevelop/Strength"): the strengthened attribute, the costs of the
// next level with the optional stone, and the request. The window owns it;
// it binds and owns the view's controls (Parts).
// Touches: its Parts; the state's piece; the frame's title, cost rows and
// toggle; the window's tips. Main thread.
class EquipStrengthPanel {
 public:
  struct Parts {
    engine::Handle<engine::GameObject> Strength;
    engine::Handle<engine::ui::Text> strengAtTitle;
    engine::Handle<engine::ui::Text> strengAtVal;
    engine::Handle<engine::ui::Text> strengAtRange;
    engine::Handle<engine::ui::Button> btnStrength;
  };

  EquipStrengthPanel(Window& owner, const EquipDevelopState& state, EquipDevelopFrame& frame)
      : owner_(owner), state_(state), frame_(frame) {}
  EquipStrengthPanel(const EquipStrengthPanel&) = delete;
  EquipStrengthPanel& operator=(const EquipStrengthPanel&) = delete;

  // panel: the look-ups below "EquipDevelop/Strength".
  void Bind(PanelBinder panel);
  void SetShown(bool shown);
  void Show();

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  // What the button checks at a press, taken when the view was drawn.
  struct Costs {
    const StrengthenCsvData* row = nullptr;
    int32_t item1 = 0;
    int32_t held1 = 0;
    int32_t need1 = 0;
    bool hasCost2 = false;
    int32_t item2 = 0;
    int32_t held2 = 0;
    int32_t need2 = 0;
  };

  void Press();

  Window& owner_;
  const EquipDevelopState& state_;
  EquipDevelopFrame& frame_;
  Parts parts_;
  Costs strength_;
};
