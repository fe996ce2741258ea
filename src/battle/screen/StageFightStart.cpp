/*
 * Turns a stored stage record into a running PVE fight window. OpenOrCreate makes sure that a
 * record exists and then hands over to Open, which checks it before closing any window, so a
 * failed start leaves the screen as it was.
 */
#include "battle/screen/StageFightStart.h"

#include <memory>
#include <string>
#include <utility>

#include "battle/core/FightManager.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "engine/Log.h"
#include "app/IWindowManager.h"
#include "ui/windows/WindowID.h"

namespace StageFightStart {

bool Open(int32_t recordKey, ePVEType kind) {
  const auto* stored = DataManager::Get<StageSvrData>(RecordKey::Int(recordKey));
  if (!stored) {
    engine::Log::Error("StageFightStart: no stage record " + std::to_string(recordKey) + "; no fight starts");
    return false;
  }
  // The window receives its own copy, which later changes to the stored record do not reach.
  auto fight = std::make_shared<const StageSvrData>(*stored);
  IWindowManager& windows = WindowService();
  windows.CloseAllWindow();
  FightManager& manager = *FightManager::GetSingleton();
  // Scene and kind are set before the window opens, so they already hold while it is being opened.
  manager.FightScene = eFightScene::PVE;
  manager.pVEType = kind;
  windows.OpenWindow(WindowID::FightWindow, {fight});
  return true;
}

bool OpenOrCreate(int32_t recordKey, int32_t stageId, ePVEType kind) {
  // An existing record is used unchanged; stageId counts only for a new one.
  if (!DataManager::Get<StageSvrData>(RecordKey::Int(recordKey))) {
    auto record = std::make_shared<StageSvrData>();
    record->Id = recordKey;
    record->curStageId = stageId;
    DataManager::AddOrUpdateSvrData(std::move(record));
  }
  return Open(recordKey, kind);
}

}  // namespace StageFightStart
