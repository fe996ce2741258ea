/*
 * Shows another player's details: name, level, title, model, equipment, score, pets and
 * attributes. OnCreate binds the controls once, OnOpen takes the detail record from the window
 * arguments, and ShowWinData draws everything from that record. The window holds the record while
 * it is shown, because the pet cells are given pointers into it. Equipment icons are made on
 * demand and reused on later openings, while the pet cells are already part of the layout.
 */
#include "features/bosses/RankInfoWindow.h"

#include <any>
#include <string>

#include "app/Debuger.h"
#include "assets/ResourceManager.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/records/RankDetailData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bosses/ArenaRules.h"
#include "features/bosses/RankRules.h"
#include "features/equipment/PlayerPanelRules.h"
#include "features/pets/PetElement.h"
#include "ui/icon/PropElement.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/widgets/SkinModel.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

constexpr const char* kRoot = "Center/RankInfo/";

// An argument is matched by its type, and shared pointers to const and non-const data are
// different types, so each form is tried. Shared records are used as they are and a plain value is
// copied. A null shared pointer also gives null, which makes OnOpen close the window.
std::shared_ptr<const RankDetailData> DetailArgument(const WindowArgs& args) {
  using ControlSteps::ArgumentAt;
  if (const auto shared = ArgumentAt<std::shared_ptr<RankDetailData>>(args, 0)) return *shared;
  if (const auto shared = ArgumentAt<std::shared_ptr<const RankDetailData>>(args, 0)) return *shared;
  if (const auto value = ArgumentAt<RankDetailData>(args, 0)) {
    return std::make_shared<const RankDetailData>(*value);
  }
  return nullptr;
}

}  // namespace

void RankInfoWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  const std::string root = kRoot;
  btnClose = Bind<engine::ui::Button>(root + "Panel/btnClose");
  btnBg = Bind<engine::ui::Button>("img_Bg");
  roleName = Bind<engine::ui::Text>(root + "PlayerInfo/Name/Value");
  level = Bind<engine::ui::Text>(root + "PlayerInfo/Level/Value");
  levelTitle = Bind<engine::ui::Text>(root + "PlayerInfo/Level/Title");
  vipLv = Bind<engine::ui::Text>(root + "PlayerInfo/Vip/Value");
  title = Bind<engine::ui::Image>(root + "PlayterTitle/Title");
  Score = Bind<engine::ui::Text>(root + "PlayerEquip/Score/Score/Value");
  SkinName = Bind<engine::ui::Text>(root + "PlayerEquip/playerModel/Name/txt_Name");
  if (engine::GameObject* holder = BindObject(root + "PlayerEquip/playerModel/playerIcon")) {
    playerIcon = &holder->GetTransform();
    // The first child of the holder, if there is one, is taken as the model already in place.
    if (holder->GetTransform().ChildCount() > 0) playerModel = &holder->GetTransform().GetChild(0)->GetGameObject();
  }
  for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
    if (engine::GameObject* node = BindObject(root + PlayerPanelRules::SlotNodePath(slot))) {
      // Slots count from 0 here, while equipment positions in the details count from 1: position 1
      // belongs to index 0.
      listEquipTf[static_cast<std::size_t>(slot)] = &node->GetTransform();
    }
  }
  for (int32_t line = 1; line <= kAttributeTexts; ++line) {
    // Node names count from 1 and the array from 0, so the text under "single1" is kept at index
    // 0.
    listAttribute[static_cast<std::size_t>(line - 1)] =
        Bind<engine::ui::Text>(root + "Attribute/grid/single" + std::to_string(line) + "/Value");
  }
  for (int32_t cell = 1; cell <= kPetCells; ++cell) {
    // The node named "1" is stored at index 0. Pet positions in the details already count from 0,
    // so position 0 appears in that node.
    dicPets[static_cast<std::size_t>(cell - 1)] =
        Bind<PetElement>(root + "grid_IconAssistant/" + std::to_string(cell) + "/c_PetElement");
  }
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnBg.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
}

void RankInfoWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  rankDetailData = DetailArgument(args);
  if (!rankDetailData) {
    // Opening without arguments closes the window quietly; only an argument that yields no details
    // is logged as an error.
    if (!args.empty()) Debuger::LogError("玩家详情窗口的参数不是玩家详情，窗口关闭");
    Close();
    return;
  }
  ShowWinData();
}

