#pragma once

#include <cstdint>
#include <memory>

class EquipSvrData;
class PropElement;

// What the feature cells of the item icon call on the window they live in.
// Those windows belong to later subsystems, so the icon reaches them through
// these interfaces: the window class derives from the one it answers, and
// the cell finds it with the manager's typed look-up (Find). A window that
// is missing or does not implement the interface is logged and
// the tap does nothing more. Main thread only.

// EquipInfoWindow (21): the chosen cell of its change list.
class IEquipChooser {
 public:
  virtual ~IEquipChooser() = default;
  virtual void ShowChooseEquip(PropElement* choose) = 0;
};

// SmeltWindow (28): adds the piece to the smelting choice (choose true) or
// removes it; true when the piece is chosen afterwards.
class IMagicChooser {
 public:
  virtual ~IMagicChooser() = default;
  virtual bool ChangeMagicSuccess(const std::shared_ptr<EquipSvrData>& equipSvr, bool choose) = 0;
};

// SynthetiseWindow (29) and ShopWindow (32): the tapped recipe or goods cell;
// the window reads the cell's synthesisCsvData or shopCsvData.
class IPropTargetChooser {
 public:
  virtual ~IPropTargetChooser() = default;
  virtual void ChooseTarget(PropElement* propElement) = 0;
};

// BagPopupWindow (16): the gem stack chosen in its gem list, by record id.
class IDiamonSelector {
 public:
  virtual ~IDiamonSelector() = default;
  virtual void SelectDiamon(int32_t DiaId) = 0;
};

// TreasureHuntWindow (71): the tapped scroll; the window reads the cell's
// itemCsvData and TreasureId.
class ITreasureChooser {
 public:
  virtual ~ITreasureChooser() = default;
  virtual void ChooseTreasure(PropElement* propElement) = 0;
};
