/*
 * Fills one skin row, either as a wardrobe entry or as a plain preview. Both ShowSkin and
 * ShowSkinInfo let ShowCommon draw the picture, texts and buff lines, drop the old tap listener
 * with ClearWear, and then set the button and marks their own way. A tap on the wear button only
 * sends a request; the marks change when the holder calls ShowSkin again with the stored record
 * updated.
 */
#include "features/equipment/SkinElement.h"

#include <string>

#include "assets/ResourceManager.h"
#include "data/DataManager.h"
#include "data/records/SkinSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/equipment/SingleDataElement.h"
#include "features/equipment/SkinRules.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

// The copy constructor is protected, so std::make_unique could not call it. It copies only the
// Element part: the clone starts with empty handles and binds its own parts in OnCreate.
std::unique_ptr<engine::Component> SkinElement::Clone() const {
  return std::unique_ptr<engine::Component>(new SkinElement(*this));
}

void SkinElement::OnCreate() {
  Element::OnCreate();
  Icon = Bind<engine::ui::Image>("offset/img_Icon");
  Name = Bind<engine::ui::Text>("offset/txt_Name");
  Level = Bind<engine::ui::Text>("offset/txt_Level");
  listAttribute.clear();
  for (std::size_t line = 1; line <= SkinRules::kBuffLines; ++line) {
    listAttribute.emplace_back(Bind<SingleDataElement>("offset/grid_Attribute/single" + std::to_string(line)));
  }
  btnEquip = Bind<engine::ui::Button>("offset/btn_Equip");
  select = BindObject("offset/img_Select");
  Lock = BindObject("offset/txt_Unlock");
  Equiped = BindObject("offset/txt_Equiped");
}

void SkinElement::ShowCommon(const SkinCsvData& skinCsv) {
  // Keeps the address of the caller's row, not a copy, so the row must outlive this use.
  skinCsvData = &skinCsv;
  ControlSteps::SetText(Name.Get(), skinCsv.Name);
  ControlSteps::SetText(Level.Get(), "等级" + std::to_string(skinCsv.Level));
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // Without a player record the ordinary face is drawn. The face's buffs are a view into skinCsv's
  // own vector, so they hold only as long as that row.
  const SkinRules::Face face = SkinRules::FaceOf(skinCsv, user && user->deifylevel != 0);
  if (engine::ui::Image* icon = Icon.Get()) {
    icon->SetSprite(ResourceManager::GetSingleton()->Load<engine::Sprite>(face.picture));
  }
  for (std::size_t i = 0; i < listAttribute.size(); ++i) {
    SingleDataElement* line = listAttribute[i].Get();
    if (!line) continue;
    // A row with fewer buffs leaves no line of an earlier row behind.
    line->GetGameObject().SetActive(i < face.buffs.size());
    if (i >= face.buffs.size()) continue;
    if (const BuffCsvData* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(face.buffs[i]))) {
      line->ShowData(buff->Type, buff->lowerlimit);
    } else {
      // A buff id without a table row still has a visible line, so it is overwritten with zeros
      // instead of keeping the values of an earlier skin.
      line->ShowData(0, 0);
    }
  }
}

void SkinElement::ShowSkin(const SkinCsvData& skinCsv) {
  ShowCommon(skinCsv);
  // Has to come before the new listener is wired: rows are reused, and a listener left from an
  // earlier skin would ask for that skin's id.
  ClearWear();
  engine::ui::Button* wear = btnEquip.Get();
  const SkinSvrData* owned = DataManager::Get<SkinSvrData>(RecordKey::Int(skinCsv.SkinId));
  const bool worn = owned && owned->isWear;
  ControlSteps::SetActive(Lock.Get(), !owned);
  ControlSteps::SetActive(select.Get(), worn);
  ControlSteps::SetActive(Equiped.Get(), worn);
  // The three cases exclude each other: not owned shows the lock, worn shows the two marks, and
  // owned but not worn shows the button.
  ControlSteps::SetActive(wear ? &wear->GetGameObject() : nullptr, owned && !worn);
  if (!owned || worn) return;
  // Copied so that the listener holds the id itself and does not depend on the row reference after
  // this call.
  const int32_t skinId = skinCsv.SkinId;
  ControlSteps::Wire(wear, *this, eSEType::ui_Button01, [skinId] { NetAPI::ChangeSkin(skinId); });
}

void SkinElement::ShowSkinInfo(const SkinCsvData& skinCsv) {
  ShowCommon(skinCsv);
  ClearWear();
  engine::ui::Button* wear = btnEquip.Get();
  ControlSteps::SetActive(wear ? &wear->GetGameObject() : nullptr, false);
  ControlSteps::SetActive(Equiped.Get(), false);
  ControlSteps::SetActive(Lock.Get(), false);
}

void SkinElement::ClearWear() {
  if (engine::ui::Button* wear = btnEquip.Get()) wear->OnClick().RemoveAllListeners();
}
