#include "features/bosses/BossFightStart.h"

#include <memory>
#include <string>

#include "battle/core/FightManager.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "engine/Log.h"
#include "ui/windows/WindowManager.h"

namespace BossFightStart {

bool Open(int32_t recordId, ePVEType kind) {
  const auto* stored = DataManager::Get<StageSvrData>(RecordKey::Int(recordId));
  if (!stored) {
    engine::Log::Error("BossFightStart: no fight record " + std::to_string(recordId) + "; no fight starts");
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

}  // namespace BossFightStart
