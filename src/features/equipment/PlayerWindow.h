#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class PropElement;
class Table;

// The character panel (23): the fourteen slots of one loadout with their
// icons, better marks and empty-slot red dots, the loadout tabs, the power,
// twelve attribute lines, the worn title's picture and the worn skin's name
// and model. It only reads the store and redraws on the equipment, skin and
// title events while open; a tab asks the server to switch loadouts. Opened
// without arguments (the top bar, the alchemy dialog) or with [2] (the
// arena), to which its close returns. Made once by the window manager and
// kept; main thread only.
class PlayerWindow : public Window {
 public:
  int32_t EquipIndex = 0;
  int32_t winOpen = 1;
  std::vector<engine::Handle<engine::Transform>> listEquipTf;
  std::map<int32_t, engine::Handle<PropElement>> dicEquip;
  std::vector<engine::Handle<engine::ui::Text>> listAttribute;
  engine::Handle<engine::GameObject> playerModel;
  engine::Handle<engine::ui::Text> SkinName;
  engine::Handle<engine::ui::Text> Score;
  engine::Handle<engine::ui::Image> RoleTitle;
  engine::Handle<Table> table;
  engine::Handle<engine::ui::Button> btnUpLv;
  engine::Handle<engine::ui::Button> btnBack;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<engine::ui::Button> btnSkin;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  bool ChangeTitle(const std::string& code, const std::vector<std::any>& args);
  bool SkinUpdate(const std::string& code, const std::vector<std::any>& args);
  // Announces the shown loadout's active suit bonuses again.
  void ShowSuitAdd();

 private:
  void BindSlots();
  void BindAttributeLines();
  void WireButtons();
  void RegisterObservers();

  void ShowTitle();
  void ShowSkin();
  void ShowSlots();
  void ShowAttributes();
  PropElement* IconOf(int32_t slot);

  void TapSlot(int32_t position);
  void ChangeTab(int32_t tab);
  void TapUpLv();

  bool EquipTeamChange(const std::string& code, int32_t index);
  bool EquipChange(const std::string& code, int32_t equipId);
  // Development and star or lock replies redraw only for a piece in use.
  bool EquipCultivate(const std::string& code, int32_t equipId);
  bool EquipUpdate(const std::string& code, int32_t equipId);
  bool EquipGem(const std::string& code, int32_t equipId);
  engine::Routine DelayShowSuit();

  // Each slot's button (named after its position) and red dot, in slot order.
  std::vector<engine::Handle<engine::ui::Button>> slotButtons_;
  std::vector<engine::Handle<engine::GameObject>> redDots_;
  engine::Handle<engine::Transform> modelHolder_;
};
