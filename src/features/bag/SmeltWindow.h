#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/icon/PropElementOwners.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class EquipSvrData;
class PropElement;
class SmeltElement;
class Table;

// Smelting (window 28): tab 1 stakes materials held at least their Scale in
// steps of 10 and 100 (rate the sum of the shares, at most 100; 3000 coin per
// unit plus 50000), tab 2 ticks up to five eligible top-quality pieces (20
// each; the player's level × 10000 + 800000 coin); further tabs are not open.
// A smelt asks for confirmation and sends the staked goods; the reply
// ("GameSmelt") redraws the tab, after a failure tip when it failed. Opened
// by the top bar with no arguments or [tab]; closing brings back the top bar.
// Made once by the window manager and kept; main thread.
class SmeltWindow : public Window, public IMagicChooser {
 public:
  int32_t winType = 1;
  int32_t successRate = 0;
  int64_t costCoin = 0;
  std::vector<std::shared_ptr<EquipSvrData>> listChoose;
  std::vector<engine::Handle<SmeltElement>> listSmelt;
  std::vector<engine::Handle<PropElement>> listEquip;

  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<Table> table;
  engine::Handle<engine::GameObject> magicDetail;
  engine::Handle<PropElement> magicIcon;
  engine::Handle<engine::ui::Text> iconName;
  engine::Handle<engine::ui::Text> magicName;
  engine::Handle<PropElement> materialIcon1;
  engine::Handle<PropElement> materialIcon2;
  engine::Handle<engine::GameObject> propList;
  engine::Handle<engine::RectTransform> propGrid;
  engine::Handle<engine::GameObject> magicList;
  engine::Handle<engine::RectTransform> magicGrid;
  engine::Handle<engine::ui::Button> btnSmelt;
  engine::Handle<engine::ui::Text> costVal;
  engine::Handle<engine::ui::Text> successVal;
  engine::Handle<engine::RectTransform> listRect;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  void ShowMaterial();
  void ShowMagic();
  void ChangeSuccess();
  bool ChangeMagicSuccess(const std::shared_ptr<EquipSvrData>& equipSvr, bool choose) override;
  bool GameSmelt(const std::string& code, bool result);
  void SetTeamBtnState() {}

 private:
  void ChangeTab(int32_t index);
  void SmeltMaterials();
  void SmeltEquipment();
  void ShowSuccess();
};
