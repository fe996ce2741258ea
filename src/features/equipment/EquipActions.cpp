/*
 * Turns a press on an equipment piece into a server request or an opened window. The actions
 * change nothing on the piece themselves: they read its fields, refuse through Tip when a local
 * check fails, and otherwise hand over to NetAPI, FeatureNav or WindowManager. Strengthen goes on
 * through OpenDevelop, so both fill the development window's arguments in the same way.
 */
#include "features/equipment/EquipActions.h"

#include <any>
#include <vector>

#include "app/Localization.h"
#include "data/DataAPI.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/EquipSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/StrengthenCsvData.h"
#include "features/equipment/EquipInfoRules.h"
#include "net/NetAPI.h"
#include "screens/main/FeatureNav.h"
#include "ui/windows/WindowManager.h"

namespace EquipActions {

namespace {

void Tip(int32_t textId) { WindowManager::GetSingleton()->ShowTips(Localization::GetText(textId, "")); }

// The table's position counts from 1 and the request's slot from 0, so position 3 is sent as slot
// 2. A piece without a table row gives -1.
int32_t Slot(const EquipSvrData& piece) { return piece.EquipCsv ? piece.EquipCsv->position - 1 : -1; }

int32_t PlayerLevel() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  return user ? user->level : 0;
}

}  // namespace

void ToggleLock(const EquipSvrData& piece) { NetAPI::LockEquip(piece.Id, !piece.isLock); }

void Wear(const EquipSvrData& piece) {
  if (!EquipInfoRules::CanWear(piece, PlayerLevel())) return Tip(kLevelTooLowText);
  NetAPI::WearEquip(DataAPI::GetUseTeamEquip(), piece.Id, Slot(piece));
}

void TakeOff(const EquipSvrData& piece) {
  if (DataHelper::EquipFull()) return;
  NetAPI::DownEquip(DataAPI::GetEquipTeamIndex(piece.Id), Slot(piece));
}

void Decompose(const EquipSvrData& piece) {
  if (piece.isLock) return Tip(kLockedText);
  const int32_t question = piece.strengthLv <= 0 ? kDecomposeText : kDecomposeStrengthenedText;
  const int32_t id = piece.Id;
  // The popup is answered later, so the callback keeps a copy of the id and not the reference to
  // the piece, which may be gone by then.
  WindowManager::GetSingleton()->OpenTwoBtnPopup(Localization::GetText(question, ""), [id] {
    const std::vector<int32_t> ids{id};
    NetAPI::DecomposeEquip(ids);
  });
}

void Strengthen(const std::shared_ptr<EquipSvrData>& piece) {
  if (!piece) return;
  // The last level is recognised by the next level having no table row; no maximum is written
  // here.
  if (!DataManager::Get<StrengthenCsvData>(RecordKey::Int(ServerBounds::NextOf(piece->strengthLv)))) {
    return Tip(kLastStrengthenText);
  }
  OpenDevelop(piece, kDevelopStrength);
}

void OpenDevelop(const std::shared_ptr<EquipSvrData>& piece, int32_t page) {
  // std::any gives a value back only under its exact type, so the receiver has to ask for
  // std::shared_ptr<EquipSvrData> first and int32_t second.
  FeatureNav::OpenFeature(WindowID::EquipDevelopWindow, {std::any(piece), std::any(page)});
}

void OpenArtifact(const std::shared_ptr<EquipSvrData>& piece) {
  FeatureNav::OpenFeature(WindowID::ArtifactWindow, {std::any(piece)});
}

void OpenUpgrade(const std::shared_ptr<EquipSvrData>& piece) {
  FeatureNav::OpenFeature(WindowID::EquipUpgradeWindow, {std::any(piece)});
}

void OpenChange(const std::shared_ptr<EquipSvrData>& piece) {
  WindowManager::GetSingleton()->OpenWindow(WindowID::EquipInfoWindow,
                                            {std::any(piece), std::any(EquipInfoRules::kModeChange)});
}

}  // namespace EquipActions
