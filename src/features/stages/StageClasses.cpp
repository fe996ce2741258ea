/*
 * Ties the class names written in templates to the C++ components of the stage screens, windows
 * and list cells alike. It holds no state of its own; everything goes into the registry passed in.
 */
#include "features/stages/StageClasses.h"

#include "engine/ComponentRegistry.h"
#include "features/stages/BossElement.h"
#include "features/stages/BossOtherElement.h"
#include "features/stages/BossWindow.h"
#include "features/stages/CharpterElement.h"
#include "features/stages/CharpterWindow.h"
#include "features/stages/ExperimentWindow.h"
#include "features/stages/HangUpWindow.h"
#include "features/stages/InstanceElement.h"
#include "features/stages/InstancePropWindow.h"
#include "features/stages/InstanceWindow.h"
#include "features/stages/OfflineWindow.h"
#include "features/stages/StageElement.h"
#include "features/stages/StageWindow.h"
#include "features/stages/TowerWindow.h"
#include "features/stages/TreasureHuntWindow.h"
#include "features/stages/TreasureWindow.h"

void RegisterStageClasses(engine::ComponentRegistry& registry) {
  // The string is the key templates use, and the type argument is what it stands for. Renaming a
  // C++ class must leave the string alone unless the templates change with it.
  registry.Register<StageWindow>("StageWindow");
  registry.Register<StageElement>("StageElement");
  // The spelling "Charpter" is part of the key and has to match the templates letter for letter.
  registry.Register<CharpterWindow>("CharpterWindow");
  registry.Register<CharpterElement>("CharpterElement");
  registry.Register<TowerWindow>("TowerWindow");
  registry.Register<HangUpWindow>("HangUpWindow");
  registry.Register<InstanceWindow>("InstanceWindow");
  registry.Register<InstanceElement>("InstanceElement");
  registry.Register<InstancePropWindow>("InstancePropWindow");
  registry.Register<OfflineWindow>("OfflineWindow");
  registry.Register<TreasureHuntWindow>("TreasureHuntWindow");
  registry.Register<TreasureWindow>("TreasureWindow");
  registry.Register<ExperimentWindow>("ExperimentWindow");
  registry.Register<BossWindow>("BossWindow");
  registry.Register<BossElement>("BossElement");
  registry.Register<BossOtherElement>("BossOtherElement");
}
