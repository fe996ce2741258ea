#include "GameHandlerAreas.h"

namespace sandbox {

void AddGameHandlers(GameHandlerRegistry& registry) {
  AddLoginHandlers(registry);
  AddMainScreenHandlers(registry);
  AddGiftCodeHandlers(registry);
  AddStageHandlers(registry);
  AddItemUseHandlers(registry);
  AddShopHandlers(registry);
  AddEquipHandlers(registry);
}

}  // namespace sandbox
