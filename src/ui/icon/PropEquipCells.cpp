/*
 * Draws equipment pieces into an owner cell. The owner holds the widgets and the current piece,
 * face_ does the drawing and tap_ takes the click action. Each public drawing method passes its
 * own tap to DrawEquipCell and then sets the marks in which it differs. The taps capture this
 * object and read the owner's piece when they run, so this object must outlive them and they act
 * on the piece drawn last. Smelting cells add a second click path, in which the smelting window
 * decides whether the tick shows.
 */
#include "ui/icon/PropEquipCells.h"

#include <memory>
#include <string>
#include <utility>

#include "app/Debuger.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/EquipCsvData.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "ui/icon/PropCellFace.h"
#include "ui/icon/PropCellTap.h"
#include "ui/icon/PropElement.h"
#include "ui/icon/PropElementOwners.h"
#include "ui/icon/PropElementWindows.h"

namespace {

// Pieces of this position are unlocked by VIP level instead of being found.
constexpr int32_t kVipPosition = 9;
// Placed pieces of one suit from which the suit glows.
constexpr int32_t kSuitGlowPieces = 8;

}  // namespace

// The piece is copied into the owner before the tap is wired, so a tap finds the piece it belongs
// to. A missing table row costs only a warning and the picture; stars, enchant, strengthening and
// gems still come from the record.
void PropEquipCells::DrawEquipCell(const EquipSvrData& equipSvr, PropCellTap::Action tap) {
  face_.SetShown(owner_.Icon, true);
  owner_.equipSvrData = std::make_shared<EquipSvrData>(equipSvr);
  tap_.Wire(std::move(tap));
  const EquipCsvData* row = equipSvr.EquipCsv;
  if (!row) Debuger::LogWarning("PropElement: piece " + std::to_string(equipSvr.Id) + " has no equipment row");
  face_.ShowEquipFrame(row, equipSvr.quality);
  if (row) face_.SetPicture(owner_.Icon, "equip", row->Icon);
  face_.ShowStars(equipSvr.quality, row ? row->equiptype : 0, equipSvr.star);
  face_.ShowEnchantLv(equipSvr.enchantId);
  face_.ShowLevelText(row, equipSvr.Level);
  // Zero must write an empty text too, or a reused cell would keep an old "+3".
  face_.SetRtText(equipSvr.strengthLv != 0 ? "+" + std::to_string(equipSvr.strengthLv) : "");
  face_.ShowGems(equipSvr);
}

void PropEquipCells::ShowEquip(const EquipSvrData& equipSvr, bool showLock, bool showInf, bool showPoint) {
  // The glow is cleared first because the suit check below only ever turns it on.
  face_.HideSuitEffect();
  DrawEquipCell(equipSvr, [this, showInf] {
    if (showInf) PropElementWindows::OpenEquipInfo(owner_.equipSvrData);
  });
  face_.SetShown(owner_.New, false);
  face_.ApplyLevelColor(equipSvr.EquipCsv, equipSvr.Level);
  face_.SetShown(owner_.Lock, showLock && equipSvr.isLock);
  if (showPoint && equipSvr.EquipCsv) {
    // A piece in no loadout in use has no suit to glow for.
    if (const EquipTeamData* team = DataAPI::GetEquipTeamData(equipSvr.Id)) {
      const auto suit = team->dicSuit.find(equipSvr.EquipCsv->suitId);
      if (suit != team->dicSuit.end() && suit->second >= kSuitGlowPieces) face_.ShowSuitEffect();
    }
  }
  face_.SetShown(owner_.Point, false);
}

void PropEquipCells::ShowRankDetailEquip(const EquipSvrData& equipSvr) {
  face_.HideGems();
  DrawEquipCell(equipSvr, [this] {
    PropElementWindows::OpenEquipInfo(owner_.equipSvrData, PropElementWindows::kEquipInfoViewOnly);
  });
  face_.SetShown(owner_.New, false);
  face_.SetShown(owner_.Lock, false);
  face_.HideSuitEffect();
  // The suit count is read from the record itself; 7 pieces leave the glow off and 8 turn it on.
  if (equipSvr.suitCount >= kSuitGlowPieces) face_.ShowSuitEffect();
}

