#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "features/equipment/EquipDevelopRules.h"
#include "features/equipment/GridExecuteEffect.h"
#include "features/equipment/SingleDataElement.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui
class EquipSvrData;
class PropElement;
class StrengthenCsvData;

// The equipment development window (20): develops one owned piece in one of
// four modes, its developType: 1 recast, 2 strengthen, 3 enchant, 4 refine.
// Opened by the detail panel with [piece (std::shared_ptr<EquipSvrData>),
// mode (int32_t)]; without arguments it closes at once. Each press sends one
// request and hides its button until the equipment listener's reply event,
// then the effect plays on the icon for its clip's length, the result tip
// follows and the mode redraws (a strengthening that reached the last level
// closes the window instead). A refused request gets no event, so its button
// stays hidden until the window opens again. The enchant and refine lines
// report a choice through IAttributeChooser. The frame, the handlers and the
// result routine are here; the strengthen and recast views in
// EquipDevelopStrengthRecast.cpp, the enchant and refine views in
// EquipDevelopEnchantRefine.cpp. Made once by the window manager and kept;
// main thread.
class EquipDevelopWindow : public Window, public IAttributeChooser {
 public:
  // The icon's node, under which the effect plays.
  static constexpr const char* kIconPath = "EquipDevelop/Public/Icon";

  std::shared_ptr<EquipSvrData> equipSvrData;
  int32_t developType = EquipDevelopRules::kRecast;

  engine::Handle<engine::RectTransform> developPanel;
  engine::Handle<engine::ui::Text> title;
  engine::Handle<engine::GameObject> Recast;
  engine::Handle<engine::GameObject> Strength;
  engine::Handle<engine::GameObject> Enchant;
  engine::Handle<engine::GameObject> Refine;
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
  engine::Handle<engine::ui::Button> btnRecast;
  engine::Handle<engine::ui::Button> btnStrength;
  engine::Handle<engine::ui::Button> btnEnchant;
  engine::Handle<engine::ui::Button> btnRefine;
  engine::Handle<engine::ui::Button> btnCoin;
  engine::Handle<engine::ui::Button> btnGold;
  engine::Handle<engine::ui::Text> coinPrice;
  engine::Handle<engine::ui::Text> goldPrice;
  engine::Handle<engine::ui::Text> recastAtTitle;
  engine::Handle<engine::ui::Text> recastAtVal;
  engine::Handle<engine::ui::Text> recastAtRange;
  engine::Handle<engine::ui::Text> recastAtQuality;
  engine::Handle<engine::ui::Text> strengAtTitle;
  engine::Handle<engine::ui::Text> strengAtVal;
  engine::Handle<engine::ui::Text> strengAtRange;
  engine::Handle<engine::GameObject> Normal;
  engine::Handle<engine::GameObject> Magic;
  engine::Handle<engine::ui::Text> normalEnchantTitle;
  engine::Handle<engine::ui::Text> normalEnchantVal;
  engine::Handle<engine::RectTransform> refineGrid;
  std::vector<engine::Handle<SingleDataElement>> listEnchants;
  std::vector<engine::Handle<engine::ui::Image>> listSSS;
  std::vector<engine::Handle<SingleDataElement>> listRefine;
  GridExecuteEffect EquipEffect;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  // Draws the current mode.
  void ShowEquipDevelop();
  void StrengthEquip();
  void RecastEquip();
  void EnchantEquip();
  void RefineEquip();
  // Clears the marks of every enchant and refine line but the given one.
  void ChooseOneData(SingleDataElement* line) override;

  bool EquipStrength(const std::string& code, int32_t id);
  bool EquipRecast(const std::string& code, int32_t id);
  bool EquipEnchant(const std::string& code, int32_t id);
  bool EquipRefine(const std::string& code, int32_t id);
  // The effect on the icon, then the tip, then the redraw or the close.
  void ShowResult(const std::string& text);

 private:
  // What the strengthen and recast buttons check at a press, taken when the
  // view was drawn.
  struct StrengthCosts {
    const StrengthenCsvData* row = nullptr;
    int32_t item1 = 0;
    int32_t held1 = 0;
    int32_t need1 = 0;
    bool hasCost2 = false;
    int32_t item2 = 0;
    int32_t held2 = 0;
    int32_t need2 = 0;
  };
  struct RecastCosts {
    int32_t coinNeed = 0;
    int32_t material = 0;
    int32_t materialHeld = 0;
    int32_t materialNeed = 0;
    int32_t high = 0;
  };

  void BindFrame();
  void BindViews();
  bool ReadArguments(const WindowArgs& args);
  // The store's record of the id becomes the shown piece; false (and the
  // piece kept) when the id names none.
  bool TakeStored(int32_t id);
  // The tip of the result text, or of a refusal.
  void ResultOf(int32_t id, EquipDevelopRules::ResultTexts texts);
  engine::Routine PlayResult(std::string text);
  // Fills a cost row: the item's small icon and its cost text.
  void ShowCost(engine::ui::Image* icon, engine::ui::Text* value, int32_t itemId, int32_t held, int32_t need,
                EquipDevelopRules::HeldStyle style = EquipDevelopRules::HeldStyle::Short);
  void PressStrength();
  void PressRecast();
  void SendRecast();
  void ShowNormalEnchant();
  void ShowMagicEnchant();
  void PressEnchantBy(int32_t enchantType);
  void PressMagicEnchant();
  void PressRefine();
  // The player's coin and gold now.
  [[nodiscard]] static int32_t Coin();
  [[nodiscard]] static int32_t Gold();
  void MaterialTip(int32_t itemId);

  StrengthCosts strength_;
  RecastCosts recast_;
  // The buff each shown refine line stands for.
  std::vector<int32_t> refineBuffs_;
};
