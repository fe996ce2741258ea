#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "ui/windows/Element.h"

namespace engine {
class GameObject;
class Sprite;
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
// as pointers into the store. Owned by the scene tree of its window; main
// thread only.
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
  void ShowGetDrop(int32_t Id, int32_t NumLv, int32_t quality, bool showinfo, bool hadGet, bool HandBook,
                   bool mustDrop);
  void ShowCostMaterial(int32_t itemcsv, int32_t need, bool showNum);
  void ShowEnchantLv(int32_t lv);
  [[nodiscard]] const std::shared_ptr<EquipSvrData>& GetEquipSvrData() const { return equipSvrData; }

  void ShowEquip(const EquipSvrData& equipSvr, bool showLock, bool showInf, bool showPoint);
  void ShowRankDetailEquip(const EquipSvrData& equipSvr);
  void ShowChangeEquip(const EquipSvrData& equipSvr);
  void ShowBagEquip(const EquipSvrData& equipSvr);
  void ShowSmeltEquip(const EquipSvrData& equipSvr, bool choose);
  void ShowSynData(const SynthesisCsvData& synthesisCsv);
  void ShowBagItem(const ItemSvrData& itemSvr);
  // equipId and pos belong to the gem popup's own state and change nothing here.
  void ShowBagDia(const ItemSvrData& itemSvr, int32_t equipId, int32_t pos);
  void ShowPetExpItem(const ItemSvrData& itemSvr, const PetSvrData& petSvr);
  void ShowTreasureItem(int32_t itemCsvId, int32_t treasureId);
  void SetTreasureLock();
  void ShowSignReward(const SignInCsvData& signInCsv, float scale, bool hadget);
  void ShowShop(const ShopCsvData& shopCsv);
  void ShowPopupShop(const ShopCsvData& shopCsv);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

 protected:
  // A clone binds its own parts when it is created.
  PropElement(const PropElement& other) : Element(other) {}

 private:
  using TapAction = std::function<void()>;

  // Drawing rules shared by the Show operations.
  void SetShown(engine::GameObject* object, bool shown);
  void SetShown(engine::ui::Image* image, bool shown);
  // The atlas picture; a name the atlas lacks shows the template's picture.
  void SetPicture(engine::ui::Image* image, const std::string& atlas, std::string_view name);
  void ShowQualityFrame(int32_t quality);
  void ShowEquipFrame(const EquipCsvData* row, int32_t quality);
  void ShowStars(int32_t quality, int32_t equiptype, int32_t star);
  void HideStars();
  void ShowGems(const EquipSvrData& piece);
  void HideGems();
  void HideSuitEffect();
  void ShowSuitEffect();
  void SetRbText(std::string text);
  void SetRbColor(engine::Color color);
  void SetRtText(std::string text);
  void ShowLevelText(const EquipCsvData* row, int32_t level);
  void ApplyLevelColor(const EquipCsvData* row, int32_t level);
  void ShowItemPicture(const ItemCsvData* row);
  // The picture of the item row already looked up, without stars, grade,
  // marks or corner texts; logs a missing row under the operation's name.
  void ShowPlainItemFace(std::string_view operation, int32_t itemCsvId);

  // The root's button, added when missing, with its listeners removed.
  engine::ui::Button& TakeButton();
  // Removes the root button's listeners when the root has a button.
  void ClearTap();
  // Wires the root's button: the confirming sound, then the action.
  void WireTap(TapAction action);
  static void PlayTapSound();

  // The five equipment cells share these steps.
  void DrawEquipCell(const EquipSvrData& equipSvr, TapAction tap);
  // The three item-stack cells share these steps.
  void DrawStackCell(const ItemSvrData& itemSvr, TapAction tap);
  void DrawShopCell(const ShopCsvData& shopCsv);
  void TapGetDrop(int32_t Id, int32_t quality);
  void TapSmeltChoose();
  void TapSignReward(int32_t day);

  std::vector<engine::ui::Image*> gemImages_;
  engine::GameObject* smeltCheckmark_ = nullptr;
  engine::GameObject* offset_ = nullptr;
  // The pictures the template gave each image, shown for a missing sprite.
  std::vector<std::pair<const engine::ui::Image*, const engine::Sprite*>> templatePictures_;
};
