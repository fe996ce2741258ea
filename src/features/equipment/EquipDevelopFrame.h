#pragma once

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "features/equipment/EquipDevelopRules.h"

namespace engine::ui {
class Image;
class Text;
class Toggle;
}  // namespace engine::ui
class EquipSvrData;
class PanelBinder;
class PropElement;
class Window;

// The equipment development window's frame ("EquipDevelop" and its
// "Public" block): the panel, its title, the piece's icon, name and type,
// the two cost rows, the strengthen toggle and the close button, which every
// view draws on. The window owns it; it binds and owns those controls
// (Parts).
// Touches: its Parts; the saved strengthen-stone setting; the window's
// close. Main thread.
class EquipDevelopFrame {
 public:
  struct Parts {
    engine::Handle<engine::RectTransform> developPanel;
    engine::Handle<engine::ui::Text> title;
    // The icon's node, under which the effect plays.
    engine::Handle<engine::GameObject> iconHolder;
    engine::Handle<PropElement> EquipIcon;
    engine::Handle<engine::ui::Text> equipName;
    engine::Handle<engine::ui::Text> equipType;
    engine::Handle<engine::GameObject> costArea;
    engine::Handle<engine::GameObject> cost1;
    engine::Handle<engine::GameObject> cost2;
    engine::Handle<engine::ui::Image> costIcon1;
    engine::Handle<engine::ui::Text> costVal1;
    engine::Handle<engine::ui::Image> costIcon2;
    engine::Handle<engine::ui::Text> costVal2;
    engine::Handle<engine::ui::Toggle> strengToggle;
  };

  explicit EquipDevelopFrame(Window& owner) : owner_(owner) {}
  EquipDevelopFrame(const EquipDevelopFrame&) = delete;
  EquipDevelopFrame& operator=(const EquipDevelopFrame&) = delete;

  // panel: the look-ups below "EquipDevelop".
  void Bind(PanelBinder panel);
  // The piece's icon, name and type, the toggle's and the cost rows' room
  // for the mode.
  void ShowPiece(const EquipSvrData& piece, int32_t developType);
  void SetTitle(const char* text);
  void SetPanelSize(float width, float height);
  void SetCostsShown(bool first, bool second);
  // Cost row 1 or 2: the item's small icon and its cost text.
  void ShowCost(int32_t row, int32_t itemId, int32_t held, int32_t need,
                EquipDevelopRules::HeldStyle style = EquipDevelopRules::HeldStyle::Short);

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  Window& owner_;
  Parts parts_;
};
