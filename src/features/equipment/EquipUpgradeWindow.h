#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "features/equipment/GridExecuteEffect.h"
#include "features/equipment/MaterialCells.h"
#include "ui/windows/Window.h"

namespace engine {
class RectTransform;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class EquipSvrData;
class PropElement;

// The level-up dialog of a medal or a wing (39): the attributes of this
// level beside the next, the cost of the step with the player's stock, and
// the button that asks the server for it. Opened by the detail panel with
// the piece; redraws on "EquipStrength" after the result effect. Made once by
// the window manager and kept; main thread.
class EquipUpgradeWindow : public Window {
 public:
  std::shared_ptr<EquipSvrData> equipSvrData;
  engine::Handle<PropElement> EquipIcon;
  engine::Handle<engine::ui::Text> equipName;
  engine::Handle<engine::ui::Text> equipType;
  std::vector<engine::Handle<engine::GameObject>> listRow;
  std::vector<engine::Handle<engine::ui::Text>> listLeftTitle;
  std::vector<engine::Handle<engine::ui::Text>> listLeftVal;
  std::vector<engine::Handle<engine::ui::Text>> listRightTitle;
  std::vector<engine::Handle<engine::ui::Text>> listRightVal;
  MaterialCells listCost;
  engine::Handle<engine::ui::Text> goldCostVal;
  engine::Handle<engine::ui::Image> costIcon;
  engine::Handle<engine::ui::Button> btnUpgrade;
  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::RectTransform> winRect;
  engine::Handle<engine::RectTransform> attRect;
  bool materialFull = true;
  bool goldFull = true;
  GridExecuteEffect EquipEffect;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowEquipData();
  bool EquipStrength(const std::string& code, int32_t equipId);

 private:
  void BindRows();
  void BindCost();
  // Rows of attributes and the box sizes for them.
  void ShowAttributes(int32_t equiptype);
  void ShowCost(const std::vector<std::vector<int32_t>>* cost);
  void TapUpgrade();
  engine::Routine ShowResult(float wait);

  engine::Handle<engine::GameObject> goldLine_;
};
