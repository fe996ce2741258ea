/*
 * Looks up the cell's parts by their path in the template and draws the empty, icon and plain item
 * faces. OnCreate has to come before any Show, since it fills the part pointers and lists that the
 * face and the other collaborators work on. The faces drawn here remove the tap, so a cell last
 * used with an action does not keep it.
 */
#include "ui/icon/PropElement.h"

#include <string>
#include <utility>

#include "data/DataManager.h"
#include "data/RecordKey.h"
#include "data/tables/ItemCsvData.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

constexpr int32_t kStarCount = 6;
constexpr int32_t kGradeMarkCount = 3;
constexpr int32_t kGemSlotCount = 3;

}  // namespace

std::unique_ptr<engine::Component> PropElement::Clone() const {
  // The copy constructor is protected, so std::make_unique could not call it. It copies only the
  // Element base, leaving part pointers null and lists empty until the clone's own OnCreate.
  return std::unique_ptr<engine::Component>(new PropElement(*this));
}

void PropElement::OnCreate() {
  Element::OnCreate();
  PropCellFace::Parts face;
  face.offset = BindObject("offset");
  Quality = Bind<engine::ui::Image>("offset/img_Bg");
  Icon = Bind<engine::ui::Image>("offset/img_Icon");
  for (int32_t n = 1; n <= kStarCount; ++n) {
    // Pushed even when null, so that index n - 1 always belongs to star n.
    listStars.push_back(BindObject("offset/Star/imgStar" + std::to_string(n)));
    // Rounds 1 to 3 also bind a grade mark, a gem slot and its picture; rounds 4 to 6 bind only a
    // star.
    if (n > kGradeMarkCount) continue;
    listEquipS.push_back(Bind<engine::ui::Image>("offset/grid_SSS/img_SSS_0" + std::to_string(n)));
    const std::string gem = "offset/grid_Gem/Gem" + std::to_string(n);
    listGem.push_back(BindObject(gem));
    face.gemImages.push_back(Bind<engine::ui::Image>(gem + "/imgGem"));
  }
  rbTxt = Bind<engine::ui::Text>("offset/txt_Num");
  rtTxt = Bind<engine::ui::Text>("offset/txt_Strength");
  Lock = BindObject("offset/img_Lock");
  Unactivate = BindObject("offset/img_Unactivated");
  Select = BindObject("offset/img_Select");
  Point = BindObject("offset/img_RedPoint");
  Good = BindObject("offset/img_Change");
  New = BindObject("offset/img_New");
  tap_.Clear();
  smeltChoose = Bind<engine::ui::Button>("offset/Toggle");
  equip_.BindSmeltCheckmark(BindObject("offset/Toggle/Background/Checkmark"));
  if (smeltChoose) smeltChoose->GetGameObject().SetActive(false);
  hadGot = BindObject("offset/txt_Got");
  face_.SetShown(hadGot, false);
  hadDrop = BindObject("offset/txt_Drop");
  face_.SetShown(hadDrop, false);
  // Comes after Quality, Icon and listEquipS are filled, because Bind reads the sprites through
  // those fields.
  face_.Bind(std::move(face));
  face_.HideGems();
}

void PropElement::SetSelect(bool enable) {
  face_.SetShown(Select, enable);
  // The new mark goes whether the cell is being selected or deselected.
  face_.SetShown(New, false);
}

// Hides the icon object itself, so a face drawn on top must switch it on again, as ShowIcon does.
// The got, drop, red point and change marks and the stored records stay as they were.
void PropElement::ShowEmpty() {
  face_.SetShown(Icon, false);
  face_.HideStars();
  for (engine::ui::Image* mark : listEquipS) face_.SetShown(mark, false);
  face_.HideGems();
  face_.SetPicture(Quality, "main", "ui_main_GridNone01");
  face_.SetShown(New, false);
  face_.SetShown(Lock, false);
  face_.SetShown(Select, false);
  face_.SetRbText("");
  face_.SetRtText("");
  if (smeltChoose) smeltChoose->GetGameObject().SetActive(false);
  face_.SetShown(Unactivate, false);
  face_.HideSuitEffect();
  tap_.Clear();
}

void PropElement::ShowIcon(const std::string& icon, int32_t quality, int32_t type) {
  ShowEmpty();
  face_.ShowQualityFrame(quality);
  face_.SetShown(Icon, true);
  face_.SetPicture(Icon, type == 1 ? "equip" : "icon", icon);
  tap_.Clear();
}

void PropElement::ShowItem(int32_t itemCsvId) {
  face_.HideGems();
  face_.SetShown(Icon, true);
  // Stored before ShowPlainItemFace, which draws from this field. An unknown id stores null, and
  // that call then logs it.
  itemCsvData = DataManager::Get<ItemCsvData>(RecordKey::Int(itemCsvId));
  tap_.Clear();
  face_.ShowPlainItemFace("ShowItem", itemCsvId);
}
