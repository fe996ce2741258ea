// The equipment cells of PropElement: owned, another player's, change-list,
// bag and smelting pieces.
#include <memory>
#include <string>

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
#include "ui/icon/PropElement.h"
#include "ui/icon/PropElementOwners.h"
#include "ui/icon/PropElementWindows.h"

namespace {

// Pieces of this position are unlocked by VIP level instead of being found.
constexpr int32_t kVipPosition = 9;
// Placed pieces of one suit from which the suit glows.
constexpr int32_t kSuitGlowPieces = 8;

}  // namespace

// Shared drawing step of the equipment cells: it stores the piece, wires the given tap and fills
// picture, stars, enchant, level, strengthening and gems. It leaves the new and lock marks and the
// level colour alone, so each caller sets those itself after this call.
void PropElement::DrawEquipCell(const EquipSvrData& equipSvr, TapAction tap) {
  SetShown(Icon, true);
  // The cell keeps its own copy, because the tap runs long after the caller's reference may be
  // gone. A later change to the caller's record does not reach the cell until it is drawn again.
  equipSvrData = std::make_shared<EquipSvrData>(equipSvr);
  WireTap(std::move(tap));
  const EquipCsvData* row = equipSvr.EquipCsv;
  if (!row) Debuger::LogWarning("PropElement: piece " + std::to_string(equipSvr.Id) + " has no equipment row");
  ShowEquipFrame(row, equipSvr.quality);
  if (row) SetPicture(Icon, "equip", row->Icon);
  // Without a table row the piece still gets its stars, with 0 standing in for the equipment type.
  ShowStars(equipSvr.quality, row ? row->equiptype : 0, equipSvr.star);
  ShowEnchantLv(equipSvr.enchantId);
  ShowLevelText(row, equipSvr.Level);
  // A strengthLv of 3 reads "+3"; 0 writes an empty text, so a reused cell does not keep the
  // previous piece's bonus.
  SetRtText(equipSvr.strengthLv != 0 ? "+" + std::to_string(equipSvr.strengthLv) : "");
  ShowGems(equipSvr);
}

void PropElement::ShowEquip(const EquipSvrData& equipSvr, bool showLock, bool showInf, bool showPoint) {
  HideSuitEffect();
  // The tap is wired even when showInf is false; it then does nothing.
  DrawEquipCell(equipSvr, [this, showInf] {
    if (showInf) PropElementWindows::OpenEquipInfo(equipSvrData);
  });
  SetShown(New, false);
  ApplyLevelColor(equipSvr.EquipCsv, equipSvr.Level);
  SetShown(Lock, showLock && equipSvr.isLock);
  if (showPoint && equipSvr.EquipCsv) {
    // A piece in no loadout in use has no suit to glow for.
    if (const EquipTeamData* team = DataAPI::GetEquipTeamData(equipSvr.Id)) {
      // dicSuit maps a suit id to its number of placed pieces. A suit with no entry does not glow,
      // and neither does one with 7 pieces; 8 light it.
      const auto suit = team->dicSuit.find(equipSvr.EquipCsv->suitId);
      if (suit != team->dicSuit.end() && suit->second >= kSuitGlowPieces) ShowSuitEffect();
    }
  }
  SetShown(Point, false);
}

void PropElement::ShowRankDetailEquip(const EquipSvrData& equipSvr) {
  HideGems();
  DrawEquipCell(equipSvr, [this] {
    PropElementWindows::OpenEquipInfo(equipSvrData, PropElementWindows::kEquipInfoViewOnly);
  });
  SetShown(New, false);
  SetShown(Lock, false);
  HideSuitEffect();
  // The count comes from the record passed in, not from a loadout look-up as in ShowEquip.
  if (equipSvr.suitCount >= kSuitGlowPieces) ShowSuitEffect();
}

void PropElement::ShowChangeEquip(const EquipSvrData& equipSvr) {
  HideGems();
  SetShown(Good, false);
  SetShown(Point, false);
  SetShown(Select, false);
  DrawEquipCell(equipSvr, [this] {
    if (auto* window = PropElementWindows::FindOwner<IEquipChooser>(WindowID::EquipInfoWindow)) {
      window->ShowChooseEquip(this);
    }
  });
  SetShown(New, false);
  ApplyLevelColor(equipSvr.EquipCsv, equipSvr.Level);
  // VIP pieces have three states. With VipLv 5, a player at viplv 3 sees Unactivate and no lock;
  // at viplv 5 the lock shows while isGet is false, and neither mark shows once it is true. A
  // missing user record counts as VIP 0.
  if (equipSvr.EquipCsv && equipSvr.EquipCsv->position == kVipPosition) {
    const UserInfoData* user = DataManager::Get<UserInfoData>();
    const bool vipReached = (user ? user->viplv : 0) >= equipSvr.VipLv;
    SetShown(Unactivate, !vipReached);
    SetShown(Lock, vipReached && !equipSvr.isGet);
  } else {
    SetShown(Lock, equipSvr.isLock);
    SetShown(Unactivate, false);
  }
}

void PropElement::ShowBagEquip(const EquipSvrData& equipSvr) {
  HideGems();
  DrawEquipCell(equipSvr, [this] {
    if (!equipSvrData) return;
    GlobalData::SetEquipNewState(equipSvrData->Id);
    SetShown(New, false);
    PropElementWindows::OpenEquipInfo(equipSvrData);
  });
  // A strengthened or enchanted piece has been handled by the player already.
  SetShown(New, !GlobalData::GetEquipNewState(equipSvr.Id) && equipSvr.strengthLv == 0 && equipSvr.enchantLv == 0);
  ApplyLevelColor(equipSvr.EquipCsv, equipSvr.Level);
  SetShown(Lock, equipSvr.isLock);
}

void PropElement::ShowSmeltEquip(const EquipSvrData& equipSvr, bool choose) {
  HideGems();
  if (smeltChoose) {
    smeltChoose->GetGameObject().SetActive(true);
    SetShown(smeltCheckmark_, choose);
    // Cells are redrawn, so the old listeners go first. Two of them would run TapSmeltChoose twice
    // per click, and the second run would undo the first.
    smeltChoose->OnClick().RemoveAllListeners();
    smeltChoose->OnClick().AddListener([this] { TapSmeltChoose(); }, engine::Handle<engine::Object>(this));
  }
  DrawEquipCell(equipSvr, [this] {
    PropElementWindows::OpenEquipInfo(equipSvrData, PropElementWindows::kEquipInfoViewOnly);
  });
  SetShown(New, false);
  ApplyLevelColor(equipSvr.EquipCsv, equipSvr.Level);
  SetShown(Lock, equipSvr.isLock);
}

void PropElement::TapSmeltChoose() {
  auto* window = PropElementWindows::FindOwner<IMagicChooser>(WindowID::SmeltWindow);
  if (!window || !equipSvrData) return;
  // The tick itself is the only state read here: a visible tick asks for removal, a hidden or
  // absent one asks for choosing.
  const bool ticked = smeltCheckmark_ && smeltCheckmark_->ActiveInHierarchy();
  // The window refuses a sixth piece with its own tip; the box then stays
  // unticked, as it does for a piece taken out.
  const bool chosen = window->ChangeMagicSuccess(equipSvrData, !ticked);
  SetShown(smeltCheckmark_, chosen);
}
