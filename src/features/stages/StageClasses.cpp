#include "features/stages/StageClasses.h"

#include "engine/ComponentRegistry.h"
#include "features/stages/CharpterElement.h"
#include "features/stages/CharpterWindow.h"
#include "features/stages/StageElement.h"
#include "features/stages/StageWindow.h"

void RegisterStageClasses(engine::ComponentRegistry& registry) {
  registry.Register<StageWindow>("StageWindow");
  registry.Register<StageElement>("StageElement");
  registry.Register<CharpterWindow>("CharpterWindow");
  registry.Register<CharpterElement>("CharpterElement");
}
