/*
 * Sends the battle screen to the result window with an argument list: the stage id first, then 2
 * for a loss. A wild boss's id is shifted by kWildBossResultBase, so boss 3 opens as 81003. Both
 * loss paths reset the battle speed before the window opens.
 */
#include "battle/screen/FightResults.h"

#include <utility>

#include "app/Debuger.h"
#include "battle/core/FightManager.h"
#include "battle/screen/FightState.h"
#include "data/records/StageSvrData.h"

namespace FightResults {

void Open(IWindowManager& windows, WindowArgs args) {
  windows.OpenWindow(WindowID::FightResultWindow, std::move(args));
}

void OpenLoss(IWindowManager& windows, const FightState& fight) {
  FightManager::Instance()->ResetSpeed();
  const int32_t stage =
      fight.RecordId() == StageSvrData::kWildBossFight ? fight.curStageId + kWildBossResultBase : fight.curStageId;
  Open(windows, {stage, int32_t{2}});
}

// beginFight and InFight are cleared before the window opens, so the fight counts as stopped by
// then. The arena passes its stage id unshifted and adds PVPRank as a third argument.
void EndWithoutFight(IWindowManager& windows, FightState& fight, const std::string& why) {
  Debuger::LogError(why + "，战斗结束：记录 " + std::to_string(fight.RecordId()) + " 关卡 " +
                    std::to_string(fight.curStageId));
  FightManager& manager = *FightManager::Instance();
  fight.beginFight = false;
  manager.InFight = false;
  manager.ResetSpeed();
  if (fight.IsPvp()) {
    Open(windows, {fight.curStageId, int32_t{2}, manager.PVPRank});
  } else {
    Open(windows, {fight.RecordId() == StageSvrData::kWildBossFight ? fight.curStageId + kWildBossResultBase
                                                                     : fight.curStageId,
                   int32_t{2}});
  }
}

}  // namespace FightResults