void PropEquipCells::ShowChangeEquip(const EquipSvrData& equipSvr) {
  face_.HideGems();
  face_.SetShown(owner_.Good, false);
  face_.SetShown(owner_.Point, false);
  face_.SetShown(owner_.Select, false);
  DrawEquipCell(equipSvr, [this] {
    if (auto* window = PropElementWindows::FindOwner<IEquipChooser>(WindowID::EquipInfoWindow)) {
      // The window is given the owning PropElement, not this helper, since that is the type its
      // interface takes.
      window->ShowChooseEquip(&owner_);
    }
  });
  face_.SetShown(owner_.New, false);
  face_.ApplyLevelColor(equipSvr.EquipCsv, equipSvr.Level);
  if (equipSvr.EquipCsv && equipSvr.EquipCsv->position == kVipPosition) {
    const UserInfoData* user = DataManager::Get<UserInfoData>();
    // A missing user record counts as VIP 0. For VipLv 5, viplv 4 shows Unactivate without a lock,
    // while viplv 5 hides Unactivate and shows the lock until isGet is true.
    const bool vipReached = (user ? user->viplv : 0) >= equipSvr.VipLv;
    face_.SetShown(owner_.Unactivate, !vipReached);
    face_.SetShown(owner_.Lock, vipReached && !equipSvr.isGet);
  } else {
    face_.SetShown(owner_.Lock, equipSvr.isLock);
    face_.SetShown(owner_.Unactivate, false);
  }
}

void PropEquipCells::ShowBagEquip(const EquipSvrData& equipSvr) {
  face_.HideGems();
  DrawEquipCell(equipSvr, [this] {
    if (!owner_.equipSvrData) return;
    // Recording the id keeps the new mark from returning when the bag is drawn again; hiding it
    // here updates the cell at once.
    GlobalData::SetEquipNewState(owner_.equipSvrData->Id);
    face_.SetShown(owner_.New, false);
    PropElementWindows::OpenEquipInfo(owner_.equipSvrData);
  });
  // A strengthened or enchanted piece has been handled by the player already.
  face_.SetShown(owner_.New,
                 !GlobalData::GetEquipNewState(equipSvr.Id) && equipSvr.strengthLv == 0 && equipSvr.enchantLv == 0);
  face_.ApplyLevelColor(equipSvr.EquipCsv, equipSvr.Level);
  face_.SetShown(owner_.Lock, equipSvr.isLock);
}

void PropEquipCells::ShowSmeltEquip(const EquipSvrData& equipSvr, bool choose) {
  face_.HideGems();
  if (owner_.smeltChoose) {
    owner_.smeltChoose->GetGameObject().SetActive(true);
    face_.SetShown(smeltCheckmark_, choose);
    // Without this, every redraw would add a listener, and one click would then choose the piece
    // and take it out again.
    owner_.smeltChoose->OnClick().RemoveAllListeners();
    owner_.smeltChoose->OnClick().AddListener([this] { TapSmeltChoose(); },
                                              engine::Handle<engine::Object>(&owner_));
  }
  DrawEquipCell(equipSvr, [this] {
    PropElementWindows::OpenEquipInfo(owner_.equipSvrData, PropElementWindows::kEquipInfoViewOnly);
  });
  face_.SetShown(owner_.New, false);
  face_.ApplyLevelColor(equipSvr.EquipCsv, equipSvr.Level);
  face_.SetShown(owner_.Lock, equipSvr.isLock);
}

void PropEquipCells::TapSmeltChoose() {
  auto* window = PropElementWindows::FindOwner<IMagicChooser>(WindowID::SmeltWindow);
  if (!window || !owner_.equipSvrData) return;
  // ActiveInHierarchy also needs the parents to be active, so a tick under a hidden parent counts
  // as not ticked.
  const bool ticked = smeltCheckmark_ && smeltCheckmark_->ActiveInHierarchy();
  // The window refuses a sixth piece with its own tip; the box then stays
  // unticked, as it does for a piece taken out.
  const bool chosen = window->ChangeMagicSuccess(owner_.equipSvrData, !ticked);
  // The tick follows the window's answer, not the request, so the box and the window's choice
  // agree after each tap.
  face_.SetShown(smeltCheckmark_, chosen);
}
