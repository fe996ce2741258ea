#pragma once

#include "ui/icon/PropCellTap.h"

namespace engine {
class GameObject;
}  // namespace engine
class EquipSvrData;
class PropCellFace;
class PropElement;

// The item cell's equipment kinds: a piece owned, another player's, in the
// change list, in the bag and in the smelting choice, each with what its tap
// opens or chooses. The cell owns it and forwards its Show operations; the
// piece drawn is kept on the cell. Main thread.
class PropEquipCells {
 public:
  PropEquipCells(PropElement& owner, PropCellFace& face, PropCellTap& tap) : owner_(owner), face_(face), tap_(tap) {}
  PropEquipCells(const PropEquipCells&) = delete;
  PropEquipCells& operator=(const PropEquipCells&) = delete;

  // The smelting toggle's tick, found when the cell is made.
  void BindSmeltCheckmark(engine::GameObject* checkmark) { smeltCheckmark_ = checkmark; }

  void ShowEquip(const EquipSvrData& equipSvr, bool showLock, bool showInf, bool showPoint);
  void ShowRankDetailEquip(const EquipSvrData& equipSvr);
  void ShowChangeEquip(const EquipSvrData& equipSvr);
  void ShowBagEquip(const EquipSvrData& equipSvr);
  void ShowSmeltEquip(const EquipSvrData& equipSvr, bool choose);

 private:
  // The steps the five kinds share.
  void DrawEquipCell(const EquipSvrData& equipSvr, PropCellTap::Action tap);
  void TapSmeltChoose();

  PropElement& owner_;
  PropCellFace& face_;
  PropCellTap& tap_;
  engine::GameObject* smeltCheckmark_ = nullptr;
};
