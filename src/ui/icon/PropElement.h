#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "ui/icon/PropCellFace.h"
#include "ui/icon/PropCellTap.h"
#include "ui/icon/PropEquipCells.h"
#include "ui/icon/PropItemCells.h"
#include "ui/icon/PropRewardCells.h"
#include "ui/windows/Element.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class EquipCsvData;
class EquipSvrData;
class ItemCsvData;
class ItemSvrData;
class PetSvrData;
class ShopCsvData;
class SignInCsvData;
class SynthesisCsvData;

// The square icon cell that draws anything a player can own, win, buy or
// spend: an item stack, an equipment piece, a pet, a skin or a title. Made
// from "UI/Element/c_PropElement"; the window or list that instantiates it
// keeps it and redraws it with one Show operation per use. Each Show sets the
// parts it names and leaves the others as the previous one left them; the
// last Show alone decides what a tap does. Records drawn are kept as copies
// taken at Show time (the store may replace its record meanwhile), table rows
// as pointers into the store. The cell finds its parts and draws the plain
// faces; its face, its tap and its equipment, item and reward kinds are
// collaborators it owns, drawing on the parts and records kept here. Owned by
// the scene tree of its window; main thread only.
class PropElement : public Element {
 public:
  engine::ui::Image* Quality = nullptr;
  engine::ui::Image* Icon = nullptr;
  std::vector<engine::GameObject*> listStars;
  engine::ui::Text* rbTxt = nullptr;
  engine::ui::Text* rtTxt = nullptr;
  engine::GameObject* Lock = nullptr;
  engine::GameObject* Unactivate = nullptr;
  std::vector<engine::ui::Image*> listEquipS;
  std::vector<engine::GameObject*> listGem;
  engine::GameObject* Select = nullptr;
  engine::GameObject* New = nullptr;
  engine::ui::Button* smeltChoose = nullptr;
  engine::GameObject* hadGot = nullptr;
  engine::GameObject* hadDrop = nullptr;
  // Only hidden by the cell; owners show them directly.
  engine::GameObject* Point = nullptr;
  engine::GameObject* Good = nullptr;
  // Made on first need and kept.
  engine::Handle<engine::GameObject> suitEffect;
  std::shared_ptr<EquipSvrData> equipSvrData;
  std::shared_ptr<ItemSvrData> itemSvrData;
  const EquipCsvData* equipCsvData = nullptr;
  const ItemCsvData* itemCsvData = nullptr;
  int32_t TreasureId = 0;
  const SynthesisCsvData* synthesisCsvData = nullptr;
  const ShopCsvData* shopCsvData = nullptr;

  static constexpr const char* kTemplatePath = "UI/Element/c_PropElement";
  static constexpr const char* kSuitEffectPath = "Art/Effect/UI/ef_GridHigh";

  PropElement() = default;

  void OnCreate() override;

  void SetSelect(bool enable);
  void ShowEmpty();
  // type 1: a picture of the "equip" atlas; any other: of the "icon" atlas.
  void ShowIcon(const std::string& icon, int32_t quality, int32_t type);
  void ShowItem(int32_t itemCsvId);
  void ShowGetDrop(int32_t Id, int32_t NumLv, int32_t quality, GetDropOptions options = {}) {
    rewards_.ShowGetDrop(Id, NumLv, quality, options);
  }
  void ShowCostMaterial(int32_t itemcsv, int32_t need, bool showNum) {
    rewards_.ShowCostMaterial(itemcsv, need, showNum);
  }
  void ShowEnchantLv(int32_t lv) { face_.ShowEnchantLv(lv); }
  [[nodiscard]] const std::shared_ptr<EquipSvrData>& GetEquipSvrData() const { return equipSvrData; }

  void ShowEquip(const EquipSvrData& equipSvr, bool showLock, bool showInf, bool showPoint) {
    equip_.ShowEquip(equipSvr, showLock, showInf, showPoint);
  }
  void ShowRankDetailEquip(const EquipSvrData& equipSvr) { equip_.ShowRankDetailEquip(equipSvr); }
  void ShowChangeEquip(const EquipSvrData& equipSvr) { equip_.ShowChangeEquip(equipSvr); }
  void ShowBagEquip(const EquipSvrData& equipSvr) { equip_.ShowBagEquip(equipSvr); }
  void ShowSmeltEquip(const EquipSvrData& equipSvr, bool choose) { equip_.ShowSmeltEquip(equipSvr, choose); }
  void ShowSynData(const SynthesisCsvData& synthesisCsv) { items_.ShowSynData(synthesisCsv); }
  void ShowBagItem(const ItemSvrData& itemSvr) { items_.ShowBagItem(itemSvr); }
  // equipId and pos belong to the gem popup's own state and change nothing here.
  void ShowBagDia(const ItemSvrData& itemSvr, int32_t equipId, int32_t pos) {
    items_.ShowBagDia(itemSvr, equipId, pos);
  }
  void ShowPetExpItem(const ItemSvrData& itemSvr, const PetSvrData& petSvr) {
    items_.ShowPetExpItem(itemSvr, petSvr);
  }
  void ShowTreasureItem(int32_t itemCsvId, int32_t treasureId) { items_.ShowTreasureItem(itemCsvId, treasureId); }
  void SetTreasureLock() { items_.SetTreasureLock(); }
  void ShowSignReward(const SignInCsvData& signInCsv, float scale, bool hadget) {
    items_.ShowSignReward(signInCsv, scale, hadget);
  }
  void ShowShop(const ShopCsvData& shopCsv) { items_.ShowShop(shopCsv); }
  void ShowPopupShop(const ShopCsvData& shopCsv) { items_.ShowPopupShop(shopCsv); }

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

 protected:
  // A clone binds its own parts when it is created.
  PropElement(const PropElement& other) : Element(other) {}

 private:
  PropCellFace face_{*this};
  PropCellTap tap_{*this};
  PropEquipCells equip_{*this, face_, tap_};
  PropItemCells items_{*this, face_, tap_};
  PropRewardCells rewards_{*this, face_, tap_};
};