void RankInfoWindow::OnClose() {
  Window::OnClose();
  // Closing this window leads back to the main title, opened in its Main form.
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

void RankInfoWindow::ShowWinData() {
  if (!rankDetailData) return;
  const RankDetailData& detail = *rankDetailData;
  ControlSteps::SetText(roleName.Get(), detail.Name);
  // The number and its caption come from one call, so they cannot disagree about which kind of
  // level is shown.
  const RankRules::LevelLine line = RankRules::LevelOf(detail.level, detail.deifyLevel);
  ControlSteps::SetText(level.Get(), std::to_string(line.value));
  ControlSteps::SetText(levelTitle.Get(), line.label);
  ControlSteps::SetText(vipLv.Get(), std::to_string(detail.vipLv));
  if (engine::ui::Image* image = title.Get()) {
    const auto* row = DataManager::Get<TitleCsvData>(RecordKey::Int(detail.titleId));
    // Without a table row for the title the image is hidden, so the title of a player shown
    // earlier does not stay visible.
    ControlSteps::SetActive(&image->GetGameObject(), row != nullptr);
    if (row) image->SetSprite(ResourceManager::GetSingleton()->GetSprite("title", row->Icon));
  }
  const SkinCsvData* skin = ArenaRules::SkinOrFirst(detail.skinId, detail.skinLv);
  // When no skin is found the name is cleared and the model is left untouched.
  ControlSteps::SetText(SkinName.Get(), skin ? skin->Name : "");
  if (skin && playerIcon) {
    // Any deify level other than 0 selects the deified model: level 0 shows resource, level 2
    // shows deifyresource.
    SkinModel::ShowFront(playerModel, *playerIcon, detail.deifyLevel != 0 ? skin->deifyresource : skin->resource,
                         "RankInfoWindow");
  }
  ShowEquipment();
  ControlSteps::SetText(Score.Get(), std::to_string(RankRules::DetailScore(detail)));
  ShowPets();
  // Worked out from the shown player's record alone. The skin is the one chosen above, possibly
  // the fallback skin and possibly null.
  const AttributeMap attributes =
      DataAPI::CalRankPlayerAttribute(detail.level, detail.deifyLevel, detail.vipLv, detail.listTitles,
                                      detail.dicEquip, detail.dicPet, skin, detail.dicAlchemy, detail.dicDeify);
  for (int32_t line = 1; line <= kAttributeTexts; ++line) {
    ControlSteps::SetText(listAttribute[static_cast<std::size_t>(line - 1)].Get(),
                          RankRules::DetailAttributeText(line, attributes));
  }
}

void RankInfoWindow::ShowEquipment() {
  // This member holds the icons and the record's dicEquip holds the pieces. All icons are hidden
  // first, so a position the new player leaves empty does not keep the last player's piece.
  for (const auto& [position, icon] : dicEquip) {
    if (PropElement* shown = icon.Get()) shown->GetGameObject().SetActive(false);
  }
  for (const auto& [position, piece] : rankDetailData->dicEquip) {
    // The position becomes an array index below, so 0 or anything above kEquipSlots would read
    // outside listEquipTf. Such a piece is logged and the others are still shown.
    if (position < 1 || position > kEquipSlots) {
      Debuger::LogWarning("玩家详情的装备位置越界：" + std::to_string(position), "RankInfoWindow");
      continue;
    }
    // The first use of a position adds an empty handle. If the slot or the icon is missing, the
    // handle stays empty and the next showing tries again.
    engine::Handle<PropElement>& icon = dicEquip[position];
    if (!icon) {
      engine::Transform* slot = listEquipTf[static_cast<std::size_t>(position - 1)].Get();
      if (!slot) continue;
      PropElement* made = ElementFactory::Make<PropElement>(kEquipTemplate, *slot, "RankInfoWindow");
      if (!made) continue;
      icon = made;
    }
    // Needed for a reused icon, which the loop at the top has just hidden.
    icon->GetGameObject().SetActive(true);
    icon->ShowRankDetailEquip(piece);
  }
}

void RankInfoWindow::ShowPets() {
  // Same order as for equipment: hide every cell, then switch on only those that have a pet.
  for (const auto& cell : dicPets) {
    if (PetElement* shown = cell.Get()) shown->GetGameObject().SetActive(false);
  }
  for (const auto& [position, pet] : rankDetailData->dicPet) {
    // The valid range is 0 to kPetCells - 1, without the shift by one that equipment needs; other
    // positions are passed over without a log entry.
    if (position < 0 || position >= kPetCells) continue;
    PetElement* cell = dicPets[static_cast<std::size_t>(position)].Get();
    if (!cell) continue;
    cell->GetGameObject().SetActive(true);
    // The cell gets a pointer into rankDetailData, not a copy, so that record must not be released
    // while the cell still uses the pet.
    cell->ShowRankDetailPet(&pet, position);
  }
}
