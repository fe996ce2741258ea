#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/icon/PropElementOwners.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
}
class EquipInfoElement;
class EquipSvrData;
class PropElement;

// The equipment information window (21): one piece in the detail panel, or,
// in the change mode, the unworn pieces of a slot to compare with the worn
// one and wear. Opened with [piece (std::shared_ptr<EquipSvrData>, may be
// empty), mode (int, 1 when absent), slot (int, 1 to 14, read only without a
// piece)]; modes 1 own piece, 2 change list, 3 preview of a table row, 4
// view-only. Without arguments it closes at once. It redraws, closes or plays
// the equip sounds on the equipment events while open, and takes the
// change list's cell taps through IEquipChooser. Made once by the window
// manager and kept; main thread only.
class EquipInfoWindow : public Window, public IEquipChooser {
 public:
  std::shared_ptr<EquipSvrData> equipSvr;
  int32_t winType = 1;
  int32_t m_EquipPos = -1;
  engine::Handle<engine::RectTransform> curEquip;
  engine::Handle<EquipInfoElement> curEquipInfo;
  engine::Handle<engine::RectTransform> otherEquip;
  engine::Handle<EquipInfoElement> otherEquipInfo;
  engine::Handle<engine::GameObject> EquipBag;
  engine::Handle<engine::RectTransform> bagGrid;
  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::GameObject> noEquip;
  // The area of both panels and its mask.
  engine::Handle<engine::GameObject> equipInfo;
  std::vector<engine::Handle<PropElement>> listBagEquip;
  engine::Handle<PropElement> last;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  void ShowEquipInfoData();
  void ShowChooseEquip(PropElement* choose) override;
  // The change list's order: a before b.
  [[nodiscard]] static bool CompareEquip(const EquipSvrData& a, const EquipSvrData& b);

 private:
  bool ReadArguments(const WindowArgs& args);
  PropElement* TakeCell(std::size_t index);
  void ForgetChoice();
  void TapDetailMask();
  // Both panels as tall as the taller.
  void MatchHeights();

  bool OnDevelop(const std::string& code, int32_t equipId);
  bool OnGemChange(const std::string& code, int32_t equipId);
  bool OnWear(const std::string& code, int32_t equipId);
  bool OnDown(const std::string& code, int32_t equipId);
  bool OnLock(const std::string& code, int32_t equipId);
  bool OnDecompose(const std::string& code, const std::vector<std::any>& args);
  bool OnBuyWing(const std::string& code, const std::vector<std::any>& args);
};
