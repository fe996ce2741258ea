#include "features/bag/BagClasses.h"

#include "engine/ComponentRegistry.h"
#include "features/bag/BagPopupWindow.h"
#include "features/bag/BagWindow.h"

void RegisterBagClasses(engine::ComponentRegistry& registry) {
  registry.Register<BagPopupWindow>("BagPopupWindow");
  registry.Register<BagWindow>("BagWindow");
}
