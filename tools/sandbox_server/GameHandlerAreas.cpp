/*
 * Fills the handler registry by letting each area of the game add its own requests.
 */
#include "GameHandlerAreas.h"

namespace sandbox {

// The registry gives the order of these calls no meaning, as entries are found by message id. An
// id that two areas both add throws std::logic_error out of this function, whichever area comes
// first.
void AddGameHandlers(GameHandlerRegistry& registry) {
  AddLoginHandlers(registry);
  AddGiftCodeHandlers(registry);
  AddNoticeHandlers(registry);
  AddStageHandlers(registry);
  AddItemUseHandlers(registry);
  AddShopHandlers(registry);
  AddTreasureHandlers(registry);
  AddEquipHandlers(registry);
  AddTowerHandlers(registry);
  AddDungeonHandlers(registry);
  AddOfflineHandlers(registry);
  AddPetHandlers(registry);
  AddCharacterHandlers(registry);
  AddChargeHandlers(registry);
  AddChargeRewardHandlers(registry);
  AddVipWingHandlers(registry);
  AddTaskHandlers(registry);
  AddGrowthHandlers(registry);
  AddMailHandlers(registry);
  AddDevelopHandlers(registry);
  AddArenaHandlers(registry);
  AddWorldBossHandlers(registry);
  AddWildBossHandlers(registry);
  AddExchangeHandlers(registry);
  AddPanelHandlers(registry);
  AddCraftHandlers(registry);
  AddBossStageHandlers(registry);
  AddPracticeHandlers(registry);
}

}  // namespace sandbox
