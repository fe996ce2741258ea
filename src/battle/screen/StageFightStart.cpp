#include "battle/screen/StageFightStart.h"

#include <memory>
#include <string>

#include "battle/core/FightManager.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "engine/Log.h"
#include "ui/windows/WindowManager.h"

namespace StageFightStart {

bool Open(int32_t recordKey, ePVEType kind) {
  const auto* stored = DataManager::Get<StageSvrData>(RecordKey::Int(recordKey));
  if (!stored) {
    engine::Log::Error("StageFightStart: no stage record " + std::to_string(recordKey) + "; no fight starts");
    return false;
  }
  auto fight = std::make_shared<const StageSvrData>(*stored);
  WindowManager& windows = *WindowManager::GetSingleton();
  windows.CloseAllWindow();
  FightManager& manager = *FightManager::GetSingleton();
  manager.FightScene = eFightScene::PVE;
  manager.pVEType = kind;
  windows.OpenWindow(WindowID::FightWindow, {fight});
  return true;
}

}  // namespace StageFightStart
