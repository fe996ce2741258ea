#include "GameHandlerAreas.h"

namespace sandbox {

void AddGameHandlers(GameHandlerRegistry& registry) {
  AddLoginHandlers(registry);
  AddMainScreenHandlers(registry);
  AddStageHandlers(registry);
}

}  // namespace sandbox
