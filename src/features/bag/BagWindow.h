#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/dialogs/ePopupType.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class QuillData;
class ScrollListView;
class Table;

// The bag (window 17): two tabs over one virtualised grid of item icons, the
// unworn equipment (tab 1, with the bag's capacity and the one-key
// decomposition) and the item stacks (tab 2). Opened with [tab (int,
// optional, 1 when absent)]; while open it rebuilds the shown tab, scrolled
// to the top, on every equipment and item event; closing brings the top bar
// back to the main screen. The cells open the equipment information window
// or the item popup themselves. Made once by the window manager and kept;
// main thread only.
class BagWindow : public Window {
 public:
  class BagListAdpater;

  // The shown tab: BagRules::kEquipTab or kItemTab; 0 before the first.
  int32_t winType = 0;
  // The shown records (EquipSvrData or ItemSvrData), in order, shared with
  // the store.
  std::vector<std::shared_ptr<QuillData>> listdatas;
  std::shared_ptr<BagListAdpater> bagListAdpater;

  engine::Handle<engine::RectTransform> List;
  engine::Handle<Table> Btns;
  engine::Handle<ScrollListView> Scroll_PropElement;
  engine::Handle<engine::RectTransform> Content;
  engine::Handle<engine::ui::Button> btn_Back;
  engine::Handle<engine::ui::Button> btnDecompose;
  engine::Handle<engine::ui::Text> capacityValue;
  engine::Handle<engine::GameObject> capacity;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  // The tab bar's choice; the shown tab again does nothing.
  void ChangeTab(int32_t tab);
  // First fill: a new adapter bound afresh.
  void ShowWinData();
  // Every later fill: the new records over the existing cells.
  void ShowAfterBag();
  // The records of the shown tab as copies; also writes the capacity line.
  [[nodiscard]] std::vector<std::shared_ptr<QuillData>> GetTypeData();
  // The decomposition dialog's answer: sends the pieces it takes, or tip
  // 10060 when it takes none.
  void DecomposeEquip(const DecomposeFlags& choose);

  bool EquipUpdate(const std::string& code, int32_t equipId);
  bool EquipGem(const std::string& code, int32_t equipId);
  bool EquipHole(const std::string& code, int32_t equipId);
  bool EquipDecompose(const std::string& code, const std::vector<std::any>& args);
  bool GameItemUse(const std::string& code, const std::vector<std::any>& args);
  bool GameItemSell(const std::string& code, const std::vector<std::any>& args);

 private:
  // The buttons and rows that belong to one tab, and the list at its top.
  void ShowTabParts();
};
