#pragma once

#include <cstdint>

#include "ui/icon/PropCellTap.h"

class ItemSvrData;
class PetSvrData;
class PropCellFace;
class PropElement;
class ShopCsvData;
class SignInCsvData;
class SynthesisCsvData;

// The item cell's item kinds: bag, gem and feed stacks, synthesis recipes,
// treasure scrolls, sign-in days and shop goods, each with what its tap
// opens or chooses. The cell owns it and forwards its Show operations; the
// records and rows drawn are kept on the cell. Main thread.
class PropItemCells {
 public:
  PropItemCells(PropElement& owner, PropCellFace& face, PropCellTap& tap) : owner_(owner), face_(face), tap_(tap) {}
  PropItemCells(const PropItemCells&) = delete;
  PropItemCells& operator=(const PropItemCells&) = delete;

  void ShowBagItem(const ItemSvrData& itemSvr);
  void ShowBagDia(const ItemSvrData& itemSvr, int32_t equipId, int32_t pos);
  void ShowPetExpItem(const ItemSvrData& itemSvr, const PetSvrData& petSvr);
  void ShowSynData(const SynthesisCsvData& synthesisCsv);
  void ShowTreasureItem(int32_t itemCsvId, int32_t treasureId);
  void SetTreasureLock();
  void ShowSignReward(const SignInCsvData& signInCsv, float scale, bool hadget);
  void ShowShop(const ShopCsvData& shopCsv);
  void ShowPopupShop(const ShopCsvData& shopCsv);

 private:
  // The steps the three stack kinds share.
  void DrawStackCell(const ItemSvrData& itemSvr, PropCellTap::Action tap);
  void DrawShopCell(const ShopCsvData& shopCsv);
  void TapSignReward(int32_t day);

  PropElement& owner_;
  PropCellFace& face_;
  PropCellTap& tap_;
};
