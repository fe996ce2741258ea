#pragma once

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class EquipDevelopFrame;
class PanelBinder;
class SingleDataElement;
class Window;
struct EquipDevelopState;

// The equipment development window's enchant view ("EquipDevelop/Enchant"):
// the common and deify pieces' enchantment with its grade marks and the
// coin and gold requests ("Normal"), and the magic pieces' three lines, one
// to be chosen, with their costs ("Magic"). The window owns it; it binds and
// owns the view's controls (Parts).
// Touches: its Parts; the state's piece; the frame's title and cost rows;
// the window's tips and popups. Main thread.
class EquipEnchantPanel {
 public:
  struct Parts {
    engine::Handle<engine::GameObject> Enchant;
    engine::Handle<engine::GameObject> Normal;
    engine::Handle<engine::GameObject> Magic;
    engine::Handle<engine::ui::Text> normalEnchantTitle;
    engine::Handle<engine::ui::Text> normalEnchantVal;
    engine::Handle<engine::ui::Button> btnCoin;
    engine::Handle<engine::ui::Text> coinPrice;
    engine::Handle<engine::ui::Button> btnGold;
    engine::Handle<engine::ui::Text> goldPrice;
    engine::Handle<engine::ui::Button> btnEnchant;
    std::vector<engine::Handle<engine::ui::Image>> listSSS;
    std::vector<engine::Handle<SingleDataElement>> listEnchants;
  };

  EquipEnchantPanel(Window& owner, const EquipDevelopState& state, EquipDevelopFrame& frame)
      : owner_(owner), state_(state), frame_(frame) {}
  EquipEnchantPanel(const EquipEnchantPanel&) = delete;
  EquipEnchantPanel& operator=(const EquipEnchantPanel&) = delete;

  // panel: the look-ups below "EquipDevelop/Enchant".
  void Bind(PanelBinder panel);
  void SetShown(bool shown);
  void Show();
  // Clears the marks of every line but the given one.
  void ChooseOnly(const SingleDataElement* line);

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  void ShowNormal();
  void ShowMagic();
  void PressBy(int32_t enchantType);
  void PressMagic();

  Window& owner_;
  const EquipDevelopState& state_;
  EquipDevelopFrame& frame_;
  Parts parts_;
};
