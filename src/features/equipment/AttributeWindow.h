#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class PropElement;
class SingleDataElement;

// The alchemy dialog (15): the alchemy points of attributes 1 to 8 before
// (left) and after (right) the last step, the alchemy level, the materials
// and the price of the next step and the button that buys it. The server
// picks the attribute and the gain; the dialog redraws on the role
// listener's "AlchemyAttribute" and "AlchemyUp". Opened by the character
// panel without arguments; after a step its close opens the panel again.
// Made once by the window manager and kept; main thread only.
class AttributeWindow : public Window {
 public:
  std::vector<engine::Handle<SingleDataElement>> listLeft;
  std::vector<engine::Handle<SingleDataElement>> listRight;
  std::vector<engine::Handle<PropElement>> listCost;
  std::vector<engine::Handle<engine::ui::Text>> listCostVal;
  engine::Handle<engine::ui::Image> costIcon;
  engine::Handle<engine::ui::Text> costVal;
  engine::Handle<engine::GameObject> Full;
  engine::Handle<engine::ui::Button> btnUpgrade;
  engine::Handle<engine::GameObject> rankValobj;
  engine::Handle<engine::ui::Text> rankVal;
  bool materialFull = true;
  bool coinFull = true;
  bool goldFull = true;
  bool upAlchemy = false;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  bool AlchemyAttribute(const std::string& code, int32_t attributeId, int32_t gain);
  bool AlchemyUp(const std::string& code, const std::vector<std::any>& args);

 private:
  void BindLines();
  void BindCost();
  // The materials, price, alchemy level and purchase button of the next step.
  void ShowCost();
  // Every line of a column with the current points; raisedId is drawn green.
  void ShowPoints(const std::vector<engine::Handle<SingleDataElement>>& column, int32_t raisedId);
  void TapUpgrade();

  engine::Handle<engine::GameObject> priceNode_;
  engine::Handle<engine::ui::Text> upgradeLabel_;
};
